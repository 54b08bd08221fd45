// The board rules on boards written as text, with no engine: strokes as
// touch, drag and lift steps, what each reports, the hint with a scripted
// random source, and the star rating against par.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/Board.h"

namespace {

using Rows = std::vector<std::string>;

// 'A'..'Q' an endpoint of colour 1..17, 'a'..'q' a plain cell of that colour
// in the designed solution, '.' a cell of code 0.
Board Make(const Rows& rows) {
    const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
    std::vector<int16_t> codes;
    for (const std::string& row : rows)
        for (char c : row)
            codes.push_back(static_cast<int16_t>(c >= 'A' && c <= 'Q'   ? (c - 'A' + 1) * PUZZLE_ENDPOINT_CODE
                                                 : c >= 'a' && c <= 'q' ? c - 'a' + 1
                                                                        : 0));
    Board b;
    b.Load(w, h, codes.data());
    return b;
}

// The lines as text: '.' empty, 'A' for colour 1's line and so on.
Rows Lines(const Board& b) {
    Rows out;
    for (int y = 0; y < b.height; ++y) {
        std::string row;
        for (int x = 0; x < b.width; ++x) {
            const int id = b.Cell(x, y).lineId;
            row += id > 1 ? static_cast<char>('A' + id - 2) : '.';
        }
        out.push_back(row);
    }
    return out;
}

// Steps: "t c r" finger down on a cell, "d c r" drag onto a cell, "u" the
// finger up: the line let go and the board checked. The events of every step are summed.
BoardEvents Play(Board* b, const std::string& steps) {
    std::istringstream in(steps);
    BoardEvents all;
    for (std::string op; in >> op;) {
        int c = 0, r = 0;
        if (op != "u") in >> c >> r;
        if (op == "t") all.Add(b->Touch(c, r));
        else if (op == "d") all.Add(b->Drag(c, r));
        else {
            b->Release();
            b->Lift();
            all.Add(b->Check(false));
        }
    }
    return all;
}

const Rows kOpen = {"A...B", ".....", ".....", ".....", "A...B"};

struct StrokeCase {
    const char* name;
    Rows board;
    const char* steps;
    Rows lines;
    unsigned events;  // exactly these bits
    int grown;
    int moves;
};

TEST(BoardStrokes, Table) {
    // One case to a line, as a table.
    // clang-format off
    const StrokeCase cases[] = {
        {"a run from the endpoint", kOpen, "t 0 0 d 3 0",
         {"AAAA.", ".....", ".....", ".....", "....."}, BOARD_LINE_GREW, 4, 0},
        {"a turn off the head's row and column is ignored", kOpen, "t 0 0 d 2 0 d 3 2",
         {"AAA..", ".....", ".....", ".....", "....."}, BOARD_LINE_GREW, 3, 0},
        {"runs turn at the head", kOpen, "t 0 0 d 2 0 d 2 2 u",
         {"AAA..", "..A..", "..A..", ".....", "....."}, BOARD_LINE_GREW | BOARD_CHECKED, 5, 4},
        {"dragging back cuts at the first own cell, then shortens", kOpen, "t 0 0 d 3 0 d 1 0 d 1 0 u",
         {"AA...", ".....", ".....", ".....", "....."}, BOARD_LINE_GREW | BOARD_CHECKED, 6, 1},
        {"each drag back takes one cell, down to the endpoint alone", kOpen, "t 0 0 d 3 0 d 0 0 d 0 0 d 0 0",
         {"A....", ".....", ".....", ".....", "....."}, BOARD_LINE_GREW, 7, 0},
        {"another line is cut before the crossed cell", kOpen, "t 0 0 d 0 2 d 3 2 u t 4 4 d 4 3 d 2 3 d 2 1 d 2 1 u",
         {"A....", "A.B..", "AAB..", "..BBB", "....B"}, BOARD_LINE_GREW | BOARD_CHECKED, 12, 5 + 3},  // B gains 5, A loses 2
        {"a middle cell picks its line up there", kOpen, "t 0 0 d 3 0 d 3 2 u t 2 0 d 2 1 u",
         {"AAA..", "..A..", ".....", ".....", "....."}, BOARD_LINE_GREW | BOARD_CHECKED, 8, 5 + 1},
        {"an endpoint starts its line anew", kOpen, "t 0 0 d 3 0 u t 0 0",
         {"A....", ".....", ".....", ".....", "....."}, BOARD_LINE_GREW | BOARD_CHECKED, 5, 3},
        {"another colour's endpoint stops the run in front of it", {"A.B..", ".....", "....B", ".....", "A...."},
         "t 0 0 d 2 0 d 4 0", {"AA...", ".....", ".....", ".....", "....."}, BOARD_LINE_GREW, 2, 0},
        {"a run ends on the partner, whatever lies further", {".A...", ".....", ".....", ".....", ".A..."},
         "t 1 4 d 0 4 d 0 0 d 4 0", {"AA...", "A....", "A....", "A....", "AA..."},
         BOARD_LINE_GREW | BOARD_LINE_CLOSED, 7, 0},
        {"a closed line holds cells off it", kOpen, "t 0 0 d 0 4 d 1 4",
         {"A....", "A....", "A....", "A....", "A...."}, BOARD_LINE_GREW | BOARD_LINE_CLOSED | BOARD_HELD_CLOSED, 5, 0},
        {"a closed line goes on from a cell of its own", kOpen, "t 0 0 d 0 4 d 0 2 d 0 2 d 2 2",
         {"A....", "A....", "AAA..", ".....", "....."}, BOARD_LINE_GREW | BOARD_LINE_CLOSED, 9, 0},
        {"an empty plain cell starts nothing", kOpen, "t 2 2 d 2 4 u",
         {".....", ".....", ".....", ".....", "....."}, BOARD_CHECKED, 0, 0},
    };
    // clang-format on
    for (const StrokeCase& c : cases) {
        Board b = Make(c.board);
        const BoardEvents ev = Play(&b, c.steps);
        EXPECT_EQ(Lines(b), c.lines) << c.name;
        EXPECT_EQ(ev.what, c.events) << c.name;
        EXPECT_EQ(ev.grown, c.grown) << c.name;
        EXPECT_EQ(b.moves, c.moves) << c.name;
    }
}

// Every cell of a line links to its neighbours both ways, from the endpoint on.
TEST(BoardStrokes, ChainsLinkBothWays) {
    Board b = Make(kOpen);
    Play(&b, "t 0 0 d 3 0 d 3 2 d 1 2");
    const std::vector<CellPos> want = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}, {1, 2}};
    CellPos prev = {-1, -1};
    for (const CellPos& p : want) {
        const _CELLDATA& c = b.Cell(p.x, p.y);
        EXPECT_EQ(c.prevX, prev.x) << p.x << "," << p.y;
        EXPECT_EQ(c.prevY, prev.y) << p.x << "," << p.y;
        prev = p;
    }
    EXPECT_EQ(b.Cell(1, 2).nextX, -1);
    EXPECT_EQ(b.headX, 1);
    EXPECT_EQ(b.headY, 2);
}

