/*
 * Sets up the back end, files, engine and desktop host, then runs the game one frame at a time.
 * Each pass takes window events, then the script events due, ticks the host, draws the scene and
 * writes the screenshots asked for. Dispatch and RunScriptEvent lead both kinds of input to the
 * same director, app delegate and native entry points. With a window the loop sleeps between
 * frames; offscreen it runs as fast as it can on the virtual clock. The exit code is 2 for a
 * refused script and 1 when setup or an output file fails.
 */
#include "main/Runner.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Logo.h"
#include "data/Progress.h"
#include "engine/Audio.h"
#include "engine/Backend.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostCall.h"
#include "engine/ImageCodec.h"
#include "engine/Recording.h"
#include "engine/Renderer.h"
#include "engine/TextureDecoder.h"
#include "engine/Trace.h"
#include "frame/Process.h"
#include "main/DesktopHost.h"
#include "main/HostEntries.h"
#include "main/Profiler.h"
#include "main/Script.h"
#include "platform/NativeEntry.h"

namespace {

// Script coordinates count y downward from the top of a screen 1138 units high, so y 138 arrives
// as 1000 and y 1138 as 0.
void Touch(engine::TouchPhase phase, int id, float x, float designY) {
    // Touches reach the engine as a platform reports them: y upward.
    engine::Director::Get()->HandleTouches(phase, {engine::Touch{id, x, 1138.0f - designY}});
}

// The sheet frames the recording renderer saw drawn, sorted, one a line.
bool WriteDrawn(const std::string& path) {
    // Null unless a recording renderer is in use; in that case no file is created and the message
    // names the option needed.
    const engine::RecordingRenderer* r = engine::RecordingRenderer::Current();
    FILE* f = r ? std::fopen(path.c_str(), "w") : nullptr;
    if (!f) {
        std::fprintf(stderr, "loomtrail: cannot write %s%s\n", path.c_str(), r ? "" : " (needs --recording)");
        return false;
    }
    // The tuple begins with the texture, but the line ends with it: slot, frame, texture.
    for (const engine::TaggedDraw& d : r->TaggedDrawn())
        std::fprintf(f, "%d %d %s\n", std::get<1>(d), std::get<2>(d), std::get<0>(d).c_str());
    // Buffered lines may reach the disk only at the close, so a write error can first show here.
    return std::fclose(f) == 0;
}

bool WriteShot(engine::Backend* backend, const std::string& path) {
    engine::RgbaImage img;
    if (!backend->Screenshot(&img) || !engine::EncodePngFile(path, img.pixels.data(), img.width, img.height)) {
        std::fprintf(stderr, "loomtrail: cannot write screenshot %s\n", path.c_str());
        return false;
    }
    return true;
}

// Window touches already have y upward and go through unchanged, unlike the script's. Quit only
// raises the flag: the caller still delivers the remaining events of the batch before it leaves
// the loop.
void Dispatch(const engine::InputEvent& e, DesktopHost* host, bool* quit) {
    engine::ApplicationDelegate* app = engine::Application::Delegate();
    switch (e.kind) {
        case engine::InputEvent::kTouchBegan:
            engine::Director::Get()->HandleTouches(engine::TouchPhase::kBegan, {engine::Touch{e.id, e.x, e.y}});
            break;
        case engine::InputEvent::kTouchMoved:
            engine::Director::Get()->HandleTouches(engine::TouchPhase::kMoved, {engine::Touch{e.id, e.x, e.y}});
            break;
        case engine::InputEvent::kTouchEnded:
            engine::Director::Get()->HandleTouches(engine::TouchPhase::kEnded, {engine::Touch{e.id, e.x, e.y}});
            break;
        case engine::InputEvent::kTouchCancelled:
            engine::Director::Get()->HandleTouches(engine::TouchPhase::kCancelled, {engine::Touch{e.id, e.x, e.y}});
            break;
        case engine::InputEvent::kBack: Native_BackKey(); break;
        case engine::InputEvent::kBackground: app->ApplicationDidEnterBackground(); break;
        case engine::InputEvent::kForeground: app->ApplicationWillEnterForeground(); break;
        case engine::InputEvent::kKey: host->OnKey(e.key); break;
        case engine::InputEvent::kQuit: *quit = true; break;
    }
}

// Events were checked when the script was loaded, which is what lets CallHostEntry run here
// without a test. A shot is only queued, because the frame it should show has not been drawn yet.
void RunScriptEvent(const ScriptEvent& ev, bool* quit, std::vector<std::string>* shots) {
    engine::ApplicationDelegate* app = engine::Application::Delegate();
    switch (ev.kind) {
        case ScriptEvent::kDown: Touch(engine::TouchPhase::kBegan, ev.id, ev.x, ev.y); break;
        case ScriptEvent::kMove: Touch(engine::TouchPhase::kMoved, ev.id, ev.x, ev.y); break;
        case ScriptEvent::kUp: Touch(engine::TouchPhase::kEnded, ev.id, ev.x, ev.y); break;
        case ScriptEvent::kBack: Native_BackKey(); break;
        case ScriptEvent::kBackground: app->ApplicationDidEnterBackground(); break;
        case ScriptEvent::kForeground: app->ApplicationWillEnterForeground(); break;
        case ScriptEvent::kHost: CallHostEntry(ev.args); break;
        case ScriptEvent::kShot: shots->push_back(ev.args[0]); break;
        case ScriptEvent::kQuit: *quit = true; break;
    }
}

}  // namespace

