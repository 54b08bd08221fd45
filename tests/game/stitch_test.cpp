// Stitch input: straight runs from the head, picking a line up, shortening,
// cutting, the closed-line rule, blocked endpoints, and the owning finger.
#include "game_fixture.h"

namespace {

using Rows = std::vector<std::string>;

class StitchTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Two pairs on an open board of plain cells.
        WritePuzzle(0, 1, 2, BoardSpec{{"A...B", ".....", ".....", ".....", "A...B"}, {}});
        Open(0, 1, 2);
    }
    Rows Lines() const {
        Rows out;
        for (int y = 0; y < game()->board.height; ++y) out.push_back(LineRow(y));
        return out;
    }
    // The cells of line id from its first cell along next links.
    std::vector<std::pair<int, int>> Chain(int startX, int startY) const {
        std::vector<std::pair<int, int>> out;
        for (int x = startX, y = startY; x >= 0 && out.size() < 30;) {
            out.emplace_back(x, y);
            const _CELLDATA& c = game()->board.Cell(x, y);
            x = c.nextX;
            y = c.nextY;
        }
        return out;
    }
};

TEST_F(StitchTest, RunsFollowTheHeadInStraightLines) {
    Down(0, 0);
    Move(3, 0);
    EXPECT_EQ(LineRow(0), "AAAA.");
    Move(1, 2);  // neither the head's row nor its column: nothing
    EXPECT_EQ(Lines(), (Rows{"AAAA.", ".....", ".....", ".....", "....."}));
    Move(3, 2);
    EXPECT_EQ(Chain(0, 0), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}}));
    EXPECT_EQ(game()->board.Cell(3, 2).prevY, 1);
}

TEST_F(StitchTest, TouchingAMiddleCellPicksTheLineUpThere) {
    Stroke({{0, 0}, {3, 0}, {3, 2}});
    Down(2, 0);
    EXPECT_EQ(game()->board.currentLine, 2);
    EXPECT_EQ(std::make_pair(game()->board.headX, game()->board.headY), std::make_pair(2, 0));
    Move(2, 1);
    Up(2, 1);
    EXPECT_EQ(Lines(), (Rows{"AAA..", "..A..", ".....", ".....", "....."}));
    EXPECT_EQ(Chain(0, 0), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {2, 1}}));
}

TEST_F(StitchTest, DraggingBackShortensTheLine) {
    Down(0, 0);
    Move(3, 0);
    Move(1, 0);  // the run stops on the first cell it cuts; the next move goes on
    EXPECT_EQ(LineRow(0), "AAA..");
    Move(1, 0);
    EXPECT_EQ(LineRow(0), "AA...");
    EXPECT_EQ(game()->board.Cell(1, 0).nextX, -1);
    Move(0, 0);  // back onto the endpoint: the line is that cell alone
    EXPECT_EQ(LineRow(0), "A....");
    EXPECT_EQ(std::make_pair(game()->board.headX, game()->board.headY), std::make_pair(0, 0));
}

TEST_F(StitchTest, CrossingCutsTheOtherLineBeforeTheCrossedCell) {
    Stroke({{0, 0}, {0, 2}, {3, 2}});
    Down(4, 4);
    Move(4, 3);
    Move(2, 3);
    Move(2, 1);  // the run stops on the cut cell; the next move goes on
    EXPECT_EQ(LineRow(2), "AAB..");
    EXPECT_EQ(game()->board.Cell(1, 2).nextX, -1);
    Move(2, 1);
    Up(2, 1);
    EXPECT_EQ(Lines(), (Rows{"A....", "A.B..", "AAB..", "..BBB", "....B"}));
}

