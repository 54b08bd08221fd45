// Play messages, the back key by phase, the pause and shop overlays, the
// swallowed release after a reward, and the full-screen ad counter.
#include "data/AchieveTable.h"
#include "data/Progress.h"
#include "engine/Director.h"
#include "game_fixture.h"
#include "platform/JniCtrl.h"
#include "ui/UICtrl.h"

namespace {

// Every test starts on a freshly opened 5 x 5 board with the ad counter at 0, then drives the game
// by button clicks, direct messages, the back key or the application's background calls. Results
// are read from the overlay flags, the buttons present, the host calls recorded and NextState,
// where -1 means that no screen change was asked for. Clicks do not end a frame, so a requested
// change stays there to be checked and is then reset by hand.
class MessageTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        OpenBoard5x5();
        g_ShowBannerCount = 0;
    }
    bool Has(int id) const { return game()->ui->Find(id) != nullptr; }
    // With a record for sub-stage 2 already present, clearing 1 completes the stage and the whole
    // picture opens over the result. Without it the result offers 2 as the next sub-stage.
    void ToResult(bool completing) {
        if (completing) GetClearRecord(0, 1)[2] = 3;
        Open(0, 1, 1);
        PlayBoard5x5(4);
        PlayOutClear();
    }
    // Compares the whole recorded text, argument included, so "SetAdMob 2" does not count
    // "SetAdMob 6".
    int Calls(const std::string& call) const {
        int n = 0;
        for (const std::string& c : host_.calls) n += c == call;
        return n;
    }
};

TEST_F(MessageTest, BackKeyDuringPlayPausesAndAgainResumesWithoutAnAd) {
    game()->BackKey();
    EXPECT_TRUE(game()->overlay.paused);
    EXPECT_TRUE(Has(20) && Has(21) && Has(23));
    EXPECT_EQ(Calls("SetAdMob 6"), 1);
    game()->BackKey();
    EXPECT_FALSE(game()->overlay.paused);
    EXPECT_FALSE(Has(20) || Has(21) || Has(23));
    EXPECT_EQ(Calls("SetAdMob 1"), 1);
    EXPECT_EQ(g_ShowBannerCount, 0);
}

TEST_F(MessageTest, BackKeyOnTheResultScreen) {
    ToResult(true);
    ASSERT_TRUE(game()->overlay.picture);
    game()->BackKey();  // closes the whole picture first
    EXPECT_FALSE(game()->overlay.picture);
    EXPECT_FALSE(game()->stageComplete);
    EXPECT_FALSE(Has(28));
    // Closing the picture removes button 28, but 24 and 26 exist beneath it and are checked by
    // their shown flag.
    EXPECT_EQ(game()->ui->Find(24)->shown, 1);
    EXPECT_EQ(game()->ui->Find(26)->shown, 1);
    EXPECT_EQ(NextState, -1);
    game()->BackKey();  // then to the stage list, not counted and without a scroll target
    EXPECT_EQ(NextState, PROC_TITLE);
    EXPECT_EQ(g_DirectIdx, -1);
    EXPECT_EQ(g_ShowBannerCount, 0);
    NextState = -1;
}

TEST_F(MessageTest, BackKeyDuringTheClearDoesNothing) {
    PlayBoard5x5(4);
    ASSERT_EQ(game()->phase, GAME_CLEARING);
    game()->BackKey();
    EXPECT_FALSE(game()->overlay.paused);
    EXPECT_EQ(NextState, -1);
}

TEST_F(MessageTest, NoHintsLeftOpensTheShopWhichTakesEveryTouch) {
    g_Hint = 0;
    Click(17);
    EXPECT_TRUE(game()->overlay.shop);
    EXPECT_EQ(g_Hint, 0);
    Down(0, 0);  // the board is behind the shop
    EXPECT_EQ(game()->board.Cell(0, 0).lineId, -1);
    Up(0, 0);
    Click(43);
    EXPECT_EQ(Calls("PlayUnityAd"), 1);
    game()->BackKey();
    EXPECT_FALSE(game()->overlay.shop);
    EXPECT_FALSE(Has(42) || Has(43));
}

TEST_F(MessageTest, AfterARewardTheNextReleaseIsSwallowed) {
    // Gives the reset button a line to erase, so a swallowed click and one that works can be told
    // apart.
    Stroke({{0, 0}, {4, 0}});
    game()->SendMess(7, 0, 0, 0);
    EXPECT_TRUE(g_GetReward);
    Click(18);  // the reset button's release goes nowhere
    EXPECT_FALSE(g_GetReward);
    EXPECT_EQ(LineRow(0), "AAAAA");
    Click(18);
    EXPECT_EQ(LineRow(0), ".....");
    EXPECT_EQ(game()->board.moves, 0);
    game()->SendMess(7, 0, 0, 0);
    game()->BackKey();  // the back key is swallowed the same way
    EXPECT_FALSE(g_GetReward);
    EXPECT_FALSE(game()->overlay.paused);
}

TEST_F(MessageTest, EveryFourthCountedChangeShowsAnAd) {
    g_JniCtrl->fullAdReady = true;
    std::vector<int> counts;
    // Each round is one counted change, since pausing with 16 does not count. The fourth wraps the
    // counter to 0 and asks for the ad; the fifth starts again at 1.
    for (int i = 0; i < 5; ++i) {
        Click(16);
        Click(23);  // resume by button: counted
        counts.push_back(g_ShowBannerCount);
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 0, 1}));
    EXPECT_EQ(Calls("SetAdMob 2"), 1);
    EXPECT_TRUE(g_JniCtrl->fullAdShown);
    Click(16);
    game()->BackKey();  // resume by back key: not counted
    EXPECT_EQ(g_ShowBannerCount, 1);
}

