/*
 * Checks the animation steps against tables indexed by tick, the millisecond clock and the date
 * against the virtual clock, and the pause flag. g_ProcTimer and the virtual clock are global, so
 * the tests that change them set them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <vector>

#include "engine/Clock.h"
#include "frame/Process.h"
#include "util/Util.h"

namespace {

struct DelayCase {
    int n, k;
    bool bounce;
    std::vector<int> want;  // for T = 0, 1, 2, ...
};

TEST(Util, GetDelayAndGetFrameSteps) {
    const DelayCase cases[] = {
        {3, 2, false, {0, 0, 1, 1, 2, 2, 0, 0}},
        {3, 1, true, {0, 1, 2, 3, 2, 1, 0}},
        {2, 2, true, {0, 0, 1, 1, 2, 2, 1, 1, 0}},
        {1, 1, false, {0, 0, 0}},
    };
    CUtil util;
    for (const DelayCase& c : cases) {
        for (size_t t = 0; t < c.want.size(); ++t) {
            g_ProcTimer = static_cast<int>(t);
            EXPECT_EQ(util.GetDelay(c.n, c.k, c.bounce), c.want[t]) << c.n << "," << c.k << " T=" << t;
            // The added 60 * n * k is 60 single or 30 double periods, so the shifted tick must
            // land on the same step with or without bounce.
            EXPECT_EQ(util.GetFrame(static_cast<int>(t) + 60 * c.n * c.k, c.n, c.k, c.bounce), c.want[t]);
        }
    }
    g_ProcTimer = 0;
}

TEST(Util, ClockAndDateFollowTheVirtualClock) {
    // GetDate converts to local time, so the zone is fixed before the fields are compared.
    setenv("TZ", "UTC", 1);
    tzset();
    engine::Clock::SetVirtual(true);
    CUtil util;
    const uint64_t t0 = util._TimeGetTime();
    EXPECT_EQ(t0, static_cast<uint64_t>(engine::Clock::kVirtualStartSeconds) * 1000);
    engine::Clock::AdvanceFrame();
    EXPECT_EQ(util._TimeGetTime() - t0, 33u);
    EXPECT_EQ(util.GetDate(), 0);
    // 2027-01-01 00:00:00, a Friday.
    const int want[8] = {127, 0, 1, 0, 0, 0, 5, 0};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(util.date[i], want[i]) << "field " << i;
    engine::Clock::SetVirtual(false);
}

TEST(Util, PauseFlag) {
    CUtil util;
    util.SetPause();
    EXPECT_TRUE(g_bPause);
    util.SetResume();
    EXPECT_FALSE(g_bPause);
    EXPECT_EQ(util._absI(-7), 7);
}

}  // namespace
