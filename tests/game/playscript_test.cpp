// The touch-script maker: a board's designed solution played through the
// frame's real touch routing clears the board at par.
#include "TouchScript.h"
#include "data/Progress.h"
#include "engine/Director.h"
#include "game_fixture.h"
#include "main/Script.h"

namespace {

class PlayScriptTest : public GameTest {
protected:
    // Runs the script's touches as a platform would deliver them, frame by frame.
    void Play(const std::string& text, long lastFrame) {
        std::vector<ScriptEvent> events;
        std::string error;
        ASSERT_TRUE(ParseScript(text, &events, &error)) << error;
        size_t next = 0;
        for (long frame = 0; frame <= lastFrame; ++frame) {
            for (; next < events.size() && events[next].frame == frame; ++next) {
                const ScriptEvent& e = events[next];
                const engine::TouchPhase phase = e.kind == ScriptEvent::kDown   ? engine::TouchPhase::kBegan
                                                 : e.kind == ScriptEvent::kMove ? engine::TouchPhase::kMoved
                                                                                : engine::TouchPhase::kEnded;
                engine::Director::Get()->HandleTouches(phase, {engine::Touch{e.id, e.x, 1138.0f - e.y}});
            }
            Frame();
        }
        EXPECT_EQ(next, events.size());
    }
};

BoardSpec Snake12() {
    // One line winding over four rows, then four lines of two rows each.
    BoardSpec b{{"Aaaaaaaaaaaa", "aaaaaaaaaaaa", "aaaaaaaaaaaa", "Aaaaaaaaaaaa"}, {}};
    for (char c = 'B'; c <= 'E'; ++c)
        b.rows.insert(b.rows.end(), 2, std::string(1, c) + std::string(11, c - 'A' + 'a'));
    return b;
}

TEST_F(PlayScriptTest, TheDesignedSolutionClearsAtPar) {
    const struct {
        BoardSpec board;
        int sub;
        int par;
    } cases[] = {{Board5x5(), 1, 21}, {Snake12(), 2, 144 - 5}};
    for (const auto& c : cases) {
        WritePuzzle(0, 1, c.sub, c.board);
        WriteMap(0, 1, MapSpec{5, {{1, 2}}});
        Open(0, 1, c.sub);
        std::string script, error;
        long end = 0;
        ASSERT_TRUE(MakeTouchScript(game()->puzzle, TouchScriptOptions{}, &script, &end, &error)) << error;
        Play(script, end);
        EXPECT_EQ(game()->board.moves, c.par) << c.sub;
        EXPECT_EQ(game()->phase, GAME_CLEARING) << c.sub;
        for (int y = 0; y < game()->board.height; ++y)
            for (int x = 0; x < game()->board.width; ++x)
                EXPECT_EQ(game()->board.Cell(x, y).lineId, game()->board.SolutionColor(x, y) + 1);
        PlayOutClear();
        EXPECT_EQ(GetClearRecord(0, 1)[c.sub], 5);
    }
}

TEST_F(PlayScriptTest, BoardsThatCannotBePlayedAreRefused) {
    const std::vector<std::string> bad[] = {
        {"Aaaa", "aaaa", "aaaa", "aaaA"},               // width 4 has no touch layout
        {"AbbbA", "BbbbB", "CcccC", "ccccc", "ccccc"},  // A is walled off by B's cells
        {"AaaaA", "aaAaa", "BbbbB", "CcccC", "DdddD"},  // three endpoints of A
    };
    for (const auto& rows : bad) {
        WritePuzzle(0, 1, 3, BoardSpec{rows, {}});
        _PUZZLEDATA p = {};
        CPuzzleDataCtrl data;
        ASSERT_TRUE(data.LoadPuzzleData(&p, "data/easy/1_3.plz"));
        std::string script, error;
        long end = 0;
        EXPECT_FALSE(MakeTouchScript(p, TouchScriptOptions{}, &script, &end, &error)) << rows[0];
        EXPECT_FALSE(error.empty());
        data.FreePuzzleData(&p);
    }
}

}  // namespace
