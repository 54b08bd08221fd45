// The clear check at release, move accounting, stars, and the clear
// animation handing over to the result screen.
#include "data/Progress.h"
#include "game_fixture.h"

namespace {

using ClearTest = GameTest;

TEST_F(ClearTest, RedrawingASixCellLineCostsFive) {
    WritePuzzle(0, 1, 1, BoardSpec{{"A....A", "......", "......", "......", "......", "B....B"}, {}});
    Open(0, 1, 1);
    Stroke({{0, 0}, {5, 0}});
    EXPECT_EQ(game()->board.moves, 5);
    Stroke({{0, 0}, {5, 0}});  // the complete line goes and comes back
    EXPECT_EQ(game()->board.moves, 10);
    Stroke({{5, 0}, {2, 0}});  // from the other end, shorter: 3 added
    EXPECT_EQ(game()->board.moves, 13);
}

TEST_F(ClearTest, CuttingAnotherLineCountsOnlyTheNetGain) {
    WritePuzzle(0, 1, 1, BoardSpec{{"A....", ".....", "....A", "B....", "..B.."}, {}});
    Open(0, 1, 1);
    Stroke({{0, 0}, {0, 2}, {4, 2}});  // 7 cells: 6 moves
    ASSERT_EQ(game()->board.moves, 6);
    // B adds (1, 3) and takes (1, 2) over; A loses the three cells after the crossing.
    Stroke({{0, 3}, {1, 3}, {1, 1}});
    EXPECT_EQ(game()->board.moves, 6 + 1 - 3);
    EXPECT_EQ(LineRow(2), "AB...");
}

TEST_F(ClearTest, ThePerfectSolutionClearsWithThreeStars) {
    OpenBoard5x5();
    PlayBoard5x5(4);
    EXPECT_EQ(game()->board.moves, 21);
    EXPECT_EQ(game()->phase, GAME_CLEARING);
    PlayOutClear();
    EXPECT_EQ(game()->board.Stars(), 3);
    EXPECT_EQ(GetClearRecord(0, 1)[1], 5);
}

TEST_F(ClearTest, JoiningTheLastPairClearsWithCellsLeftEmpty) {
    WritePuzzle(0, 1, 1, BoardSpec{{"A.A..", ".....", "B...B", "....C", "C...."}, {}});
    Open(0, 1, 1);
    Stroke({{0, 0}, {2, 0}});
    Stroke({{0, 4}, {4, 4}, {4, 3}});
    EXPECT_EQ(game()->phase, GAME_IDLE);
    Stroke({{0, 2}, {4, 2}});
    ASSERT_EQ(game()->phase, GAME_CLEARING);
    // Sweep cursors: each row up to its first empty cell, starting every line there.
    std::vector<std::pair<int, int>> cursors;
    for (const CellPos& p : game()->board.sweep)
        if (p.x != -1) cursors.emplace_back(p.x, p.y);
    EXPECT_EQ(cursors, (std::vector<std::pair<int, int>>{{0, 0}, {3, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}));
    PlayOutClear();
}

TEST_F(ClearTest, AReleaseWithoutAClearGoesBackToIdle) {
    WritePuzzle(0, 1, 1, Board5x5());
    Open(0, 1, 1);
    Stroke({{0, 0}, {4, 0}});
    EXPECT_EQ(game()->phase, GAME_IDLE);
    Frames(30);
    EXPECT_EQ(game()->phase, GAME_IDLE);
}

TEST_F(ClearTest, TheFadeEndsAtFrame26AndHoldsWhileTheSweepRuns) {
    // Six lines of 24 cells: the sweep needs 48 frames for them.
    BoardSpec b;
    for (char c = 'A'; c <= 'F'; ++c)
        b.rows.insert(b.rows.end(), 2, std::string(1, c) + std::string(11, c - 'A' + 'a'));
    WritePuzzle(0, 1, 1, b);
    Open(0, 1, 1);
    for (int pair = 0; pair < 6; ++pair) Stroke({{0, 2 * pair}, {11, 2 * pair}, {11, 2 * pair + 1}, {0, 2 * pair + 1}});
    ASSERT_EQ(game()->phase, GAME_CLEARING);
    int frames = 0;
    std::vector<int> seen;
    for (; game()->phase == GAME_CLEARING && frames < 200; ++frames) {
        Frame();
        seen.push_back(game()->phaseFrame);
    }
    ASSERT_EQ(game()->phase, GAME_RESULT);
    ASSERT_GE(seen.size(), 40u);
    EXPECT_EQ(seen[24], 25);
    EXPECT_EQ(seen[25], FADE_DONE);  // the draw of f = 26 ended the fade
    for (size_t i = 25; i < seen.size(); ++i) EXPECT_EQ(seen[i], FADE_DONE) << i;
    // 24 sweep steps every second frame, then one frame finds no cursor left.
    EXPECT_EQ(frames, 2 * 24 + 1);
    // No line colour comes back once the fade is over.
    for (const FrameDraw& d : Drawn("weftline_04"))
        if (d.frame == 1) {
            EXPECT_EQ(d.opacity, 0);
        }
}

}  // namespace
