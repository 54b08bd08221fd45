// A screen process that does nothing: tests stand it in for the screens
// they do not test, and derive from it to watch one operation.
#pragma once

#include "frame/Process.h"

struct QuietProcess : public IProcess {
    void Draw() override {}
    void Process() override {}
    void Init() override {}
    void Free() override {}
    int BackKey() override { return 0; }
    void TouchIn(int, int, int) override {}
    void TouchOut(int, int, int) override {}
    void TouchMove(int, int, int) override {}
    int SendMess(int, int, int, int) override { return 0; }
};
