/*
 * Pins down the order of work in a frame and the routing of touches and lifecycle events, by
 * comparing a fake process's log with the expected lines. A line starts with the state of the
 * process that wrote it: 2 is the title, 4 the board. The usual course is MakeCurrent for an empty
 * log, then a call on the director or the delegate, then the comparison.
 */
#include <gtest/gtest.h>

#include <limits>

#include "app/MainFrame.h"
#include "engine/Director.h"
#include "frame/Process.h"
#include "frame_fixture.h"
#include "platform/JniCtrl.h"
#include "ui/PopupCtrl.h"

namespace {

using Log = std::vector<std::string>;

TEST_F(FrameTest, StartsOnTheLogo) {
    // The launch in the fixture made the logo current in state 0.
    EXPECT_NE(g_Proc, nullptr);
    EXPECT_EQ(NextState, -1);
}

TEST_F(FrameTest, TwoRequestsInOneFrameBuildOnlyTheSecond) {
    MakeCurrent(PROC_TITLE);
    SetProcess(PROC_GAME);
    g_ProcState = 3;  // as if the state had changed between the calls
    SetProcess(PROC_TITLE);
    // SetProcess keeps the state it was last called in, here the 3 written just above.
    EXPECT_EQ(g_OldProcState, 3);
    g_ProcState = PROC_TITLE;
    Frame();
    EXPECT_EQ(FakeProcess::built, 1);
    EXPECT_EQ(g_ProcState, PROC_TITLE);
    EXPECT_EQ(NextState, -1);
    // The change waits until the old process has run and drawn its frame; Free and the destructor
    // then come before the new one's Init. Both log as 2, since the title replaces the title.
    EXPECT_EQ(FakeProcess::log, (Log{"2 Process", "2 Draw", "2 Free", "2 destroyed", "2 Init"}));
}

// Asking for the state that is already current still replaces the process; the second frame shows
// that the request was used up.
TEST_F(FrameTest, PlayToPlayBuildsAFreshProcess) {
    MakeCurrent(PROC_GAME);
    IProcess* old = g_Proc;
    SetProcess(PROC_GAME);
    Frame();
    EXPECT_EQ(FakeProcess::built, 1);
    EXPECT_NE(g_Proc, old);
    EXPECT_EQ(FakeProcess::log, (Log{"4 Process", "4 Draw", "4 Free", "4 destroyed", "4 Init"}));
    FakeProcess::log.clear();
    Frame();
    EXPECT_EQ(FakeProcess::log, (Log{"4 Process", "4 Draw"}));
}

TEST_F(FrameTest, PauseStopsProcessButNotDraw) {
    MakeCurrent(PROC_TITLE);
    g_bPause = true;
    Frame();
    EXPECT_EQ(FakeProcess::log, (Log{"2 Draw"}));
}

TEST_F(FrameTest, TimerWrapsAfter65535) {
    MakeCurrent(PROC_TITLE);
    g_ProcTimer = 65534;
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        Frame();
        seen.push_back(g_ProcTimer);
    }
    EXPECT_EQ(seen, (std::vector<int>{65535, 0, 1}));
}

struct TouchCase {
    const char* name;
    float engineY;
    int gameY;
};

TEST_F(FrameTest, TouchesAreConvertedToDownwardY) {
    // The flip is 1138 minus the engine's y, cut to an integer afterwards: 1138 - 500.75 is
    // 637.25, hence 637, where cutting first would give 638.
    const TouchCase cases[] = {{"bottom edge", 0.0f, 1138}, {"top edge", 1138.0f, 0}, {"fraction", 500.75f, 637}};
    for (const TouchCase& c : cases) {
        MakeCurrent(PROC_GAME);
        engine::Director::Get()->HandleTouches(engine::TouchPhase::kBegan, {engine::Touch{3, 12.9f, c.engineY}});
        ASSERT_EQ(FakeProcess::log.size(), 1u) << c.name;
        EXPECT_EQ(FakeProcess::log[0], "4 TouchIn 12," + std::to_string(c.gameY) + " #3") << c.name;
    }
}

TEST_F(FrameTest, TouchesBeyondTheIntRangeAreClamped) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float x, y;
        const char* seen;
    };
    // Each coordinate is limited to a million either way before the flip, so an infinite y becomes
    // 1138 - 1000000 = -998862; NaN counts as 0, which gives y 1138.
    const Case cases[] = {
        {"NaN", nan, nan, "4 TouchIn 0,1138 #5"},
        {"infinities", -inf, inf, "4 TouchIn -1000000,-998862 #5"},
        {"beyond int", 3.0e9f, -1.0e30f, "4 TouchIn 1000000,1001138 #5"},
        {"at the bound", 1.0e6f, 2.1e9f, "4 TouchIn 1000000,-998862 #5"},
    };
    for (const Case& c : cases) {
        MakeCurrent(PROC_GAME);
        engine::Director::Get()->HandleTouches(engine::TouchPhase::kBegan, {engine::Touch{5, c.x, c.y}});
        ASSERT_EQ(FakeProcess::log.size(), 1u) << c.name;
        EXPECT_EQ(FakeProcess::log[0], c.seen) << c.name;
    }
}

