/*
 * Supplies the time either from the system's time of day or from a counter that moves one fixed
 * step per AdvanceFrame call, chosen by one process-wide switch.
 */
#include "engine/Clock.h"

#include <sys/time.h>

namespace engine {

namespace {
bool g_virtual = false;
int64_t g_virtualMicros = Clock::kVirtualStartSeconds * 1000000;
}  // namespace

// Restarts the counter even when the mode does not change, so a second call rewinds virtual time.
void Clock::SetVirtual(bool on) {
    g_virtual = on;
    g_virtualMicros = kVirtualStartSeconds * 1000000;
}

bool Clock::IsVirtual() { return g_virtual; }

void Clock::AdvanceFrame() {
    if (g_virtual) g_virtualMicros += kVirtualFrameMicros;
}

void Clock::NowTimeOfDay(int64_t* seconds, int64_t* micros) {
    if (g_virtual) {
        *seconds = g_virtualMicros / 1000000;
        *micros = g_virtualMicros % 1000000;
        return;
    }
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    *seconds = tv.tv_sec;
    *micros = tv.tv_usec;
}

std::time_t Clock::NowSeconds() {
    int64_t s, us;
    NowTimeOfDay(&s, &us);
    return static_cast<std::time_t>(s);
}

}  // namespace engine
