// The engine clock.
//
// Real runs read the system's time of day. Headless and recording runs use a
// virtual clock that starts at a fixed instant and advances 33 ms per frame,
// so that a scripted run repeats to the byte. The core reads it through
// CUtil::_TimeGetTime and CUtil::GetDate; the director advances it.
#pragma once

#include <cstdint>
#include <ctime>

namespace engine {

class Clock {
public:
    static void SetVirtual(bool on);
    static bool IsVirtual();
    static void AdvanceFrame();  // virtual clock: +33 ms
    static void NowTimeOfDay(int64_t* seconds, int64_t* micros);
    static std::time_t NowSeconds();  // for the local date

    static constexpr int64_t kVirtualStartSeconds = 1798761600;  // 2027-01-01 00:00 UTC
    static constexpr int64_t kVirtualFrameMicros = 33000;
};

}  // namespace engine
