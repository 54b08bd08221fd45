/*
 * Holds the shared screen state. SetProcess only records the request, and g_ProcState and g_Proc
 * stay as they are until the switch.
 */
#include "frame/Process.h"

#include "engine/Trace.h"

IProcess* g_Proc = nullptr;
int g_ProcState = PROC_LOGO;
int NextState = -1;
int g_OldProcState = PROC_LOGO;
int g_ProcTimer = 0;
bool g_bPause = false;
int64_t g_TickTime = 0;

void SetProcess(int state) {
    g_OldProcState = g_ProcState;
    NextState = state;
}

void TraceMess(int kind, int a, int b, int c) {
    engine::TraceLine("mess").Int("kind", kind).Int("a", a).Int("b", b).Int("c", c);
}
