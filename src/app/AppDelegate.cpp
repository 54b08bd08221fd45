/*
 * Sets up a 640 x 1138 design at 30 frames a second with one MainFrame layer, and passes pause and
 * resume on. Local references are released only after the objects are handed over.
 */
#include "app/AppDelegate.h"

#include "app/MainFrame.h"

bool AppDelegate::ApplicationDidFinishLaunching() {
    engine::Director* director = engine::Director::Get();
    director->SetDesignResolution(640, 1138, engine::ResolutionPolicy::kExactFit);
    director->SetDisplayStats(false);
    director->SetAnimationInterval(1.0 / 30);
    engine::Scene* scene = engine::Scene::Create();
    MainFrame* frame = MainFrame::Create();
    scene->AddLayer(frame);
    frame->Release();
    director->RunWithScene(scene);
    scene->Release();
    return true;
}

void AppDelegate::ApplicationDidEnterBackground() { MainFrame_EnterBackground(); }

void AppDelegate::ApplicationWillEnterForeground() { MainFrame_EnterForeground(); }
