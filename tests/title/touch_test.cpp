// Touch routing of the title: tile taps and their thresholds, the tab band,
// the no-tap band, the building and reward rules and the overlays' priority.
#include <gtest/gtest.h>

#include "data/Progress.h"
#include "title_fixture.h"
#include "ui/UICtrl.h"

namespace {

// Each test starts with the list at scroll position 0, where screen y and list y are the same, and
// with main stage 2 open for tapping.
class TouchTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        GetClearRecord(0, 2)[0] = 1;  // main stage 2: x 221..418, y 190..426
        StartTitle();
        T()->ui->SetSlingPos(TITLE_SLING, 1, 0);
    }
    // The control is dereferenced unchecked, so the id must belong to a control that exists.
    int State(int id) { return T()->ui->Find(id)->state; }
    // The cases' tile coordinates hold only at scroll position 0, so that is restored even when no
    // detail was open.
    void CloseDetail() {
        if (T()->selectedMain >= 0) T()->SendMess(0, TITLE_BTN_CLOSE, 2, 0);
        T()->ui->SetSlingPos(TITLE_SLING, 1, 0);
    }
};

TEST_F(TouchTest, ListTapWithinFourPixelsVertically) {
    const struct {
        int downX, downY, upX, upY, opened;
    } cases[] = {
        {300, 300, 300, 300, 1},  {300, 300, 300, 304, 1}, {300, 300, 300, 296, 1}, {300, 300, 300, 305, -1},
        {300, 300, 300, 295, -1}, {230, 300, 410, 300, 1},  // the horizontal distance plays no part
        {500, 300, 500, 300, -1},                           // main stage 3 is not opened
        {300, 205, 300, 205, -1},                           // above the list tap band (y 211)
        {110, 212, 110, 212, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.downX << "," << c.downY << " -> " << c.upX << "," << c.upY);
        Down(c.downX, c.downY);
        Up(c.upX, c.upY);
        EXPECT_EQ(T()->selectedMain, c.opened);
        CloseDetail();
    }
}

TEST_F(TouchTest, TapFollowsTheScrolledList) {
    // List y is screen y minus the scroll position, so a tap at 300 now means 300 + 248 = 548,
    // which is index 4 in the second row.
    T()->ui->SetSlingPos(TITLE_SLING, 1, -248);  // the second row now at the top
    Tap(300, 300);
    EXPECT_EQ(T()->selectedMain, -1) << "main stage 5 is locked";
    // Writing the clear record is enough to open the stage: the same tap works next time without
    // the list being rebuilt.
    GetClearRecord(0, 5)[0] = 1;
    Tap(300, 300);
    EXPECT_EQ(T()->selectedMain, 4);
    CloseDetail();
    T()->ui->SetSlingPos(TITLE_SLING, 1, 100);
    Tap(300, 400);  // list y 300: main stage 2
    EXPECT_EQ(T()->selectedMain, 1);
}

TEST_F(TouchTest, ATouchDownOutsideTheListLeavesNoTapStart) {
    Down(250, 300);
    Up(250, 700);  // no tap, but 300 is the tap start now
    ASSERT_EQ(T()->selectedMain, -1);
    Down(400, 1040);  // on the tab frame: no tap starts, and the earlier one is gone
    Up(300, 302);
    EXPECT_EQ(T()->selectedMain, -1);
    Down(400, 1000);  // the lower part of a tile is list like the rest
    Up(300, 1000);
    Down(300, 302);
    Up(300, 302);
    EXPECT_EQ(T()->selectedMain, 1);
}

