/*
 * Reads the engine clock as milliseconds and as local date fields, sets the global pause flag, and
 * turns a tick count into an animation step; GetDelay is GetFrame fed with g_ProcTimer.
 */
#include "util/Util.h"

#include <cstring>
#include <ctime>

#include "engine/Clock.h"
#include "frame/Process.h"

CUtil* g_Util = nullptr;

CUtil::CUtil() : timeBase(0) { std::memset(date, 0, sizeof date); }

uint64_t CUtil::_TimeGetTime() {
    int64_t seconds = 0, micros = 0;
    engine::Clock::NowTimeOfDay(&seconds, &micros);
    return static_cast<uint64_t>(seconds * 1000 + micros / 1000 - timeBase);
}

void CUtil::SetPause() { g_bPause = true; }

void CUtil::SetResume() { g_bPause = false; }

int CUtil::GetDelay(int n, int k, bool bounce) { return GetFrame(g_ProcTimer, n, k, bounce); }

int CUtil::GetFrame(int t, int n, int k, bool bounce) {
    if (n < 1 || k < 1) return 0;
    const int period = n * k;
    const int r = (t % period) / k;
    if (!bounce) return r;
    const int e = (t % (2 * period)) / k;
    // Past the first period e has outrun r, so the step runs back: with n 3 and k 1, t 4 gives r 1
    // and e 4, hence 2.
    return e > r ? 2 * n - e : e;
}

int CUtil::GetDate() {
    std::time_t now = engine::Clock::NowSeconds();
    std::tm local;
    localtime_r(&now, &local);
    date[0] = local.tm_year;
    date[1] = local.tm_mon;
    date[2] = local.tm_mday;
    date[3] = local.tm_hour;
    date[4] = local.tm_min;
    date[5] = local.tm_sec;
    date[6] = local.tm_wday;
    date[7] = local.tm_yday;
    return 0;
}
