// One-shot host actions: ads, the rewarded video, toasts, links, exit, pause.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "bridge_fixture.h"
#include "data/Progress.h"
#include "platform/JniCtrl.h"
#include "platform/NativeEntry.h"

namespace {

TEST_F(BridgeTest, ShowFullBanner) {
    g_JniCtrl->ShowFullBanner();
    EXPECT_TRUE(host_.calls.empty()) << "no ad ready: nothing to show";
    EXPECT_FALSE(g_JniCtrl->fullAdShown) << "no ad asked for: the next background is the player's";
    // An answer of 1 marks an ad as ready. Showing it uses that mark up, so fullAdReady is false
    // again afterwards and another ad needs a new answer.
    Native_SetLoadBanner(1);
    g_JniCtrl->ShowFullBanner();
    EXPECT_EQ(host_.calls, (Calls{"SetAdMob(2)"}));
    EXPECT_TRUE(g_JniCtrl->fullAdShown);
    EXPECT_FALSE(g_JniCtrl->fullAdReady);
}

TEST_F(BridgeTest, LoadRequestsFollowTheHostsAnswer) {
    Native_SetLoadBanner(0);
    EXPECT_EQ(host_.calls, (Calls{"SetAdMob(5)"}));
    EXPECT_FALSE(g_JniCtrl->fullAdReady);
    host_.calls.clear();
    // While none is ready a load request goes out once every 201 frames.
    EXPECT_EQ(FramesUntil("SetAdMob(4)", 500), 201);
    // Calls are cleared because FramesUntil would find the old request at once. The second wait
    // shows that the frame counter starts over after a request.
    host_.calls.clear();
    EXPECT_EQ(FramesUntil("SetAdMob(4)", 500), 201);

    host_.calls.clear();
    Native_SetLoadBanner(1);
    EXPECT_TRUE(host_.calls.empty());
    // 450 frames are more than two waits of 201, so a request that still went out would be seen.
    Frames(450);
    EXPECT_EQ(host_.Count("SetAdMob(4)"), 0);
}

TEST_F(BridgeTest, EndAdTwiceGivesTwoHintsAndTwoSaves) {
    Native_startAD();
    EXPECT_TRUE(g_bPause);
    // Each end of an ad adds one hint to the starting 10, saves, lifts the pause and sends message
    // 7. The file is read between the two rounds to show that the first one saved by itself.
    Native_endAD();
    EXPECT_EQ(SavedHint(), 11);
    Native_startAD();
    Native_endAD();
    EXPECT_EQ(g_Hint, 12);
    EXPECT_EQ(SavedHint(), 12);
    EXPECT_FALSE(g_bPause);
    EXPECT_EQ(BridgeProcess::log, (std::vector<std::string>{"SendMess 7 0 0 0", "SendMess 7 0 0 0"}));
}

TEST_F(BridgeTest, EndAdSaturatesAHintCountAtTheTop) {
    // A damaged save or cloud record can leave the count at the top of its range.
    for (int start : {INT_MAX - 1, INT_MAX}) {
        g_Hint = start;
        Native_endAD();
        EXPECT_EQ(g_Hint, INT_MAX) << start;
        EXPECT_EQ(SavedHint(), INT_MAX) << start;
    }
}

TEST_F(BridgeTest, PauseEntries) {
    struct Case {
        void (*entry)();
        bool paused;
    };
    // The cases share one g_bPause with no reset between them, so each Native_SkippAd follows an
    // entry that paused and has a pause to lift.
    for (const Case& c : {Case{Native_setpause, true}, Case{Native_SkippAd, false}, Case{Native_startAD, true},
                          Case{Native_FinishGame, true}, Case{Native_SkippAd, false}}) {
        c.entry();
        EXPECT_EQ(g_bPause, c.paused);
    }
    EXPECT_EQ(g_Hint, 10) << "a skipped ad gives no hint";
    EXPECT_TRUE(BridgeProcess::log.empty());
}

TEST_F(BridgeTest, BackKeyIsIgnoredAfterExitGame) {
    Native_BackKey();
    EXPECT_EQ(BridgeProcess::log, (std::vector<std::string>{"BackKey"}));
    g_JniCtrl->ExitGame();
    EXPECT_EQ(host_.calls, (Calls{"ExitGame(0)"}));
    EXPECT_TRUE(g_ExitSet);
    // With g_ExitSet on, the key no longer reaches the process, so the log keeps its one earlier
    // entry.
    Native_BackKey();
    EXPECT_EQ(BridgeProcess::log.size(), 1u);
}

TEST_F(BridgeTest, TextsToTheHostAreCutTo99Bytes) {
    // 150 bytes is well past the limit, so the cut shows; the short link after it must arrive
    // unchanged.
    const std::string longText(150, 'a');
    g_JniCtrl->ShowToast(longText.c_str());
    g_JniCtrl->OpenSite(longText.c_str());
    g_JniCtrl->OpenSite("https://example.org/a");
    EXPECT_EQ(host_.calls, (Calls{"ShowToast(" + longText.substr(0, 99) + ")",
                                  "OpenSite(" + longText.substr(0, 99) + ")", "OpenSite(https://example.org/a)"}));
    host_.calls.clear();
    g_JniCtrl->AdCtrl();
    g_JniCtrl->SetAdmobBanner(6);
    EXPECT_EQ(host_.calls, (Calls{"PlayUnityAd()", "SetAdMob(6)"}));
}

}  // namespace