TEST_F(StitchTest, AClosedLineIgnoresCellsOffItUntilTheFingerGoesBack) {
    Down(0, 0);
    Move(0, 4);
    EXPECT_TRUE(game()->board.lineClosed);
    Move(1, 4);
    EXPECT_EQ(LineRow(4), "A....");
    Move(0, 2);
    EXPECT_FALSE(game()->board.lineClosed);
    Move(0, 2);
    EXPECT_EQ(Lines(), (Rows{"A....", "A....", "A....", ".....", "....."}));
    Move(2, 2);  // open again: the line grows from its new head
    EXPECT_EQ(LineRow(2), "AAA..");
}

TEST_F(StitchTest, ARunEndsOnThePartnerEndpoint) {
    WritePuzzle(0, 1, 3, BoardSpec{{".A...", ".....", ".....", ".....", ".A..."}, {}});
    Open(0, 1, 3);
    Down(1, 4);
    Move(0, 4);
    Move(0, 0);
    Move(4, 0);  // passes over the partner at (1, 0): the line is joined there
    EXPECT_EQ(LineRow(0), "AA...");
    EXPECT_TRUE(game()->board.lineClosed);
    EXPECT_EQ(game()->board.Cell(1, 0).nextX, -1);
}

TEST_F(StitchTest, OtherEndpointsStopARun) {
    WritePuzzle(0, 1, 4, BoardSpec{{"A.B..", ".....", "....B", ".....", "A...."}, {}});
    Open(0, 1, 4);
    Down(0, 0);
    Move(2, 0);  // the finger on B's endpoint: nothing at all
    EXPECT_EQ(LineRow(0), "A....");
    Move(4, 0);  // B's endpoint in the way: the run stops in front of it
    EXPECT_EQ(LineRow(0), "AA...");
    Up(4, 0);
    Down(0, 0);  // touching a coloured endpoint again removes its line
    EXPECT_EQ(LineRow(0), "A....");
    Move(0, 3);
    Move(4, 3);
    Move(4, 0);
    EXPECT_EQ(LineRow(3), "AAAAA");
    EXPECT_EQ(game()->board.Cell(4, 2).lineId, -1);
    EXPECT_EQ(game()->board.Cell(4, 1).lineId, -1);
}

TEST_F(StitchTest, LeavingTheBoardPausesTheRunUntilTheFingerIsBack) {
    Down(0, 0);
    Move(2, 0);
    game()->TouchMove(CellX(2), 100, 0);             // above the board
    game()->TouchMove(CellX(4) + 200, CellY(0), 0);  // off the right edge
    EXPECT_EQ(LineRow(0), "AAA..");
    EXPECT_EQ(std::make_pair(game()->board.headX, game()->board.headY), std::make_pair(2, 0));
    Move(3, 0);
    EXPECT_EQ(LineRow(0), "AAAA.");
}

TEST_F(StitchTest, ASecondFingerFreezesTheLineAndIsIgnored) {
    Down(0, 0, 1);
    Move(2, 0, 1);
    Down(4, 4, 2);  // another finger on B: no line, and finger 1's line stops
    EXPECT_EQ(game()->touch.owner, 1);
    Move(4, 2, 2);
    Move(3, 0, 1);
    EXPECT_EQ(Lines(), (Rows{"AAA..", ".....", ".....", ".....", "....."}));
    Up(4, 2, 2);
    EXPECT_EQ(game()->phase, GAME_DRAWING);
    Up(3, 0, 1);
    EXPECT_EQ(game()->phase, GAME_IDLE);
    EXPECT_EQ(game()->touch.owner, -1);
    Down(2, 0, 2);  // free again: picks the line up
    EXPECT_EQ(game()->board.currentLine, 2);
}

TEST_F(StitchTest, AnEmptyPlainCellStartsNothing) {
    Down(2, 2);
    EXPECT_EQ(game()->phase, GAME_DRAWING);
    Move(2, 4);
    Up(2, 4);
    EXPECT_EQ(Lines(), (Rows{".....", ".....", ".....", ".....", "....."}));
    EXPECT_EQ(game()->board.moves, 0);
}

}  // namespace
