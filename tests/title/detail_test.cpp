// The detail view of a main stage and the magnified picture: set-up, drawing,
// sub-stage taps and panning.
#include <gtest/gtest.h>

#include <vector>

#include "data/Progress.h"
#include "title_fixture.h"
#include "ui/UICtrl.h"

namespace {

class DetailTest : public TitleTest {
protected:
    // Opens easy main stage n (1-based) from the list.
    void Open(int n) {
        GetClearRecord(0, n)[0] = 1;
        StartTitle();
        T()->ui->SetSlingPos(TITLE_SLING, 1, 0);
        TapTile(n - 1);
        ASSERT_EQ(T()->selectedMain, n - 1);
        Frame();
    }
    bool Shown(int id) {
        const _CONTROLDATA* c = T()->ui->Find(id);
        return c && c->shown == 1;
    }
    // Line loops of one colour (0..255) among the last frame's draws.
    static int Outlines(int r, int g, int b) {
        int n = 0;
        for (const engine::DrawRecord& d : Draws())
            if (d.kind == engine::DrawRecord::kLineLoop && d.rgba[0] * 255 == r && d.rgba[1] * 255 == g &&
                d.rgba[2] * 255 == b)
                ++n;
        return n;
    }
};

// A 10 x 10 picture of four 5 x 5 blocks: sub-stages 1, 2, 3 and a block
// without one at the bottom right. Block (0, 1) and the bottom right block
// are red, the rest blue; the top left cell is background.
MapSpec FourBlocks() {
    MapSpec m = PlainMap(10, 10, 5, "Four");
    m.grid = {1, 2, 3, 0};
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 10; ++col)
            if (col >= 5) m.picture[col + row * 10] = kRed;
    m.picture[0] = kKeyColor;
    return m;
}

TEST_F(DetailTest, OpensOnTheFirstSubStageNotCleared) {
    const struct {
        std::vector<int> statuses;
        int selected;
        bool replay;
    } cases[] = {
        {{}, 1, false},
        {{3, 4}, 3, false},
        {{3, 1, 0, 0}, 3, false},  // a 1 is played, not cleared, yet skipped
        {{3, 4, 5, 3}, 1, true},   // all cleared: the first, with the replay button
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        ResetProgress();
        SetStatuses(0, 1, c.statuses);
        Open(1);
        EXPECT_EQ(T()->selectedSub, c.selected);
        EXPECT_EQ(Shown(TITLE_BTN_REPLAY), c.replay);
        EXPECT_EQ(Shown(TITLE_BTN_PLAY), !c.replay);
        EXPECT_EQ(g_MainStageSlot, 0);
        T()->Free();
        delete g_Proc;
        g_Proc = nullptr;
    }
}

TEST_F(DetailTest, SmallPicturesAreCentredAndLargeOnesPlacedAndPannable) {
    WriteMap(0, 2, PlainMap(25, 25, 5, "small"));
    WriteMap(0, 3, PlainMap(26, 26, 13, "large"));
    GetClearRecord(0, 2)[0] = 1;
    Open(3);
    EXPECT_TRUE(T()->largePicture);
    // Half a frame line inside the area, so that the block frames show whole.
    EXPECT_EQ(T()->originX, 23);
    EXPECT_EQ(T()->originY, 306);
    // Sub-stage 1 at the top left would be brought to (201, 474): held at 0.
    EXPECT_EQ(T()->panX, 0);
    EXPECT_EQ(T()->panY, 0);

    // Drags pan; the limits are 0 and -(26 x 24 - 594) = -30: the last column and its frame show.
    const struct { int dx, dy, panX, panY; } drags[] = {{-50, -100, -30, -30}, {-10, 5, -10, 0}, {100, 100, 0, 0}};
    for (const auto& d : drags) {
        T()->panX = T()->panY = 0;
        Down(300, 600);
        Move(300 + d.dx, 600 + d.dy);
        Up(300 + d.dx, 600 + d.dy);
        Frame();
        EXPECT_EQ(T()->panX, d.panX) << d.dx;
        EXPECT_EQ(T()->panY, d.panY) << d.dy;
    }

    // Opening on sub-stage 4 (block 1, 1) pans it toward (201, 474), then the limits hold.
    SetStatuses(0, 3, {3, 3, 3});
    T()->SendMess(0, TITLE_BTN_CLOSE, 2, 0);
    T()->SetSellectImage(2);
    EXPECT_EQ(T()->selectedSub, 4);
    EXPECT_EQ(T()->panX, -(23 + 13 * 24 - 201));
    EXPECT_EQ(T()->panY, -(306 + 13 * 24 - 474));
    Frame();
    EXPECT_EQ(T()->panX, -30);
    EXPECT_EQ(T()->panY, -30);

    T()->SendMess(0, TITLE_BTN_CLOSE, 2, 0);
    T()->SetSellectImage(1);
    EXPECT_FALSE(T()->largePicture);
    // 25 cells of 24 px would overrun the 598 px area: the cells shrink to fit it, centred.
    EXPECT_EQ(T()->originX, 23);
    EXPECT_EQ(T()->originY, 306);
    Down(300, 600);
    Move(250, 500);
    Frame();
    EXPECT_EQ(T()->panX, 0);  // a small picture does not pan
    EXPECT_EQ(T()->panY, 0);
    Up(250, 500);
}