TEST(BoardClear, JoinedWhenEveryEndpointHasALine) {
    struct Case {
        const char* steps;
        bool joined, cleared;
    } cases[] = {
        {"t 0 0 d 0 4 u", false, false},
        {"t 0 0 d 0 4 u t 4 0 d 4 4 u", true, true},  // the middle cells may stay empty
        {"t 0 0 d 0 4 u t 4 0 d 4 2 u", false, false},
        {"t 0 0 d 0 4 u t 4 0 d 4 4", true, false},  // reported when the stroke ends
    };
    for (const Case& c : cases) {
        Board b = Make(kOpen);
        const BoardEvents ev = Play(&b, c.steps);
        EXPECT_EQ(ev.Has(BOARD_CLEARED), c.cleared) << c.steps;
        EXPECT_EQ(b.Joined(), c.joined) << c.steps;
    }
    Board none;
    none.Load(0, 0, nullptr);
    EXPECT_FALSE(none.Check(false).Has(BOARD_CLEARED)) << "no board, nothing to clear";
}

TEST(BoardClear, TheSweepWalksEachLineEveryOtherTick) {
    Board b = Make({"A..A", "B..B"});
    Play(&b, "t 0 0 d 3 0 u t 0 1 d 3 1 u");
    b.StartSweep();
    std::vector<SweepStep> steps;
    for (int i = 0; i < 10 && (steps.empty() || steps.back() != SWEEP_DONE); ++i) steps.push_back(b.StepSweep());
    // Four cells a line: four steps on even ticks, one more finds no cursor left.
    const std::vector<SweepStep> want = {SWEEP_MOVED,     SWEEP_IDLE_TICK, SWEEP_MOVED,
                                         SWEEP_IDLE_TICK, SWEEP_MOVED,     SWEEP_IDLE_TICK,
                                         SWEEP_MOVED,     SWEEP_IDLE_TICK, SWEEP_DONE};
    EXPECT_EQ(steps, want);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(b.Cell(x, 1).growState, GROW_SWEPT);
}

// A scripted random source: each call returns the next value.
int g_Next[4];
int g_Calls;
int Scripted() { return g_Next[g_Calls++]; }

const Rows k5x5 = {"AaaaA", "BbbbB", "CcccC", "Ddddd", "Ddddd"};  // par 21

