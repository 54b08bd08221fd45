// The hint: pressed while a line grows it waits for the board to settle, completes the board
// when one colour is left, and never touches lines that are right.
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <set>

#include "data/Progress.h"
#include "game_fixture.h"

namespace {

class HintTest : public GameTest {
protected:
    void SetUp() override {
        // The base set-up resets progress and the globals, so it has to come before the board is
        // opened.
        GameTest::SetUp();
        WritePuzzle(0, 1, 1, Board5x5());
        Open(0, 1, 1);
    }
    // Sends what a click on button 17 sends, without running the button's own animation.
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

TEST_F(HintTest, TheGameTracesWhatTheBoardPicksFromTheCLibrarySequence) {
    Stroke({{0, 0}, {4, 0}});                          // A as designed
    Stroke({{0, 1}, {3, 1}});                          // B unfinished
    Stroke({{0, 2}, {1, 2}, {1, 3}, {4, 3}, {4, 2}});  // C joined through D's cells
    Frames(GROW_FRAMES);
    // The board rules are tested on their own; here the play screen must hand them rand().
    // Seed 1 draws a number that is no multiple of 3: a source stuck at 0 would trace B instead.
    Board expected = game()->board;
    std::srand(1);
    expected.Hint(std::rand);
    ASSERT_EQ(expected.Cell(4, 1).lineId, -1) << "B stays unfinished for this seed";
    std::srand(1);
    PressHint();
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(game()->board.Cell(x, y).lineId, expected.Cell(x, y).lineId) << x << "," << y;
    EXPECT_EQ(game()->board.moves, expected.moves);
    EXPECT_EQ(game()->phase, GAME_IDLE);
    EXPECT_EQ(g_Hint, 9);
}

// Whatever colour the hint picks, the lines that are right stay as they are,
// every other line goes, and the picked colour lies on its solution's cells.
// Over several random sequences it picks each colour that was not right.
TEST_F(HintTest, RightLinesStayAndStrayLinesGo) {
    const std::vector<std::string> solution = Board5x5().rows;  // a letter per cell: its colour's solution
    std::set<char> picked;
    for (unsigned seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        Open(0, 1, 1);
        Stroke({{0, 0}, {4, 0}});                          // A as designed
        Stroke({{0, 1}, {3, 1}});                          // B unfinished
        Stroke({{0, 2}, {1, 2}, {1, 3}, {4, 3}, {4, 2}});  // C joined through D's cells
        Frames(GROW_FRAMES);
        const _CELLDATA a3 = game()->board.Cell(3, 0);
        const int movesBefore = game()->board.moves;
        g_Hint = 1;
        std::srand(seed);
        PressHint();
        EXPECT_EQ(g_Hint, 0);
        const std::vector<std::string> after = Lines();
        char traced = 0;
        for (const std::string& row : after)
            for (char c : row)
                if (c != '.' && c != 'A') traced = c;
        ASSERT_NE(traced, 0) << "nothing traced";
        picked.insert(traced);
        int cells = 0;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) {
                const char colour = static_cast<char>(std::toupper(static_cast<unsigned char>(solution[y][x])));
                cells += colour == traced;
                const char want = colour == 'A' || colour == traced ? colour : '.';
                EXPECT_EQ(after[y][x], want) << "cell " << x << "," << y << " with " << traced << " traced";
            }
        EXPECT_EQ(std::memcmp(&game()->board.Cell(3, 0), &a3, sizeof a3), 0) << "A is not touched, not even regrown";
        EXPECT_EQ(game()->phase, GAME_IDLE);
        EXPECT_EQ(game()->board.moves, movesBefore + cells - 1) << "each traced cell after the first counts once";
    }
    EXPECT_EQ(picked, (std::set<char>{'B', 'C', 'D'}));
}

}  // namespace