TEST_F(DetailTest, PictureWithAnEmptyBorderOnOneSideIsCentred) {
    const struct {
        bool firstCol, lastCol, firstRow, lastRow;
        int dx, dy;
    } cases[] = {
        {false, true, false, false, 12, 0}, {true, false, false, false, -12, 0}, {true, true, false, false, 0, 0},
        {false, false, false, true, 0, 12}, {false, false, true, false, 0, -12},
    };
    for (const auto& c : cases) {
        MapSpec m = PlainMap(10, 10, 5, "border");
        for (int i = 0; i < 10; ++i) {
            if (c.firstCol) m.picture[0 + i * 10] = kEmpty;
            if (c.lastCol) m.picture[9 + i * 10] = kEmpty;
            if (c.firstRow) m.picture[i] = kEmpty;
            if (c.lastRow) m.picture[i + 90] = kEmpty;
        }
        WriteMap(0, 1, m);
        Open(1);
        EXPECT_EQ(T()->originX, 200 + c.dx);
        EXPECT_EQ(T()->originY, 489 + c.dy);
        T()->Free();
        delete g_Proc;
        g_Proc = nullptr;
    }
}

TEST_F(DetailTest, FirstTapSelectsSecondTapStarts) {
    WriteMap(0, 1, FourBlocks());
    SetStatuses(0, 1, {0, 4, 0});
    Open(1);
    ASSERT_EQ(T()->originX, 200);
    ASSERT_EQ(T()->originY, 489);
    ASSERT_EQ(T()->selectedSub, 1);

    // Grid lines (edges are exclusive) and the block without a sub-stage.
    for (auto p : {std::pair<int, int>{320, 549}, {260, 489}, {260, 609}, {200, 549}, {380, 669}}) {
        Tap(p.first, p.second);
        Frame();
        EXPECT_EQ(T()->selectedSub, 1) << p.first << "," << p.second;
        EXPECT_EQ(g_MainStageSlot, 0);
    }

    Tap(380, 549);  // sub-stage 2, cleared: selected, with the replay button
    Frame();
    EXPECT_EQ(T()->selectedSub, 2);
    EXPECT_TRUE(Shown(TITLE_BTN_REPLAY));
    EXPECT_FALSE(Shown(TITLE_BTN_PLAY));
    EXPECT_EQ(g_MainStageSlot, 0);
    Tap(260, 669);  // sub-stage 3, not cleared
    Frame();
    EXPECT_EQ(T()->selectedSub, 3);
    EXPECT_FALSE(Shown(TITLE_BTN_REPLAY));
    EXPECT_TRUE(Shown(TITLE_BTN_PLAY));

    // A drag of five pixels is no tap; four is.
    Down(260, 669);
    Up(265, 669);
    EXPECT_EQ(g_MainStageSlot, 0);
    Down(260, 669);
    Up(264, 673);
    EXPECT_EQ(g_MainStageSlot, 1);
    EXPECT_EQ(g_SubStageSlot, 3);
    EXPECT_EQ(g_GameType, 0);
    Frame();  // the draw asks for play, the switch comes at the end of the frame
    EXPECT_EQ(g_ProcState, PROC_GAME);
}

