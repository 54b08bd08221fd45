/*
 * Runs the game inside a test process, one frame at a time, on the recording back end with a
 * virtual clock. Start wires up the engine's shared objects and launches the app, so it must
 * succeed before a frame is run, and two runs cannot overlap. Taps and touch scripts become text
 * lines that Queue checks and stores; Frame delivers those due and then draws. Nothing advances
 * between Frame calls, so queued input takes effect only as frames are run.
 */
#include "game_run.h"

#include <cstdio>
#include <sstream>

#include "TouchScript.h"
#include "data/Progress.h"
#include "data/PuzzleData.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostCall.h"
#include "engine/Trace.h"
#include "frame/Process.h"
#include "graphics/Graphics.h"
#include "ui/UICtrl.h"

std::string ContentRoot() { return LOOMTRAIL_TEST_ASSETS; }

const char* ListName(int list) {
    static const char* const kLists[] = {"easy", "normal", "hard", "mania"};
    return list >= 0 && list < 4 ? kLists[list] : "";
}

// List 0, main 3, sub 2 reads "data/easy/3_2.plz". After a success the caller releases the board
// with FreePuzzleData.
bool LoadBoard(int list, int main, int sub, _PUZZLEDATA* out) {
    const std::string name =
        std::string("data/") + ListName(list) + "/" + std::to_string(main) + "_" + std::to_string(sub) + ".plz";
    return CPuzzleDataCtrl().LoadPuzzleData(out, name.c_str()) && out->width > 0;
}

bool LoadMap(int list, int main, _MAPDATA* out) {
    const std::string name = std::string("data/") + ListName(list) + "/" + std::to_string(main) + ".wrd";
    return CPuzzleDataCtrl().LoadMapData(out, name.c_str()) && out->stageCount > 0;
}

// host_ is destroyed only after this body, so HostCall has to let go of the pointer first.
GameRun::~GameRun() {
    engine::HostCall::SetBackend(nullptr);
    engine::Trace::Close();
}

bool GameRun::Start(const std::string& dataDir, const std::string& tracePath, std::string* error) {
    engine::FileUtils* files = engine::FileUtils::Get();
    files->SetAssetRoot(ContentRoot());
    if (!files->SetWritablePath(dataDir)) {
        *error = "cannot use data directory " + dataDir;
        return false;
    }
    if (!tracePath.empty() && !engine::Trace::Open(tracePath)) {
        *error = "cannot write trace " + tracePath;
        return false;
    }
    backend_ = engine::CreateRecordingBackend();
    engine::Clock::SetVirtual(true);
    engine::AudioEngine::Get()->Open(false);
    if (!backend_->Init(error)) return false;
    engine::Director::Get()->SetBackend(backend_.get());
    host_.reset(new DesktopHost());
    engine::HostCall::SetBackend(host_.get());
    engine::Application::SetDelegate(&app_);
    // Launching comes last: the paths, clock, back end, host and delegate are all in place by
    // then.
    app_.ApplicationDidFinishLaunching();
    return true;
}

long GameRun::frame() const { return static_cast<long>(engine::Director::Get()->FrameNumber()); }

// Lines are parsed singly so that each event keeps its own text for script_. On a bad line, those
// before it stay queued.
bool GameRun::Queue(const std::string& lines, std::string* error) {
    std::istringstream in(lines);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<ScriptEvent> parsed;
        if (!ParseScript(line, &parsed, error)) return false;
        if (parsed.empty()) continue;
        const ScriptEvent& e = parsed[0];
        const bool touch = e.kind == ScriptEvent::kDown || e.kind == ScriptEvent::kMove || e.kind == ScriptEvent::kUp;
        // Frame looks only at the head of the queue, so frame numbers may repeat but not go back.
        // With the last event at frame 60, one for 55 is refused even at frame 50.
        const long last = pending_.empty() ? frame() : pending_.back().event.frame;
        if (!touch || e.frame < frame() || e.frame < last) {
            *error = "cannot queue \"" + line + "\" at frame " + std::to_string(frame());
            return false;
        }
        pending_.push_back(Pending{e, line});
    }
    return true;
}

// Takes two Frame calls to play out. A refusal by Queue is not passed on.
void GameRun::Tap(int x, int y) {
    char lines[96];
    std::snprintf(lines, sizeof lines, "%ld down 1 %d %d\n%ld up 1 %d %d\n", frame(), x, y, frame() + 1, x, y);
    std::string error;
    Queue(lines, &error);
}

bool GameRun::TapButton(CUICtrl* ui, int id) {
    const _CONTROLDATA* c = ui ? ui->Find(id) : nullptr;
    if (!c || c->kind != UI_BUTTON || c->shown != 1 || c->enabled != 1) return false;
    // The control's position is the sprite's anchor, which need not be its middle. With x 100,
    // anchor 20 and width 60, the tap lands at 80 + 30 = 110.
    const int left = static_cast<int>(c->x) - g_Grp->GetSpriteCenterX(c->sheet, c->normalFrame);
    const int top = static_cast<int>(c->y) - g_Grp->GetSpriteCenterY(c->sheet, c->normalFrame);
    Tap(left + g_Grp->GetSpriteSizeX(c->sheet, c->normalFrame) / 2,
        top + g_Grp->GetSpriteSizeY(c->sheet, c->normalFrame) / 2);
    return true;
}

void GameRun::OpenStage(int list, int main, int sub) {
    g_GameType = list;
    g_MainStageSlot = main;
    g_SubStageSlot = sub;
    SetProcess(PROC_GAME);
}

// True means the script was played, not that the board was cleared. The loop includes frame end,
// so the last events are delivered before it returns.
bool GameRun::PlayTouchScript(const _PUZZLEDATA& puzzle, int gap, std::string* error) {
    TouchScriptOptions options;
    options.startFrame = frame();
    options.gap = gap;
    std::string lines;
    long end = 0;
    if (!MakeTouchScript(puzzle, options, &lines, &end, error) || !Queue(lines, error)) return false;
    while (frame() <= end) Frame();
    return true;
}

void GameRun::Deliver(const ScriptEvent& e) {
    const engine::TouchPhase phase = e.kind == ScriptEvent::kDown   ? engine::TouchPhase::kBegan
                                     : e.kind == ScriptEvent::kMove ? engine::TouchPhase::kMoved
                                                                    : engine::TouchPhase::kEnded;
    // Script y runs opposite to touch y: 1100 is delivered as 38.
    engine::Director::Get()->HandleTouches(phase, {engine::Touch{e.id, e.x, 1138.0f - e.y}});
}

void GameRun::Frame() {
    // The order of the desktop program's loop: scripted input, host, frame.
    for (; next_ < pending_.size() && pending_[next_].event.frame == frame(); ++next_) {
        Deliver(pending_[next_].event);
        script_ += pending_[next_].line + "\n";
    }
    host_->OnFrame();
    engine::Director::Get()->DrawScene();
}

void GameRun::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

// The condition is tested before each frame and once after the last, so a limit of 0 still tests
// it once.
bool GameRun::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Frame();
    }
    return done();
}
