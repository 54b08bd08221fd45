// Screen processes and the frame state that switches between them.
//
// Exactly one process is current (g_Proc). A screen asks for another with
// SetProcess(state); the switch happens at the very end of the frame, so the
// frame in which it is asked still shows the old screen.
#pragma once

#include <cstdint>

class IProcess {
public:
    virtual ~IProcess() {}
    virtual void Draw() = 0;
    virtual void Process() = 0;
    virtual void Init() = 0;
    virtual void Free() = 0;
    virtual int BackKey() = 0;
    virtual void TouchIn(int x, int y, int id) = 0;
    virtual void TouchOut(int x, int y, int id) = 0;
    virtual void TouchMove(int x, int y, int id) = 0;
    virtual int SendMess(int kind, int a, int b, int c) = 0;
};

enum {
    PROC_LOGO = 0,
    PROC_TITLE = 2,
    PROC_GAME = 4,
};

// What SendMess carries: the kind, and for a button its id in a and the event in b.
enum MessKind {
    MESS_BUTTON = 0,      // a: the button id, b: BUTTON_POSTED or BUTTON_CLICKED
    MESS_BACKGROUND = 2,  // the app went to the background
    MESS_REWARD = 7,      // a rewarded ad granted a hint
    MESS_BRIDGE = 500,    // news from the host bridge; a is one of BridgeNews
};

enum ButtonEvent {
    BUTTON_POSTED = 1,   // sent by the screen itself (the back key, a tap that stands for a button)
    BUTTON_CLICKED = 2,  // a button control released inside
};

enum BridgeNews {
    BRIDGE_ROOM_PLAY = 2,      // a two-player move (b, c) or the opponent leaving (2, 2)
    BRIDGE_ROOM_FINISHED = 3,  // the opponent finished the board
    BRIDGE_SIGN_IN_FAILED = 6,
    BRIDGE_FOREGROUND = 7,     // back in the foreground
    BRIDGE_CLOUD_APPLIED = 8,  // cloud progress replaced the local one
};

// Frames per "second" of every frame-counted wait; the real rate is 30.
constexpr int FIXFRAME = 40;

extern IProcess* g_Proc;
extern int g_ProcState;
extern int NextState;
extern int g_OldProcState;
extern int g_ProcTimer;
extern bool g_bPause;
extern int64_t g_TickTime;

void SetProcess(int state);

// Every process's SendMess starts with this, so the run trace shows each
// message that reached the current screen.
void TraceMess(int kind, int a, int b, int c);