TEST(BoardHint, StrayLinesGoAndThePickedColourIsTraced) {
    // A is right, B unfinished, C strays through D's cells: the candidates are B, C, D.
    const char* played = "t 0 0 d 4 0 u t 0 1 d 3 1 u t 0 2 d 1 2 d 1 3 d 4 3 d 4 2 u";
    struct Case {
        int random;
        Rows lines;
        int tracedMoves;
    } cases[] = {
        {0, {"AAAAA", "BBBBB", ".....", ".....", "....."}, 4},
        {4, {"AAAAA", ".....", "CCCCC", ".....", "....."}, 4},  // taken modulo the candidates
        {2, {"AAAAA", ".....", ".....", "DDDDD", "DDDDD"}, 9},
    };
    for (const Case& c : cases) {
        Board b = Make(k5x5);
        Play(&b, played);
        for (int i = 0; i < GROW_FRAMES; ++i) b.Settle();
        const _CELLDATA a3 = b.Cell(3, 0);
        const int before = b.moves;
        g_Next[0] = c.random;
        g_Calls = 0;
        const BoardEvents ev = b.Hint(Scripted);
        EXPECT_EQ(g_Calls, 1);
        EXPECT_EQ(Lines(b), c.lines) << c.random;
        EXPECT_EQ(ev.what, BOARD_LINE_GREW | BOARD_HINT_TRACED) << c.random;
        EXPECT_EQ(ev.grown, c.tracedMoves + 1) << c.random;
        EXPECT_EQ(b.moves, before + c.tracedMoves) << c.random;
        EXPECT_EQ(b.Cell(3, 0).growState, a3.growState) << "the right line is not regrown";
    }
}

TEST(BoardHint, TheLastColourCompletesTheBoard) {
    Board b = Make(k5x5);
    Play(&b, "t 0 0 d 4 0 u t 0 1 d 4 1 u t 0 2 d 4 2 u");
    for (int i = 0; i < GROW_FRAMES; ++i) b.Settle();
    g_Next[0] = 7;
    g_Calls = 0;
    const BoardEvents ev = b.Hint(Scripted);
    EXPECT_EQ(Lines(b), (Rows{"AAAAA", "BBBBB", "CCCCC", "DDDDD", "DDDDD"}));
    const unsigned all = BOARD_HINT_TRACED | BOARD_CHECKED | BOARD_CLEARED;
    EXPECT_EQ(ev.what & all, all);
    EXPECT_EQ(b.moves, 21) << "the traced cells count once";
    EXPECT_EQ(b.Stars(), 3);
}

TEST(BoardHint, NothingWhileALineGrows) {
    Board b = Make(k5x5);
    Play(&b, "t 0 1 d 2 1 u");
    const Rows before = Lines(b);
    g_Calls = 0;
    const BoardEvents ev = b.Hint(Scripted);
    EXPECT_EQ(ev.what, 0u);
    EXPECT_EQ(g_Calls, 0);
    EXPECT_EQ(Lines(b), before);
    for (int i = 0; i < GROW_FRAMES - 1; ++i) b.Settle();
    EXPECT_TRUE(b.Growing());
    b.Settle();
    EXPECT_FALSE(b.Growing());
}

TEST(BoardStars, AgainstPar) {
    Board b = Make(k5x5);  // 25 cells, 4 pairs: par 21, half 10
    struct Case {
        int moves, stars, gauge;
    } cases[] = {{0, 3, 0}, {21, 3, 118}, {22, 2, 124}, {31, 2, 175}, {32, 1, 181}, {41, 1, 232}, {60, 1, 339}};
    for (const Case& c : cases) {
        b.moves = c.moves;
        EXPECT_EQ(b.Stars(), c.stars) << c.moves;
        EXPECT_EQ(b.GaugeFill(), c.gauge) << c.moves;  // par + 2 x half fills the 232-pixel bar
    }
}

TEST(BoardLoad, OutOfRangeSizesGiveNoBoard) {
    const int16_t codes[BOARD_CELLS + 20] = {PUZZLE_ENDPOINT_CODE};
    const struct {
        int w, h;
        const int16_t* codes;
        bool loaded;
    } cases[] = {{12, 12, codes, true}, {13, 1, codes, false}, {1, 13, codes, false},
                 {0, 5, codes, false},  {5, -1, codes, false}, {5, 5, nullptr, false}};
    for (const auto& c : cases) {
        Board b;
        b.Load(c.w, c.h, c.codes);
        EXPECT_EQ(b.width, c.loaded ? c.w : 0) << c.w << "x" << c.h;
        EXPECT_EQ(b.endpointCount, c.loaded ? 1 : 0) << c.w << "x" << c.h;
        EXPECT_TRUE(b.Touch(0, 0).what == 0 || c.loaded);
    }
}

}  // namespace
