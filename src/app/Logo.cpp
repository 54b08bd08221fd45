#include "app/Logo.h"

CLogo::CLogo() : frameCount(0) {}

void CLogo::Process() { ++frameCount; }

void CLogo::Draw() {}

void CLogo::Init() { frameCount = 0; }

void CLogo::Free() {}

int CLogo::BackKey() { return 1; }

void CLogo::TouchIn(int, int, int) {}

void CLogo::TouchOut(int, int, int) {}

void CLogo::TouchMove(int, int, int) {}

int CLogo::SendMess(int kind, int a, int b, int c) {
    TraceMess(kind, a, b, c);
    return 0;
}