TEST_F(MessageTest, AFourthChangeWithNoAdReadyStillPausesOnTheNextBackground) {
    // The counter wraps as before, but without a ready ad no host call is made and fullAdShown is
    // not raised, so the trip to the background that follows still pauses.
    g_JniCtrl->fullAdReady = false;
    for (int i = 0; i < 4; ++i) {
        Click(16);
        Click(23);
    }
    EXPECT_EQ(g_ShowBannerCount, 0) << "the fourth counted change asked for an ad";
    EXPECT_EQ(Calls("SetAdMob 2"), 0);
    engine::Application::Delegate()->ApplicationDidEnterBackground();
    EXPECT_TRUE(game()->overlay.paused) << "no ad was shown, so the trip to the background is the player's";
}

TEST_F(MessageTest, ScreenChangesByButton) {
    // The counter is not reset between cases, so the three take it from 0 to 3. A fourth counted
    // case would wrap it to 0 and break the before + 1 check.
    struct Case {
        int button;
        int state;
        bool directIdx;
    } cases[] = {{19, PROC_TITLE, true}, {20, PROC_TITLE, false}, {21, PROC_GAME, false}};
    for (const Case& c : cases) {
        g_DirectIdx = -1;
        const int before = g_ShowBannerCount;
        // Buttons 20 and 21 belong to the pause card, so it has to be opened first; 19 is pressed
        // straight from play.
        if (c.button != 19) Click(16);
        Click(c.button);
        EXPECT_EQ(NextState, c.state) << c.button;
        EXPECT_EQ(g_DirectIdx, c.directIdx ? 1 : -1) << c.button;
        EXPECT_EQ(g_ShowBannerCount, before + 1) << c.button;
        NextState = -1;
        Open(0, 1, 1);
    }
}

TEST_F(MessageTest, ResultButtonsLeaveForTheNextRetryOrList) {
    ToResult(false);
    ASSERT_EQ(game()->nextSubStage, 2);
    Click(27);
    EXPECT_EQ(g_SubStageSlot, 2);
    EXPECT_EQ(NextState, PROC_GAME);
    NextState = -1;
    // Button 27 has moved the slot on to 2, so it is put back before sub-stage 1 is played again.
    g_SubStageSlot = 1;
    ToResult(false);
    Click(25);  // the picture over the result screen, then closed again
    EXPECT_TRUE(game()->overlay.picture);
    Click(28);
    EXPECT_FALSE(game()->overlay.picture);
    Click(24);
    EXPECT_EQ(NextState, PROC_TITLE);
    // Leaving by 27 and by 24 makes two; opening and closing the picture with 25 and 28 adds
    // nothing.
    EXPECT_EQ(g_ShowBannerCount, 2);
    NextState = -1;
}

TEST_F(MessageTest, GoingToTheBackgroundPausesOnlyDuringPlay) {
    engine::ApplicationDelegate* app = engine::Application::Delegate();
    app->ApplicationDidEnterBackground();
    EXPECT_TRUE(game()->overlay.paused);
    EXPECT_TRUE(g_bPause);
    app->ApplicationWillEnterForeground();
    EXPECT_TRUE(game()->overlay.paused) << "the overlay stays until the player resumes";
    // Resumes play, so that the next case would show a pause of its own.
    game()->BackKey();

    // The flag excuses one trip to the background and is cleared by the time the application has
    // returned.
    g_JniCtrl->fullAdShown = true;  // the bridge's own ad sent the app away
    app->ApplicationDidEnterBackground();
    app->ApplicationWillEnterForeground();
    EXPECT_FALSE(game()->overlay.paused);
    EXPECT_FALSE(g_JniCtrl->fullAdShown);

    g_Hint = 0;
    Click(17);
    app->ApplicationDidEnterBackground();
    app->ApplicationWillEnterForeground();
    EXPECT_FALSE(game()->overlay.paused) << "not over the shop";
    game()->BackKey();

    ToResult(false);
    app->ApplicationDidEnterBackground();
    app->ApplicationWillEnterForeground();
    EXPECT_FALSE(game()->overlay.paused) << "not on the result screen";
}

TEST_F(MessageTest, WhilePausedTheBoardNeitherGrowsNorTakesTouches) {
    Stroke({{0, 0}, {2, 0}});
    Frames(5);
    Click(16);
    Frames(20);
    // Still the five frames from before the pause; the twenty run behind the card added nothing.
    EXPECT_EQ(game()->board.Cell(1, 0).growFrame, 5);
    Down(0, 1);
    Move(4, 1);
    Up(4, 1);
    EXPECT_EQ(LineRow(1), ".....");
    Click(23);
    Frames(GROW_FRAMES);
    EXPECT_EQ(game()->board.Cell(1, 0).growState, GROW_SETTLED);
}

TEST_F(MessageTest, OtherMessagesChangeNothing) {
    Stroke({{0, 0}, {4, 0}});
    for (int a : {2, 3, 6, 7, 8}) game()->SendMess(500, a, 0, 0);
    game()->SendMess(0, 99, 2, 0);
    // Carries the pause button's id 16 under another first argument, so the id alone must not be
    // enough to pause.
    game()->SendMess(3, 16, 0, 0);
    EXPECT_FALSE(game()->overlay.paused);
    EXPECT_EQ(LineRow(0), "AAAAA");
    EXPECT_EQ(NextState, -1);
}

}  // namespace
