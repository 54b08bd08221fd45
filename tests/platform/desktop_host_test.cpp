// The desktop host's simulations, driven frame by frame as the main loop does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bridge_fixture.h"
#include "data/Progress.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "main/DesktopHost.h"
#include "platform/JniCtrl.h"
#include "platform/NativeEntry.h"

namespace {

// Reuses the bridge's frame loop but puts the desktop host in place of the recording one, so host_
// sees no more calls. The swap comes after the base SetUp, and the cloud folder is deleted so that
// a test starts without cloud files.
class DesktopHostTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        std::error_code ec;
        std::filesystem::remove_all(CloudDir(), ec);
        engine::HostCall::SetBackend(&desktop_);
    }
    // The host goes first in each round, so an answer it gives is there for the bridge's work in
    // the same frame.
    void Run(int n) {
        for (int i = 0; i < n; ++i) {
            desktop_.OnFrame();
            Frame();
        }
    }
    static std::string CloudDir() { return engine::FileUtils::Get()->GetWritablePath() + DesktopHost::kCloudFolder; }
    DesktopHost desktop_{true};  // with simulated full-screen ads
};

TEST_F(DesktopHostTest, CloudSaveAndLoadThroughTheFolder) {
    g_Hint = 23;
    g_HardClear[5][7] = 4;
    desktop_.OnKey(5);
    EXPECT_EQ(g_JniCtrl->connectState, 1);
    Run(3 * 40 + 1);  // three polls, then the player's info
    EXPECT_EQ(g_JniCtrl->connectState, 0);
    EXPECT_STREQ(g_GoogleNick, DesktopHost::kPlayerNick);
    // 200 frames of settling, then kCloudFrames + 1 for each of the two saves, and 5 to spare.
    Run(200 + 2 * (DesktopHost::kCloudFrames + 1) + 5);
    EXPECT_EQ(g_JniCtrl->cmdCount, 0);
    EXPECT_TRUE(std::filesystem::exists(CloudDir() + "uploadInfo"));
    // 12222 fields of at least a digit and a semicolon make 24444 bytes or more.
    EXPECT_GT(std::filesystem::file_size(CloudDir() + "data"), 24000u);

    // Wipes the values in memory, so 23 and 4 can come back only from the cloud file.
    ResetProgress();
    desktop_.OnKey(9);
    EXPECT_EQ(g_JniCtrl->connectState, 0) << "already signed in";
    Run(DesktopHost::kCloudFrames + 2);
    EXPECT_EQ(g_Hint, 23);
    EXPECT_EQ(g_HardClear[5][7], 4);
    EXPECT_EQ(BridgeProcess::log, (std::vector<std::string>{"SendMess 500 8 0 0"}));
}

TEST_F(DesktopHostTest, LoadWithoutACloudFileAndWithABadName) {
    g_JniCtrl->signedIn = true;
    desktop_.OnKey(9);
    Run(DesktopHost::kCloudFrames + 2);
    EXPECT_EQ(g_Hint, 10) << "no file: nothing applied";
    EXPECT_EQ(g_JniCtrl->cmdCount, 0);

    // Names that could leave the folder are refused.
    EXPECT_EQ(desktop_.SaveGoogle("../gamedata", "1;"), 1);
    desktop_.LoadGoogle("a/b");
    EXPECT_FALSE(std::filesystem::exists(engine::FileUtils::Get()->GetWritablePath() + "gamedata.tmp"));
    EXPECT_FALSE(std::filesystem::exists(CloudDir() + "../gamedata"));
}

TEST_F(DesktopHostTest, AdsAndTheRewardedVideo) {
    Native_SetLoadBanner(0);
    Run(201 + DesktopHost::kAdLoadFrames);
    EXPECT_TRUE(g_JniCtrl->fullAdReady) << "a load request is answered a few seconds later";

    MakeCurrent(PROC_GAME);
    g_JniCtrl->ShowFullBanner();
    Run(1);
    EXPECT_TRUE(g_bPause) << "the ad covers the game";
    EXPECT_TRUE(desktop_.CoversGame());
    // Goes through the Director, as a real touch does, so the routing is covered and not just
    // CoversGame.
    engine::Director::Get()->HandleTouches(engine::TouchPhase::kBegan, {engine::Touch{1, 320, 569}});
    EXPECT_EQ(std::count(BridgeProcess::log.begin(), BridgeProcess::log.end(), "TouchIn"), 0)
        << "the ad takes the touch";
    Run(DesktopHost::kAdShowFrames);
    EXPECT_FALSE(desktop_.CoversGame());
    engine::Director::Get()->HandleTouches(engine::TouchPhase::kBegan, {engine::Touch{1, 320, 569}});
    EXPECT_EQ(BridgeProcess::log.back(), "TouchIn");
    EXPECT_FALSE(g_bPause);
    EXPECT_EQ(BridgeProcess::log.front(), "SendMess 2 0 0 0");

    BridgeProcess::log.clear();
    g_JniCtrl->AdCtrl();
    Run(1);
    EXPECT_TRUE(g_bPause);
    // With the one frame above this makes kVideoFrames frames, still without a reward; the hint
    // comes on the next one and is in the save file at once.
    Run(DesktopHost::kVideoFrames - 1);
    EXPECT_EQ(g_Hint, 10);
    Run(1);
    EXPECT_EQ(g_Hint, 11);
    EXPECT_FALSE(g_bPause);
    EXPECT_EQ(SavedHint(), 11);
    EXPECT_EQ(BridgeProcess::log, (std::vector<std::string>{"SendMess 7 0 0 0"}));
}

}  // namespace