TEST_F(DetailTest, StartButtonsPlayTheSelectedSubStage) {
    WriteMap(0, 1, FourBlocks());
    SetStatuses(0, 1, {3, 0, 0});
    Open(1);
    ASSERT_EQ(T()->selectedSub, 2);
    Click(TITLE_BTN_PLAY);  // the click and the draw that asks for play
    EXPECT_EQ(g_MainStageSlot, 1);
    EXPECT_EQ(g_SubStageSlot, 2);
    EXPECT_EQ(g_ProcState, PROC_GAME);
}

TEST_F(DetailTest, DrawsCellsBlocksStarsAndTheBlinkingSelection) {
    WriteMap(0, 1, FourBlocks());
    SetStatuses(0, 1, {5, 0, 3});
    Open(1);
    ASSERT_EQ(T()->selectedSub, 2);
    g_ProcTimer = 14;
    Frame();
    const std::vector<engine::DrawRecord> cells = RecordsOf(Draws(), 9, 15);
    ASSERT_EQ(cells.size(), 99u);  // the background cell is left out
    int blue = 0, grey = 0, red = 0;
    for (const engine::DrawRecord& c : cells) {
        EXPECT_TRUE(c.scissor);
        EXPECT_EQ(c.scissorRect[0], 21);
        EXPECT_EQ(c.scissorRect[1], 1138 - 304 - 598);
        EXPECT_EQ(c.scissorRect[2], 598);
        EXPECT_EQ(c.scissorRect[3], 598);
        if (c.tint.r == 30 && c.tint.g == 60 && c.tint.b == 90) ++blue;
        if (c.tint.r == 86 && c.tint.g == 86 && c.tint.b == 86) ++grey;
        if (c.tint.r == 200 && c.tint.g == 40 && c.tint.b == 20) ++red;
    }
    // Cleared sub-stages 1 and 3 in colour, uncleared 2 in grey, the block
    // without a sub-stage in colour.
    EXPECT_EQ(blue, 24 + 25);
    EXPECT_EQ(grey, 25);
    EXPECT_EQ(red, 25);
    // The first cell's corner sits on the origin, one cell is 24 pixels.
    const engine::DrawRecord& second = cells[0];
    EXPECT_EQ(Left(second), 200 + 24);
    EXPECT_EQ(Top(second), 489);
    EXPECT_NEAR(second.corners[1].x - second.corners[0].x, 24, 0.01);

    EXPECT_EQ(Outlines(0, 0, 0), 3);
    EXPECT_EQ(Outlines(253, 94, 41), 1);
    EXPECT_EQ(RecordsOf(Draws(), 6, 64).size(), 3u + 1u);  // full stars: 3 and 1
    EXPECT_EQ(RecordsOf(Draws(), 6, 63).size(), 3u + 2u);
    EXPECT_EQ(RecordsOf(Draws(), 6, 31 + 2).size(), 1u);  // the block numbers
    int whiteTitles = 0;                                  // the tile behind shows it in black
    for (const engine::DrawRecord& t : Named(Draws(), "label:Four")) whiteTitles += t.tint.r == 255;
    EXPECT_EQ(whiteTitles, 1);
    for (const engine::DrawRecord& b : RecordsOf(Draws(), 6, 58)) EXPECT_FALSE(b.scissor) << "buttons after the clip";
    EXPECT_EQ(RecordsOf(Draws(), 6, 58).size(), 1u);

    g_ProcTimer = 15;  // five frames off in every twenty
    Frame();
    EXPECT_EQ(Outlines(253, 94, 41), 0);
    g_ProcTimer = 40;
    Frame();
    EXPECT_EQ(Outlines(253, 94, 41), 1);
}