int RunGame(const Options& options) {
    // Made first: the window back end starts loading its GL driver at once.
    std::unique_ptr<engine::Backend> backend;
    switch (options.backend) {
        case Options::Backend::kWindow: backend = engine::CreateWindowBackend(); break;
        case Options::Backend::kHeadless: backend = engine::CreateHeadlessBackend(); break;
        case Options::Backend::kRecording: backend = engine::CreateRecordingBackend(); break;
    }
    // The script is read before the back end is initialised, so a mistake in it ends the run
    // before any frame, with its own exit code.
    std::vector<ScriptEvent> script;
    std::string error;
    if (!options.script.empty() && !LoadScript(options.script, &script, &error)) {
        std::fprintf(stderr, "loomtrail: script %s: %s\n", options.script.c_str(), error.c_str());
        return 2;
    }

    engine::FileUtils* files = engine::FileUtils::Get();
    files->SetAssetRoot(options.assets.empty() ? DefaultAssetDir() : options.assets);
    const std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    if (!files->SetWritablePath(dataDir)) {
        std::fprintf(stderr, "loomtrail: cannot use data directory %s\n", dataDir.c_str());
        return 1;
    }
    if (!options.trace.empty() && !engine::Trace::Open(options.trace)) {
        std::fprintf(stderr, "loomtrail: cannot write trace %s\n", options.trace.c_str());
        return 1;
    }

    const bool offscreen = options.backend != Options::Backend::kWindow;
    // Offscreen runs repeat to the byte: a virtual clock and no audio device.
    engine::Clock::SetVirtual(offscreen);
    // The first pictures decode while the window comes up.
    if (options.backend != Options::Backend::kRecording) PrefetchLogoPictures();
    if (!backend->Init(&error)) {
        std::fprintf(stderr, "loomtrail: %s back end: %s\n", backend->Name(), error.c_str());
        return 1;
    }
    engine::Director::Get()->SetBackend(backend.get());
    // Must be set before the first frame is drawn, or that frame's draws would be absent from the
    // --drawn file. Other back ends have no recording renderer, hence the test.
    if (engine::RecordingRenderer* r = engine::RecordingRenderer::Current()) r->KeepTaggedDrawn(!options.drawn.empty());
    engine::TextureDecoder::SetEnabled(true);
    engine::AudioEngine::Get()->OpenInBackground(!offscreen);

    // The host and the app live on this stack frame and are registered by address. Both are in
    // place before the launch call, so a host call made during launch finds its backend.
    DesktopHost host(options.simulateAds);
    engine::HostCall::SetBackend(&host);
    AppDelegate app;
    engine::Application::SetDelegate(&app);
    app.ApplicationDidFinishLaunching();

    FrameProfiler profiler;
    if (!options.profile.empty() && !profiler.Open(options.profile)) {
        std::fprintf(stderr, "loomtrail: cannot write profile %s\n", options.profile.c_str());
        return 1;
    }
    profiler.StartupDone();

    engine::Director* director = engine::Director::Get();
    size_t next = 0;
    bool quit = false;
    bool shotsOk = true;
    const auto interval = std::chrono::duration<double>(director->GetAnimationInterval());
    // The time the next frame is due. It advances by whole intervals rather than from the end of
    // each sleep, so small oversleeps do not add up.
    auto deadline = std::chrono::steady_clock::now();
    for (long frame = 0; !quit && !director->IsEnded(); ++frame) {
        // Frames count from 0, so --frames 3 runs frames 0, 1 and 2, and --frames 0 runs none.
        if (options.frames >= 0 && frame >= options.frames) break;
        profiler.BeginFrame();
        std::vector<engine::InputEvent> events;
        backend->PollEvents(&events);
        for (const engine::InputEvent& e : events) Dispatch(e, &host, &quit);
        std::vector<std::string> shots;
        // The cursor only moves forward and stops at the first event of another frame, which works
        // because ParseScript refuses frames that go backwards. With events at 0, 0 and 5, frame 0
        // plays two and the third waits for frame 5.
        for (; next < script.size() && script[next].frame == frame; ++next) RunScriptEvent(script[next], &quit, &shots);
        // The quitting frame is neither ticked nor drawn.
        if (quit) break;
        // A screenshot reads the frame's own pixels, so that frame is drawn even when unchanged.
        bool shotFrame = !shots.empty();
        for (const ShotRequest& s : options.shots) shotFrame = shotFrame || s.frame == frame;
        if (shotFrame) backend->GetRenderer()->RedrawNextFrame();
        // Comes after the input and before the scene, once per frame: the host's delays are
        // counted in these calls.
        host.OnFrame();
        director->DrawScene();
        if (profiler.IsOpen()) {
            // Waits for the GPU, so that its work counts in this frame's figures. Done only while
            // profiling, since waiting each frame costs speed.
            backend->Finish();
            profiler.EndFrame(frame, g_ProcState, backend->GetRenderer()->DrawCallsLastFrame());
        }
        // Runs after frame 0 is drawn, so the board can show from frame 1 on. The choice is stored
        // before SetProcess, so that the new process finds it set: "easy:3:7" stores 0, 3 and 7.
        if (frame == 0 && options.stageList >= 0) {
            // The logo's first frame has loaded the shared sheets: go straight to the board.
            g_GameType = options.stageList;
            g_MainStageSlot = options.stageMain;
            g_SubStageSlot = options.stageSub;
            SetProcess(PROC_GAME);
        }
        // WriteShot stands to the left of &&, so the remaining pictures are still written after
        // one has failed, and the failure is kept for the exit code.
        for (const ShotRequest& s : options.shots)
            if (s.frame == frame) shotsOk = WriteShot(backend.get(), s.path) && shotsOk;
        for (const std::string& path : shots) shotsOk = WriteShot(backend.get(), path) && shotsOk;
        if (!offscreen) {
            deadline += std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval);
            const auto now = std::chrono::steady_clock::now();
            // With an interval of 33 ms, a frame that took 10 ms sleeps for about 23. A late frame
            // moves the deadline up to now instead, so a long stall is not followed by a burst of
            // frames hurrying to catch up.
            if (deadline > now) std::this_thread::sleep_until(deadline);
            else deadline = now;
        }
    }
    if (!options.drawn.empty()) shotsOk = WriteDrawn(options.drawn) && shotsOk;
    engine::TextureDecoder::SetEnabled(false);  // pending pictures settle while GL is up
    // The registered host is a local of this function, so the pointer is cleared before the host
    // is destroyed.
    engine::HostCall::SetBackend(nullptr);
    engine::Trace::Close();
    profiler.Close();
    return shotsOk ? 0 : 1;
}