TEST_F(TouchTest, TabBandPicksAListByX) {
    const struct {
        int x, y, tab;
    } cases[] = {
        {1, 1051, 0},    {159, 1100, 0},  {161, 1100, 1},  {319, 1137, 1}, {321, 1100, 2},
        {479, 1100, 2},  {481, 1100, 3},  {639, 1100, 3},  {0, 1100, -1},  {160, 1100, -1},
        {320, 1100, -1}, {480, 1100, -1}, {640, 1100, -1}, {80, 1050, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Tap(c.x, c.y);
        EXPECT_EQ(T()->building, c.tab >= 0);
        if (c.tab < 0) continue;
        EXPECT_EQ(T()->rebuildDifficulty, c.tab);
        Frames(6);
        EXPECT_FALSE(T()->building);
        EXPECT_EQ(g_GameType, c.tab);
        EXPECT_EQ(T()->mainStageCount, c.tab == 0 ? 71 : 64);
    }
}

TEST_F(TouchTest, TabBandIsOnlyForTheList) {
    TapTile(1);
    ASSERT_EQ(T()->selectedMain, 1);
    // This point would pick tab 0 if the list were in front, but the stage detail is open.
    Tap(80, 1100);
    EXPECT_FALSE(T()->building);
}

TEST_F(TouchTest, TouchDownsAreIgnoredWhileBuildingButReleasesAreNot) {
    const ButtonRect info = RectOf(TITLE_BTN_INFO);
    Down(info.CenterX(), info.CenterY());
    ASSERT_EQ(State(TITLE_BTN_INFO), BTN_PRESSED);
    // The message starts a rebuild while the information button is still held down.
    T()->SendMess(500, 8, 0, 0);
    ASSERT_TRUE(T()->building);
    const ButtonRect shop = RectOf(TITLE_BTN_SHOP);
    Down(shop.CenterX(), shop.CenterY());
    EXPECT_EQ(State(TITLE_BTN_SHOP), BTN_IDLE);
    // The release has to get through during the rebuild, because it completes a press made before
    // it. The click then arrives with the next frame.
    Up(info.CenterX(), info.CenterY());
    Frame();
    EXPECT_TRUE(T()->infoOpen);
    EXPECT_FALSE(T()->shopOpen);
}

TEST_F(TouchTest, TouchDownThatClosesTheRewardNoticePressesNothing) {
    T()->SendMess(7, 0, 0, 0);
    ASSERT_TRUE(g_GetReward);
    // The touch-down is used up by closing the notice, so the release finds no pressed button.
    // Only the second click reaches the shop.
    Click(TITLE_BTN_SHOP);
    EXPECT_FALSE(g_GetReward);
    EXPECT_FALSE(T()->shopOpen);
    Click(TITLE_BTN_SHOP);
    EXPECT_TRUE(T()->shopOpen);
}

TEST_F(TouchTest, StoreButtonTakesTheTouchBeforeTheSling) {
    const ButtonRect store = RectOf(TITLE_BTN_STORE);
    ASSERT_GT(store.top, 182);  // inside the sling's area
    Down(store.CenterX(), store.CenterY());
    EXPECT_EQ(State(TITLE_BTN_STORE), BTN_PRESSED);
    EXPECT_EQ(T()->ui->FindSling(TITLE_SLING)->touching, 0);
    Up(store.CenterX(), store.CenterY());
    // At the same height but left of the button, the touch goes to the sling, which shows that the
    // button alone kept it away before.
    Down(100, store.CenterY());
    EXPECT_EQ(T()->ui->FindSling(TITLE_SLING)->touching, 1);
    Up(100, store.CenterY());
}

TEST_F(TouchTest, DragScrollsTheListAndIsNoTap) {
    Down(300, 600);
    Move(300, 550);
    Move(300, 500);
    Up(300, 500);
    EXPECT_EQ(T()->selectedMain, -1);
    // The list follows the finger: 500 - 600 = -100. The release is also 100 pixels from the tap
    // start, far over the limit of four.
    EXPECT_EQ(T()->ui->GetSlingPos(TITLE_SLING, 1), -100);
}

TEST_F(TouchTest, OpenOverlayTakesEveryTouch) {
    T()->BackKey();  // the exit dialog
    ASSERT_TRUE(T()->exitOpen);
    Click(TITLE_BTN_SHOP);
    // This point lies on main stage 2, which would open if the list were in front. Each overlay
    // must swallow it and still answer its own close button.
    Tap(300, 300);
    EXPECT_FALSE(T()->shopOpen);
    EXPECT_EQ(T()->selectedMain, -1);
    Click(TITLE_BTN_EXIT_CLOSE);
    ASSERT_FALSE(T()->exitOpen);

    Click(TITLE_BTN_SHOP);
    ASSERT_TRUE(T()->shopOpen);
    Click(TITLE_BTN_INFO);
    Tap(300, 300);
    EXPECT_FALSE(T()->infoOpen);
    EXPECT_EQ(T()->selectedMain, -1);
    Click(TITLE_BTN_SHOP_CLOSE);
    ASSERT_FALSE(T()->shopOpen);

    Click(TITLE_BTN_INFO);
    ASSERT_TRUE(T()->infoOpen);
    Tap(300, 300);  // no tile tap under the information picture
    Click(TITLE_BTN_SHOP);
    EXPECT_EQ(T()->selectedMain, -1);
    EXPECT_FALSE(T()->shopOpen);
    Click(TITLE_BTN_INFO_CLOSE);
    EXPECT_FALSE(T()->infoOpen);
}

}  // namespace
