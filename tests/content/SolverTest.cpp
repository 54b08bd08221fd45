// The solver against the brute-force counter, and its text form.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Board.h"
#include "Generator.h"
#include "Rng.h"
#include "Solver.h"
#include "content/BruteForce.h"
#include "support/Program.h"

namespace {

using content::Puzzle;
using content::Solution;

// Counts agree exactly, up to the limit, on thousands of small boards:
// random endpoints (mostly unsolvable or with many solutions) and boards
// drawn from random lines (solvable, often more than once).
TEST(Solver, CountsAgreeWithBruteForce) {
    content::Solver solver;
    contenttest::BruteForce brute;
    content::Rng rng(12345);
    const long kLimit = 40;
    int solvable = 0, several = 0;
    for (int trial = 0; trial < 4000; ++trial) {
        Puzzle p;
        Solution designed;
        if (trial % 2 == 0) {
            p.width = 4 + rng.Below(3);
            p.height = 4 + rng.Below(3);
            int cells[content::kMaxCells];
            for (int i = 0; i < p.Cells(); ++i) cells[i] = i;
            for (int i = p.Cells() - 1; i > 0; --i) std::swap(cells[i], cells[rng.Below(i + 1)]);
            p.colours = 2 + rng.Below(p.Cells() / 5);
            for (int k = 0; k < p.colours; ++k) p.endpoint[cells[2 * k]] = p.endpoint[cells[2 * k + 1]] = k + 1;
        } else {
            int side = 4 + rng.Below(3);
            ASSERT_TRUE(content::MakeRandomBoard(side, 2 + rng.Below(side), rng.Next(), &p, &designed));
        }
        // Half the boards with the whole-board exploration at every step,
        // so that its deductions are checked deep in the search too.
        solver.reachEvery = trial % 4 < 2 ? 1 : 0;
        std::vector<Solution> found;
        int fast = solver.Count(p, kLimit, &found, 1, nullptr);
        long slow = brute.Count(p, kLimit);
        ASSERT_EQ(fast, slow) << content::FormatBoardText(p);
        if (fast > 0) {
            std::string why;
            EXPECT_TRUE(content::IsValidSolution(p, found[0], &why)) << why << "\n" << content::FormatBoardText(p);
        }
        solvable += fast > 0;
        several += fast > 1;
    }
    // The mix must exercise both sides of the uniqueness question.
    EXPECT_GT(solvable, 1500);
    EXPECT_GT(several, 500);
}

TEST(Solver, NodeBudgetGivesUpInsteadOfGuessing) {
    // An open 16 x 16 board with two pairs has a vast number of fillings.
    Puzzle p;
    std::string error;
    std::string text = "16 16\nA..............B\n";
    for (int i = 0; i < 14; ++i) text += "................\n";
    text += "B..............A\n";
    ASSERT_TRUE(content::ParseBoardText(text, &p, &error)) << error;
    content::Solver solver;
    EXPECT_EQ(solver.Count(p, 1000000, nullptr, 0, nullptr, true, 500), -1);
}

TEST(Solver, SmallCasesByHand) {
    struct Case {
        const char* text;
        int count;
    } cases[] = {
        {"3 1\nA.A\n", 1},
        {"2 2\nAB\nAB\n", 1},
        {"2 2\nAA\n..\n", 1},  // round the two free cells
        {"3 2\nA.A\nB.B\n", 1},
        {"3 3\nA..\n...\n..A\n", 2},  // a snake by rows or by columns
        {"2 2\nA.\n.A\n", 0},         // four cells cannot join two cells of one checker colour
        {"3 3\nA.B\n...\nB.A\n", 0},  // the lines would have to cross
        {"1 1\n.\n", 0},
    };
    content::Solver solver;
    for (const Case& c : cases) {
        Puzzle p;
        std::string error;
        ASSERT_TRUE(content::ParseBoardText(c.text, &p, &error)) << c.text << error;
        EXPECT_EQ(solver.Count(p, 100, nullptr, 0, nullptr), c.count) << c.text;
    }
}

TEST(BoardText, RefusesMalformedBoards) {
    const char* bad[] = {
        "",                // no size
        "17 2\n",          // too wide
        "2 2\nA.\n",       // a row missing
        "2 2\nA.\n.A.\n",  // a row too long
        "2 2\nA#\n.A\n",   // not a letter or digit
        "3 1\nAAA\n",      // a colour three times
        "3 1\nA..\n",      // a colour once
    };
    for (const char* text : bad) {
        Puzzle p;
        std::string error;
        EXPECT_FALSE(content::ParseBoardText(text, &p, &error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

std::string RunTool(const std::string& args, const std::string& input) {
    std::string path = std::string(LOOMTRAIL_BINARY_DIR) + "/content-solve-input.txt";
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(input.data(), 1, input.size(), f);
    std::fclose(f);
    std::string command = Launcher() + LOOMTRAIL_CONTENT_TOOL + " solve " + args + " " + path + " 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    std::string text;
    char buf[256];
    while (out && std::fgets(buf, sizeof(buf), out)) text += buf;
    if (out) pclose(out);
    std::remove(path.c_str());
    return text;
}

TEST(SolveCommand, PrintsASolutionAndCounts) {
    EXPECT_EQ(RunTool("", "2 2\nAB\nAB\n"), "AB\nAB\n");
    EXPECT_EQ(RunTool("", "3 2\nA.A\nB.B\n"), "AAA\nBBB\n");
    EXPECT_EQ(RunTool("", "2 2\nA.\n.A\n"), "no solution\n");
    EXPECT_EQ(RunTool("", "3 1\nA..\n"), "");  // not a board: only the error, on stderr
    EXPECT_EQ(RunTool("--count 10", "3 3\nA..\n...\n..A\n"), "2\n");
    EXPECT_EQ(RunTool("--count 1", "3 3\nA..\n...\n..A\n"), "1\n");
    EXPECT_EQ(RunTool("--count 10 --deep", "3 3\nA..\n...\n..A\n"), "2\n");
}

}  // namespace
