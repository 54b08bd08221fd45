/*
 * Runs the game one frame at a time and routes input to the running scene's layer. The owner of
 * the back end passes touches to HandleTouches, which bounds them and hands them to the layer, and
 * then calls DrawScene, which renders the layer between the renderer's begin and end and presents
 * the result. Scene and layer are reference counted; the back end and the delegate are plain
 * pointers that must outlive their use here.
 */
#include "engine/Director.h"

#include <cmath>

#include <chrono>
#include <cstdio>

#include "engine/Audio.h"
#include "engine/Backend.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/TextureDecoder.h"
#include "engine/Trace.h"

namespace engine {

namespace {
ApplicationDelegate* g_delegate = nullptr;

double MonotonicSeconds() {
    using namespace std::chrono;
    // A steady clock, so the frame rate shown is measured in real time even when the engine clock
    // is virtual.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void Application::SetDelegate(ApplicationDelegate* delegate) { g_delegate = delegate; }
ApplicationDelegate* Application::Delegate() { return g_delegate; }

void Scene::AddLayer(Layer* layer) {
    // Retain comes before Release so that adding the layer already held cannot drop its count to
    // zero in between.
    if (layer) layer->Retain();
    if (layer_) layer_->Release();
    layer_ = layer;
}

Scene::~Scene() {
    if (layer_) layer_->Release();
}

Director* Director::Get() {
    static Director instance;
    return &instance;
}

void Director::SetDesignResolution(float w, float h, ResolutionPolicy) { designSize_ = Vec2{w, h}; }

void Director::RunWithScene(Scene* scene) {
    if (scene) scene->Retain();
    if (scene_) scene_->Release();
    scene_ = scene;
}

float ClampTouchCoord(float v) {
    // NaN has to be caught first: it fails both comparisons below and would pass through
    // unchanged.
    if (std::isnan(v)) return 0.0f;
    return v < -kTouchCoordLimit ? -kTouchCoordLimit : (v > kTouchCoordLimit ? kTouchCoordLimit : v);
}

void Director::HandleTouches(TouchPhase phase, const std::vector<Touch>& raw) {
    Layer* layer = scene_ ? scene_->GetLayer() : nullptr;
    if (ended_ || !layer || !layer->IsTouchEnabled() || raw.empty()) return;
    // Every platform's touches come through here: the one place to bound them.
    std::vector<Touch> touches = raw;
    for (Touch& t : touches) {
        t.x = ClampTouchCoord(t.x);
        t.y = ClampTouchCoord(t.y);
    }
    switch (phase) {
        case TouchPhase::kBegan: layer->TouchesBegan(touches); break;
        case TouchPhase::kMoved: layer->TouchesMoved(touches); break;
        case TouchPhase::kEnded: layer->TouchesEnded(touches); break;
        case TouchPhase::kCancelled: layer->TouchesCancelled(touches); break;
    }
}

void Director::DrawStats() {
    static LabelTTF* label = nullptr;
    if (!label) label = LabelTTF::Create();
    const double now = MonotonicSeconds();
    // The first frame has no predecessor and uses the wanted interval, so an interval of 1/30
    // first shows 30.0 fps.
    const double dt = lastFrameSeconds_ > 0 ? now - lastFrameSeconds_ : interval_;
    lastFrameSeconds_ = now;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f fps  %d draws", dt > 0 ? 1.0 / dt : 0.0,
                  GetRenderer() ? GetRenderer()->DrawCallsLastFrame() : 0);
    label->SetString(text);
    label->SetFontSize(18);
    label->SetAnchorPoint(0, 0);
    label->SetPosition(4, 4);
    label->Draw();
}

void Director::DrawScene() {
    Trace::SetFrame(frame_);
    AudioEngine::Get()->Update();
    Renderer* r = GetRenderer();
    // After End, or without a renderer, drawing is skipped, but the clock and the frame number
    // still advance below.
    if (!ended_ && r) {
        // Pictures loaded between frames (at start-up) are ready for the first.
        TextureDecoder::FinishPending();
        if (backend_) backend_->BeginFrame();
        r->BeginFrame();
        if (scene_ && scene_->GetLayer()) scene_->GetLayer()->Render();
        if (displayStats_) DrawStats();
        r->EndFrame();
        // A frame the renderer did not draw is not presented, while FramePresented is called
        // either way.
        if (backend_ && r->LastFrameDrawn()) backend_->Present();
        r->FramePresented();
        // Pictures loaded in this frame are ready before the next one (after
        // this one is shown: the first picture does not wait for the others).
        TextureDecoder::FinishPending();
    }
    // Start-up pictures are loaded by now; whatever was decoded for nothing goes.
    if (frame_ == 0) TextureDecoder::DropPrefetched();
    Clock::AdvanceFrame();
    ++frame_;
    // Set again so that work between frames, such as touch handling, is traced under the number of
    // the coming frame.
    Trace::SetFrame(frame_);
}

}  // namespace engine