TEST_F(DetailTest, CellsAndBlocksOutsideThePictureAreaAreSkipped) {
    WriteMap(0, 1, PlainMap(40, 40, 10, "wide"));
    Open(1);
    ASSERT_TRUE(T()->largePicture);
    // Columns start at 21 + 24 j up to 640, rows at 304 + 24 i up to 902.
    EXPECT_EQ(RecordsOf(Draws(), 9, 15).size(), 26u * 25u);
    // Blocks of 240 at 21, 261, 501 across and 304, 544, 784 down.
    EXPECT_EQ(Outlines(0, 0, 0), 9);
}

TEST_F(DetailTest, MagnifiedPictureShowsTheWholeStage) {
    MapSpec m = PlainMap(40, 30, 10, "wide");
    WriteMap(0, 1, m);
    Open(1);
    Click(TITLE_BTN_MAGNIFY);
    ASSERT_TRUE(T()->magnify);
    EXPECT_EQ(T()->ui->Find(TITLE_BTN_MAGNIFY)->normalFrame, 60);
    EXPECT_FLOAT_EQ(T()->magCell, 602.0f / 40);
    EXPECT_EQ(T()->magOriginX, 19);
    EXPECT_EQ(T()->magOriginY, static_cast<int>((1138 - 602.0f / 40 * 30) * 0.5 + 32));
    Frame();
    const std::vector<engine::DrawRecord> cells = RecordsOf(Draws(), 9, 15);
    EXPECT_EQ(cells.size(), 1200u);
    for (const engine::DrawRecord& c : cells) EXPECT_FALSE(c.scissor);
    EXPECT_EQ(Outlines(0, 0, 0), 0);
    EXPECT_EQ(RecordsOf(Draws(), 6, 60).size(), 1u);
    EXPECT_TRUE(RecordsOf(Draws(), 6, 58).empty()) << "only the magnify button";

    // Only button 12 takes touches; picture taps and drags do nothing.
    const int sub = T()->selectedSub;
    Click(TITLE_BTN_PLAY);
    Tap(400, 400);
    Down(300, 600);
    Move(200, 500);
    Up(200, 500);
    Frame();
    EXPECT_EQ(g_MainStageSlot, 0);
    EXPECT_EQ(T()->selectedSub, sub);
    EXPECT_EQ(T()->panX, 0);

    Click(TITLE_BTN_MAGNIFY);
    EXPECT_FALSE(T()->magnify);
    EXPECT_EQ(T()->ui->Find(TITLE_BTN_MAGNIFY)->normalFrame, 59);
}

TEST_F(DetailTest, MainStageWithoutMapDataShowsAndStartsNothing) {
    WriteMap(0, 1, MapSpec{});
    Open(1);
    EXPECT_EQ(T()->selectedSub, 0);
    EXPECT_TRUE(RecordsOf(Draws(), 9, 15).empty());
    EXPECT_EQ(Outlines(0, 0, 0), 0);
    Tap(320, 600);
    Click(TITLE_BTN_PLAY);
    EXPECT_EQ(g_MainStageSlot, 0) << "sub-stage 0 has no board";
    Click(TITLE_BTN_MAGNIFY);
    Frame();
    EXPECT_TRUE(T()->magnify);
    EXPECT_TRUE(RecordsOf(Draws(), 9, 15).empty());
}

TEST_F(DetailTest, ReturnFromPlayReopensTheMainStage) {
    GetClearRecord(0, 5)[0] = 1;
    SetStatuses(0, 5, {3, 3});
    g_DirectIdx = 5;
    g_MainStageSlot = 5;
    StartTitle();
    EXPECT_EQ(g_DirectIdx, -1);
    EXPECT_EQ(T()->selectedMain, 4);
    EXPECT_EQ(T()->selectedSub, 3);
    Frame();
    EXPECT_EQ(NextState, -1) << "the reopened view does not start play again";
    EXPECT_EQ(g_ProcState, PROC_TITLE);

    // An index outside the list is dropped.
    T()->Free();
    delete g_Proc;
    g_Proc = nullptr;
    g_DirectIdx = 72;
    StartTitle();
    EXPECT_EQ(g_DirectIdx, -1);
    EXPECT_EQ(T()->selectedMain, -1);
}

}  // namespace
