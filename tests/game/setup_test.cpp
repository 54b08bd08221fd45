// Board set-up: the layout per size class, the endpoint list, the open
// count, and a board file that did not load.
#include <sys/stat.h>

#include "data/Progress.h"
#include "game/BoardLayout.h"
#include "game_fixture.h"

namespace {

BoardSpec SquareBoard(int w) {
    // One pair in the corners of the top row, everything else plain.
    BoardSpec b;
    for (int y = 0; y < w; ++y) b.rows.push_back(std::string(w, 'a'));
    b.rows[0][0] = b.rows[0][w - 1] = 'A';
    b.rows[w - 1][0] = b.rows[w - 1][w - 1] = 'B';
    return b;
}

TEST_F(GameTest, EveryBoardIsDrawnOntoItsTouchLayout) {
    for (int w = 5; w <= 12; ++w) {
        WritePuzzle(0, 2, w, SquareBoard(w));
        CGame* g = Open(0, 2, w);
        ASSERT_EQ(g->board.width, w);
        EXPECT_EQ(g->view.sizeClass, w - 5);
        EXPECT_EQ(g->board.endpointCount, 4);
        EXPECT_EQ(g->board.cellCount, w * w);
        Frame();
        // The endpoints are drawn pushed back by depthOffset; each must land in the cell a touch maps to.
        int seen = 0;
        for (const FrameDraw& d : Drawn("weftline_04")) {
            if (d.frame != 2) continue;
            ++seen;
            EXPECT_FLOAT_EQ(d.depth, static_cast<float>(g_BoardLayout[w - 5].depthOffset)) << w;
            int col, row;
            ASSERT_TRUE(g->TouchCell(static_cast<int>(d.cx), static_cast<int>(d.cy), &col, &row)) << w;
            EXPECT_GE(g->board.Code(col, row), 100)
                << "width " << w << " endpoint drawn over cell " << col << "," << row;
        }
        EXPECT_EQ(seen, 4) << w;
    }
}

TEST_F(GameTest, TouchesMapToCellsByTruncation) {
    WritePuzzle(0, 1, 1, Board5x5());
    CGame* g = Open(0, 1, 1);
    struct Case {
        int x, y;
        bool onBoard;
        int col, row;
    } cases[] = {
        {8, 278, true, 0, 0},    {7, 278, true, 0, 0},  // -1 / 126 truncates to 0
        {-117, 278, true, 0, 0}, {-118, 278, false, 0, 0}, {637, 907, true, 4, 4},
        {638, 278, false, 0, 0}, {100, 277, true, 0, 0},   {100, 152, false, 0, 0},
    };
    for (const Case& c : cases) {
        int col = -1, row = -1;
        EXPECT_EQ(g->TouchCell(c.x, c.y, &col, &row), c.onBoard) << c.x << "," << c.y;
        if (c.onBoard) {
            EXPECT_EQ(std::make_pair(col, row), std::make_pair(c.col, c.row)) << c.x << "," << c.y;
        }
    }
}

TEST_F(GameTest, OpenCountFollowsPlayedSubStages) {
    WritePuzzle(0, 3, 1, Board5x5());
    WriteMap(0, 3, MapSpec{5, {{1, 2, 3}, {4, 0, -1}}});
    EXPECT_EQ(Open(0, 3, 1)->openCount, 1);
    EXPECT_EQ(game()->map.stageCount, 4);
    GetClearRecord(0, 3)[2] = 4;
    EXPECT_EQ(Open(0, 3, 1)->openCount, 2);
    for (int s = 1; s <= 4; ++s) GetClearRecord(0, 3)[s] = 3;
    EXPECT_EQ(Open(0, 3, 1)->openCount, 4);
    // No map: nothing to count, the first sub-stage is still open.
    WritePuzzle(0, 9, 1, Board5x5());
    EXPECT_EQ(Open(0, 9, 1)->openCount, 1);
}

TEST_F(GameTest, MissingBoardIsNeverClearedNorBooked) {
    WriteMap(0, 4, MapSpec{5, {{1, 2}}});
    CGame* g = Open(0, 4, 2);  // no 4_2.plz
    EXPECT_EQ(g->board.width, 0);
    EXPECT_EQ(g->board.height, 0);
    g->TouchIn(320, 569, 0);
    g->TouchOut(320, 569, 0);
    Frames(40);
    EXPECT_EQ(g->phase, GAME_IDLE);
    EXPECT_EQ(GetClearRecord(0, 4)[2], 0);
    struct stat st;
    EXPECT_NE(stat((FixtureRoot() + "/rw/gamedata").c_str(), &st), 0) << "no result, no save";
}

TEST_F(GameTest, ListOutsideTheFourLoadsNothing) {
    WritePuzzle(0, 1, 1, Board5x5());
    CGame* g = Open(7, 1, 1);
    EXPECT_EQ(g->board.width, 0);
    EXPECT_EQ(g->map.stageCount, 0);
    Frame();  // draws an empty board without touching any cell
}

}  // namespace
