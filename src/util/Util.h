// Small shared utilities: the millisecond clock, the pause flag, frame-based
// animation steps and the local date.
#pragma once

#include <cstdint>

class CUtil {
public:
    CUtil();

    // Wall-clock milliseconds (seconds x 1000 + microseconds / 1000) minus timeBase.
    uint64_t _TimeGetTime();
    void SetPause();
    void SetResume();
    // Step 0..n-1 advancing every k ticks of g_ProcTimer; with bounce it runs
    // up to n and back down.
    int GetDelay(int n, int k, bool bounce);
    int GetFrame(int t, int n, int k, bool bounce);
    // Fills date with the local broken-down time; returns 0.
    int GetDate();
    int _absI(int v) { return v < 0 ? -v : v; }

    int64_t timeBase;
    // year since 1900, month 0..11, day 1..31, hour, minute, second, weekday, day of year
    int date[8];
};

extern CUtil* g_Util;