// A popup or queued bridge commands hold back only the start of a touch; moves and ends still
// arrive, so a finger already down can be followed to its release. The cancelled phase is expected
// as TouchOut.
TEST_F(FrameTest, TouchRoutingWithPopupAndBusyQueue) {
    struct Case {
        const char* name;
        bool popup;
        int queued;
        Log want;
    } cases[] = {
        {"free", false, 0, {"4 TouchIn 10,1128 #1", "4 TouchMove 10,1128 #1", "4 TouchOut 10,1128 #1"}},
        {"popup shown", true, 0, {"4 TouchMove 10,1128 #1", "4 TouchOut 10,1128 #1"}},
        {"bridge busy", false, 2, {"4 TouchMove 10,1128 #1", "4 TouchOut 10,1128 #1"}},
    };
    for (const Case& c : cases) {
        MakeCurrent(PROC_GAME);
        g_PopupCtrl->count = c.popup ? 1 : 0;
        g_JniCtrl->cmdCount = c.queued;
        const std::vector<engine::Touch> t = {engine::Touch{1, 10, 10}};
        engine::Director::Get()->HandleTouches(engine::TouchPhase::kBegan, t);
        engine::Director::Get()->HandleTouches(engine::TouchPhase::kMoved, t);
        engine::Director::Get()->HandleTouches(engine::TouchPhase::kCancelled, t);
        EXPECT_EQ(FakeProcess::log, c.want) << c.name;
    }
    // MakeCurrent leaves these two globals alone, so they are cleared by hand.
    g_PopupCtrl->count = 0;
    g_JniCtrl->cmdCount = 0;
}

TEST_F(FrameTest, NoProcessIgnoresTouches) {
    MakeCurrent(PROC_GAME);
    delete g_Proc;
    g_Proc = nullptr;
    FakeProcess::log.clear();
    engine::Director::Get()->HandleTouches(engine::TouchPhase::kBegan, {engine::Touch{1, 10, 10}});
    Frame();
    EXPECT_EQ(FakeProcess::log, (Log{}));
    // Leaves a live process behind instead of the null pointer.
    MakeCurrent(PROC_TITLE);
}

struct LifecycleCase {
    const char* name;
    int state;
    bool multiPlay;
    bool signedIn;
    Log background;
    Log foreground;
    bool reconnect;
};

// The "running" suffix fixes the order: the process hears of the background before g_bPause is
// set, and of the return after it is cleared. In these cases message 2 goes to the single-player
// board and message 500 to the title, while a signed-in player is reconnected on both but not on
// the logo.
TEST_F(FrameTest, BackgroundAndForeground) {
    const LifecycleCase cases[] = {
        {"single play", PROC_GAME, false, false, {"4 SendMess 2 0 0 0 running"}, {}, false},
        {"two players", PROC_GAME, true, false, {}, {}, false},
        {"title", PROC_TITLE, false, true, {}, {"2 SendMess 500 7 0 0 running"}, true},
        {"logo", PROC_LOGO, false, true, {}, {}, false},
        {"play signed in", PROC_GAME, false, true, {"4 SendMess 2 0 0 0 running"}, {}, true},
    };
    for (const LifecycleCase& c : cases) {
        MakeCurrent(c.state);
        host_.calls.clear();
        g_JniCtrl->multiPlay = c.multiPlay;
        g_JniCtrl->signedIn = c.signedIn;
        engine::Application::Delegate()->ApplicationDidEnterBackground();
        EXPECT_EQ(FakeProcess::log, c.background) << c.name;
        EXPECT_TRUE(g_bPause) << c.name;
        FakeProcess::log.clear();
        engine::Application::Delegate()->ApplicationWillEnterForeground();
        EXPECT_EQ(FakeProcess::log, c.foreground) << c.name;
        EXPECT_FALSE(g_bPause) << c.name;
        const bool reconnected =
            std::find(host_.calls.begin(), host_.calls.end(), "googleConnect") != host_.calls.end();
        EXPECT_EQ(reconnected, c.reconnect) << c.name;
    }
    g_JniCtrl->multiPlay = false;
    g_JniCtrl->signedIn = false;
}

}  // namespace
