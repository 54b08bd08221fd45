// The game in a browser page: the data directory is read from IndexedDB,
// then the web back end and host start the game, and the browser's frame
// callback runs it at the game's 30 frames a second. The page (index.html)
// shows the loading bar until the first frame and any message from here.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "data/Progress.h"
#include "engine/Audio.h"
#include "engine/Backend.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostCall.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "frame/Process.h"
#include "game/Game.h"
#include "main/Options.h"
#include "platform/NativeEntry.h"
#include "web/WebHost.h"
#include "web/WebStorage.h"

namespace {

constexpr const char* kAssetRoot = "/assets";
constexpr const char* kCanvas = "#canvas";

EM_JS(void, web_report, (const char* kind, const char* text), {
    if (Module.loomtrailReport) Module.loomtrailReport(UTF8ToString(kind), UTF8ToString(text));
});

EM_JS(double, web_now_ms, (), { return performance.now(); });

// A benchmark that set window.loomtrailProfile (an array) gets every frame's
// screen, main-thread time in milliseconds, end time on the page's clock and
// what was drawn: 0 nothing, -1 the whole canvas, else the pixels of the part.
EM_JS(void, web_profile_frame, (int process, double ms, double drawn), {
    if (window.loomtrailProfile) window.loomtrailProfile.push([process, ms, performance.now(), drawn]);
});

// A hidden page gets no frame callbacks until it is shown again, so its going
// to the background (music paused, the board's pause opened) is handled at
// once. Registered after the back end's own visibility handler, which queues
// the event this one hands over.
EM_JS(void, web_watch_hidden, (), {
    document.addEventListener("visibilitychange", function() {
        if (document.visibilityState === "hidden") Module.ccall("loomtrail_events_now", null, [], []);
    });
});

// The page's query as command-line words: "?stage=easy:1:1&frames=40".
EM_JS(char*, web_query_words, (), {
    var words = [];
    new URLSearchParams(location.search).forEach(function(value, key) {
        words.push("--" + key, value);
    });
    var text = words.join("\n");
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// Only the harness's --stage and --frames are taken from the page's address:
// the board to open straight after the logo's first frame and a frame to stop
// at, both on the virtual clock, so that a browser frame can be set beside the
// desktop's headless one.
bool ReadPageOptions(Options* options, std::string* error) {
    char* text = web_query_words();
    std::vector<std::string> words;
    std::string word;
    for (const char* c = text; *c; ++c) {
        if (*c == '\n') {
            words.push_back(word);
            word.clear();
        } else {
            word += *c;
        }
    }
    if (*text) words.push_back(word);
    std::free(text);
    std::vector<char*> argv{const_cast<char*>("loomtrail")};
    for (size_t i = 0; i + 1 < words.size(); i += 2) {
        if (words[i] != "--stage" && words[i] != "--frames") continue;
        argv.push_back(&words[i][0]);
        argv.push_back(&words[i + 1][0]);
    }
    return ParseOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

struct Game {
    Options options;
    std::unique_ptr<engine::Backend> backend;
    WebHost host;
    AppDelegate app;
    double lastFrameMs = -1;
    long frames = 0;
    long framesDrawn = 0;   // the rest were equal to the one before and left out
    long framesInPart = 0;  // drawn only where they changed, over the kept picture
};

Game* g_game = nullptr;

void Dispatch(const engine::InputEvent& e) {
    engine::Director* director = engine::Director::Get();
    engine::ApplicationDelegate* app = engine::Application::Delegate();
    const std::vector<engine::Touch> touch{engine::Touch{e.id, e.x, e.y}};
    switch (e.kind) {
        case engine::InputEvent::kTouchBegan: director->HandleTouches(engine::TouchPhase::kBegan, touch); break;
        case engine::InputEvent::kTouchMoved: director->HandleTouches(engine::TouchPhase::kMoved, touch); break;
        case engine::InputEvent::kTouchEnded: director->HandleTouches(engine::TouchPhase::kEnded, touch); break;
        case engine::InputEvent::kTouchCancelled: director->HandleTouches(engine::TouchPhase::kCancelled, touch); break;
        case engine::InputEvent::kBack: Native_BackKey(); break;
        case engine::InputEvent::kBackground: app->ApplicationDidEnterBackground(); break;
        case engine::InputEvent::kForeground: app->ApplicationWillEnterForeground(); break;
        case engine::InputEvent::kKey:
        case engine::InputEvent::kQuit: break;
    }
}

void DispatchPending() {
    std::vector<engine::InputEvent> events;
    g_game->backend->PollEvents(&events);
    for (const engine::InputEvent& e : events) Dispatch(e);
}

// The browser compiles wasm code at its first call and optimises it only once
// it runs hot: text is rasterized at a few sizes in the loading frame, so that
// the list's first frame, which sizes a dozen titles, does not pay for that.
void WarmUpText() {
    engine::LabelTTF* label = engine::LabelTTF::Create();
    label->SetString("Stitch 0123456789 ABCDEFGHIJKLM nopqrstuvwxyz");
    for (int size = 14; size <= 34; size += 4) {
        label->SetFontSize(static_cast<float>(size));
        label->GetContentSize();
    }
    label->Release();
}

void Frame() {
    Game& g = *g_game;
    engine::Director* director = engine::Director::Get();
    if (director->IsEnded() || (g.options.frames >= 0 && g.frames >= g.options.frames)) {
        emscripten_cancel_main_loop();
        web_report("stopped", "");
        return;
    }
    // The display calls at its own rate (60, 90, 120 Hz): run a frame only
    // when the game's interval has passed, with a little slack for jitter.
    const double now = web_now_ms();
    const double interval = director->GetAnimationInterval() * 1000.0;
    if (g.lastFrameMs >= 0 && now - g.lastFrameMs < interval - 4) return;
    g.lastFrameMs = (g.lastFrameMs >= 0 && now - g.lastFrameMs < 2 * interval) ? g.lastFrameMs + interval : now;

    DispatchPending();
    g.host.OnFrame();
    director->DrawScene();
    const engine::Renderer* renderer = g.backend->GetRenderer();
    engine::PixelRect part;
    double drawn = 0;
    if (renderer->LastFrameDrawn()) {
        ++g.framesDrawn;
        drawn = -1;
        if (renderer->LastFramePart(&part)) {
            ++g.framesInPart;
            drawn = static_cast<double>(part.w) * part.h;
        }
    }
    if (g.frames == 0) {
        WarmUpText();
        if (g.options.stageList >= 0) {
            // The logo's first frame has loaded the shared sheets: go straight to the board.
            g_GameType = g.options.stageList;
            g_MainStageSlot = g.options.stageMain;
            g_SubStageSlot = g.options.stageSub;
            SetProcess(PROC_GAME);
        }
    }
    web_profile_frame(g_ProcState, web_now_ms() - now, drawn);
    if (++g.frames == 1) web_report("first-frame", "");
}

void Start(bool storageOk) {
    engine::FileUtils* files = engine::FileUtils::Get();
    files->SetAssetRoot(kAssetRoot);
    if (!files->SetWritablePath(web::kDataDir)) storageOk = false;
    if (!storageOk) web_report("unsaved", "Progress is not saved on this browser.");

    g_game = new Game();
    std::string error;
    if (!ReadPageOptions(&g_game->options, &error)) {
        web_report("fatal", ("Loomtrail: " + error).c_str());
        return;
    }
    const bool harness = g_game->options.stageList >= 0 || g_game->options.frames >= 0;
    engine::Clock::SetVirtual(harness);
    g_game->backend = engine::CreateWebBackend(kCanvas);
    if (!g_game->backend->Init(&error)) {
        web_report("fatal", ("Loomtrail cannot start here: " + error + ".").c_str());
        return;
    }
    engine::AudioEngine::Get()->Open(true);
    engine::Director::Get()->SetBackend(g_game->backend.get());
    engine::HostCall::SetBackend(&g_game->host);
    web::SyncAfterEverySave([](const std::string& why) {
        web_report("unsaved", ("Progress could not be saved: " + why).c_str());
        if (g_game) g_game->host.ShowToast("Progress could not be saved");
    });
    engine::Application::SetDelegate(&g_game->app);
    g_game->app.ApplicationDidFinishLaunching();
    web_watch_hidden();
    emscripten_set_main_loop(Frame, 0, 0);
}

}  // namespace

int main() {
    web::MountDataDir(Start);
    return 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void loomtrail_events_now() {
    if (g_game && g_game->backend && !engine::Director::Get()->IsEnded()) DispatchPending();
}

// Read by the page's tests: frames run, drawn, and drawn only in part so far,
// the game's current process and whether the board's pause is open.
extern "C" EMSCRIPTEN_KEEPALIVE long loomtrail_frame() { return g_game ? g_game->frames : 0; }
extern "C" EMSCRIPTEN_KEEPALIVE long loomtrail_frames_drawn() { return g_game ? g_game->framesDrawn : 0; }
extern "C" EMSCRIPTEN_KEEPALIVE long loomtrail_frames_in_part() { return g_game ? g_game->framesInPart : 0; }
// The tests' way to have the next frame drawn whole, to set beside the picture
// that frames drawn in part left on the canvas.
extern "C" EMSCRIPTEN_KEEPALIVE void loomtrail_redraw_whole() {
    if (g_game && g_game->backend) g_game->backend->GetRenderer()->RedrawNextFrame();
}
extern "C" EMSCRIPTEN_KEEPALIVE int loomtrail_process() { return g_ProcState; }
extern "C" EMSCRIPTEN_KEEPALIVE int loomtrail_paused() {
    const CGame* game = g_ProcState == PROC_GAME ? dynamic_cast<const CGame*>(g_Proc) : nullptr;
    return game && game->overlay.paused ? 1 : 0;
}
