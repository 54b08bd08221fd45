// The hint: pressed while a line grows it waits for the board to settle, completes the board
// when one colour is left, and never touches lines that are right.
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

#include "data/Progress.h"
#include "game_fixture.h"

namespace {

class HintTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        WritePuzzle(0, 1, 1, Board5x5());
        Open(0, 1, 1);
    }
    void PressHint() { game()->SendMess(0, 17, 2, 0); }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (int y = 0; y < 5; ++y) out.push_back(LineRow(y));
        return out;
    }
};

TEST_F(HintTest, PressedWhileALineGrowsItWaitsUntilTheBoardSettles) {
    Stroke({{0, 0}, {2, 0}});
    Frames(GROW_FRAMES - 1);
    const auto before = Lines();
    PressHint();
    EXPECT_EQ(g_Hint, 10) << "not paid for while nothing can be traced";
    EXPECT_EQ(Lines(), before);
    struct stat st;
    EXPECT_NE(stat((FixtureRoot() + "/rw/gamedata").c_str(), &st), 0) << "nothing saved yet";
    Frames(2);
    EXPECT_EQ(g_Hint, 9);
    EXPECT_NE(Lines(), before) << "traced once the line settled";
    EXPECT_EQ(stat((FixtureRoot() + "/rw/gamedata").c_str(), &st), 0) << "the spent hint is saved";
}

TEST_F(HintTest, WithOneColourLeftItCompletesTheBoard) {
    PlayBoard5x5(3);
    Frames(GROW_FRAMES);
    PressHint();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"AAAAA", "BBBBB", "CCCCC", "DDDDD", "DDDDD"}));
    EXPECT_EQ(game()->phase, GAME_CLEARING);
    EXPECT_EQ(game()->board.moves, 21) << "the traced cells count once";
    PlayOutClear();
    EXPECT_EQ(GetClearRecord(0, 1)[1], 5);
}

TEST_F(HintTest, RightLinesStayAndStrayLinesGo) {
    Stroke({{0, 0}, {4, 0}});                          // A as designed
    Stroke({{0, 1}, {3, 1}});                          // B unfinished
    Stroke({{0, 2}, {1, 2}, {1, 3}, {4, 3}, {4, 2}});  // C joined through D's cells
    Frames(GROW_FRAMES);
    const _CELLDATA a3 = game()->board.Cell(3, 0);
    const int movesBefore = game()->board.moves;
    // Candidates in board order: B, C, D.
    std::srand(42);
    const int pick = 2 + std::rand() % 3;
    std::srand(42);
    PressHint();
    const std::string rows[5][3] = {{"AAAAA", "AAAAA", "AAAAA"},
                                    {"BBBBB", ".....", "....."},
                                    {".....", "CCCCC", "....."},
                                    {".....", ".....", "DDDDD"},
                                    {".....", ".....", "DDDDD"}};
    for (int y = 0; y < 5; ++y) EXPECT_EQ(LineRow(y), rows[y][pick - 2]) << "colour " << pick << " row " << y;
    EXPECT_EQ(std::memcmp(&game()->board.Cell(3, 0), &a3, sizeof a3), 0) << "A is not touched, not even regrown";
    EXPECT_EQ(game()->phase, GAME_IDLE);
    EXPECT_EQ(game()->board.moves, movesBefore + (pick == 4 ? 9 : 4));
}

}  // namespace
