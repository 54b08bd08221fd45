/*
 * Lets an outside host start the engine, feed it touches and pauses, and draw frames, with the
 * game's work kept on one thread. Init claims that thread, picks a back end, and launches the
 * application. Input is wrapped in tasks that run at once on the frame thread or wait in
 * FrameTasks until the next Embedded_RenderFrame. g_running is what these tasks check before they
 * touch the game.
 */
#include "engine/EmbeddedHost.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Backend.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FrameTasks.h"
#include "engine/Renderer.h"
#include "engine/TextureDecoder.h"

namespace engine {

namespace {
std::unique_ptr<Backend> g_backend;
// Read by the refusals of other threads; written on the frame thread only.
std::atomic<bool> g_running{false};
bool g_skipUnchanged = false;
}  // namespace

// The value is read when Init creates the back end, so a change after that has no effect.
void Embedded_SkipUnchangedFrames(bool on) { g_skipUnchanged = on; }

bool Embedded_ClaimFrameThread(const char* entry) {
    if (FrameTasks::Get()->Claim()) return true;
    RefuseOffThread(entry);
    return false;
}

bool Embedded_IsRunning() { return g_running; }

void Embedded_Run(std::function<void()> task) {
    if (FrameTasks::Get()->OnFrameThread()) task();
    else FrameTasks::Get()->Post(std::move(task));
}

bool Embedded_Init(const char* assetsDir, const char* writableDir) {
    // A caller on the wrong thread is told whether the game is already running, not that Init did
    // anything.
    if (!Embedded_ClaimFrameThread("Init")) return g_running;
    if (g_running) return true;
    ApplicationDelegate* app = Application::Delegate();
    if (!app || !assetsDir || !writableDir) return false;
    FileUtils::Get()->SetAssetRoot(assetsDir);
    if (!FileUtils::Get()->SetWritablePath(writableDir)) return false;
    if (eglGetCurrentContext() != EGL_NO_CONTEXT) {
        // Starts from the design size and is overwritten with the host's current viewport; entries
        // 2 and 3 are its width and height.
        GLint viewport[4] = {0, 0, kDesignWidth, kDesignHeight};
        glGetIntegerv(GL_VIEWPORT, viewport);
        g_backend = CreateCurrentContextBackend(viewport[2], viewport[3], g_skipUnchanged);
    } else {
        g_backend = CreateHeadlessBackend();
    }
    std::string error;
    if (!g_backend->Init(&error)) {
        std::fprintf(stderr, "engine: %s back end: %s\n", g_backend->Name(), error.c_str());
        // Dropping the failed back end leaves g_running false, so a later Init can try again.
        g_backend.reset();
        return false;
    }
    // The director gets a plain pointer; g_backend keeps the ownership.
    Director::Get()->SetBackend(g_backend.get());
    TextureDecoder::SetEnabled(true);
    AudioEngine::Get()->Open(true);
    app->ApplicationDidFinishLaunching();
    g_running = true;
    return true;
}

bool Embedded_RenderFrame() {
    // A frame is the frame thread's own: from elsewhere it cannot keep its meaning.
    if (!FrameTasks::Get()->OnFrameThread()) {
        RefuseOffThread("RenderFrame");
        return false;
    }
    // Queued tasks run before the running check, so they are drained even if Init has not
    // succeeded; touches and pauses among them then do nothing.
    FrameTasks::Get()->RunPending();
    if (!g_running) return false;
    Director::Get()->DrawScene();
    return g_backend->GetRenderer()->LastFrameDrawn();
}

namespace {

void Touches(TouchPhase phase, int id, float x, float y) {
    // Captures by value because the task may run after this call has returned. g_running is tested
    // when the task runs, not when it is queued.
    Embedded_Run([=] {
        if (g_running) Director::Get()->HandleTouches(phase, {Touch{id, x, y}});
    });
}

}  // namespace

void Embedded_TouchBegan(int id, float x, float y) { Touches(TouchPhase::kBegan, id, x, y); }

void Embedded_TouchMoved(int id, float x, float y) { Touches(TouchPhase::kMoved, id, x, y); }

void Embedded_TouchEnded(int id, float x, float y) { Touches(TouchPhase::kEnded, id, x, y); }

void Embedded_Pause() {
    Embedded_Run([] {
        if (g_running) Application::Delegate()->ApplicationDidEnterBackground();
    });
}

void Embedded_Resume() {
    Embedded_Run([] {
        if (g_running) Application::Delegate()->ApplicationWillEnterForeground();
    });
}

}  // namespace engine
