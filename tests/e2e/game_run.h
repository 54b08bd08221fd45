// The whole game in this process, brought up as the desktop program brings it
// up for an offscreen run: recording back end, virtual clock, no audio
// device, the desktop host, the trace. Touches reach the engine as a platform
// hands them over (y upward), and every event is written down as a harness
// script line, so that the desktop program can replay the run frame for frame.
//
// The game's globals live once per process: one GameRun per process.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/Backend.h"
#include "main/DesktopHost.h"
#include "main/Script.h"

class CUICtrl;
struct _MAPDATA;
struct _PUZZLEDATA;

class GameRun {
public:
    GameRun() = default;
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // dataDir is the writable directory (ending in '/'); tracePath may be empty.
    bool Start(const std::string& dataDir, const std::string& tracePath, std::string* error);
    // The frame that runs next, as the harness numbers frames.
    long frame() const;

    // Harness script lines (touches only) to deliver at their frames, none before frame().
    bool Queue(const std::string& lines, std::string* error);
    // A quick tap: down in the next frame, up in the one after.
    void Tap(int x, int y);
    // Taps a shown button of a control table at the middle of what can be hit; false if not shown.
    bool TapButton(CUICtrl* ui, int id);
    // Opens a board as --stage does: play screen straight away.
    void OpenStage(int list, int main, int sub);
    // Queues the touch script of a board's designed solution from the next
    // frame on, `gap` frames between events, and runs up to its last release.
    bool PlayTouchScript(const _PUZZLEDATA& puzzle, int gap, std::string* error);

    // One frame: the events queued for it, the host's frame step, the director.
    void Frame();
    void Frames(int n);
    // Frames until done() holds (asked before each frame); false when maxFrames pass first.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);

    // Every event delivered so far, as script lines.
    const std::string& script() const { return script_; }

private:
    struct Pending {
        ScriptEvent event;
        std::string line;
    };
    void Deliver(const ScriptEvent& e);

    std::unique_ptr<engine::Backend> backend_;
    std::unique_ptr<DesktopHost> host_;
    AppDelegate app_;
    std::vector<Pending> pending_;
    size_t next_ = 0;
    std::string script_;
};

// The content root the tests read, and its boards and maps by list 0..3.
std::string ContentRoot();
const char* ListName(int list);
bool LoadBoard(int list, int main, int sub, _PUZZLEDATA* out);
bool LoadMap(int list, int main, _MAPDATA* out);
