// The solver against the brute-force counter, and its text form.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "Board.h"
#include "BoardSolver.h"
#include "Generator.h"
#include "Rng.h"
#include "SatSolver.h"
#include "Solver.h"
#include "TrialBoards.h"
#include "content/BruteForce.h"
#include "support/Program.h"

namespace {

using content::LineRule;
using content::Puzzle;
using content::Solution;

// Counts agree exactly, up to the limit, on thousands of small boards:
// random endpoints (mostly unsolvable or with many solutions) and boards
// drawn from random lines (solvable, often more than once). Every back end
// under both line rules, against the brute-force counter under the same rule.
TEST(Solver, CountsAgreeWithBruteForce) {
    content::Solver solver;
    content::SatSolver sat;
    content::BoardSolver any;
    contenttest::BruteForce brute;
    content::Rng rng(12345);
    const long kLimit = 40;
    int solvable = 0, several = 0, touchOnly = 0;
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
        const std::string board = content::FormatBoardText(p);
        long counts[2] = {};
        for (LineRule rule : {LineRule::kMayTouch, LineRule::kNoTouch}) {
            const bool mayTouch = rule == LineRule::kMayTouch;
            const long slow = brute.Count(p, kLimit, rule);
            counts[mayTouch ? 0 : 1] = slow;
            // Half the boards with the whole-board exploration at every
            // step, so that its deductions are checked deep in the search too.
            solver.reachEvery = trial % 4 < 2 ? 1 : 0;
            solver.rule = rule;
            std::vector<Solution> found;
            ASSERT_EQ(solver.Count(p, kLimit, &found, 2, nullptr), slow) << board << mayTouch;
            // Every setting of the SAT instances: each adds clauses (walls in
            // two slots, one of them renumbered) or changes the order (the
            // colours renumbered too), none may change a count or the colours
            // of a solution.
            const content::SatOptions settings[] = {
                {},
                {"unsat", true, 0, nullptr, {}, false, 0, true},
                {"unsat", false, 0, nullptr, {{"target", 2}}, true, 1 + trial, false},
                {"sat",
                 true,
                 1 + trial,
                 nullptr,
                 {{"restartint", 50}},
                 trial % 8 == 3,
                 trial % 8 == 7 ? 0 : 2 + trial,
                 trial % 8 != 3}};
            std::vector<Solution> satFound;
            ASSERT_EQ(sat.Count(p, kLimit, &satFound, kLimit, rule, 0, nullptr, settings[trial % 4]), slow)
                << board << mayTouch << trial % 4;
            content::SolveRequest request;
            request.limit = kLimit;
            request.rule = rule;
            request.searchNodes = trial % 3;  // search alone, or SAT after a step or two
            request.method = trial % 3 ? content::SolveMethod::kAuto : content::SolveMethod::kSearch;
            std::vector<Solution> anyFound;
            ASSERT_EQ(any.Count(p, request, &anyFound), slow) << board << mayTouch;
            // The quick refutations never refuse a solvable board.
            EXPECT_TRUE(slow == 0 || !(content::FailsCheckerBalance(p) || content::CrossesOnRim(p))) << board;
            std::vector<Solution> all = found;
            all.insert(all.end(), satFound.begin(), satFound.end());
            all.insert(all.end(), anyFound.begin(), anyFound.end());
            for (const Solution& s : all) {
                std::string why;
                EXPECT_TRUE(content::IsValidSolution(p, s, &why)) << why << "\n" << board;
                EXPECT_TRUE(mayTouch || !content::TouchesItself(p, s)) << board;
            }
            // SAT's solutions are all different.
            for (size_t a = 0; a < satFound.size(); ++a) {
                for (size_t b = a + 1; b < satFound.size(); ++b) {
                    EXPECT_FALSE(satFound[a].SameAs(satFound[b], p.Cells())) << board;
                }
            }
        }
        solvable += counts[0] > 0;
        several += counts[0] > 1;
        touchOnly += counts[0] > counts[1];
    }
    // The mix must exercise both sides of the uniqueness question and the
    // difference between the rules.
    EXPECT_GT(solvable, 1500);
    EXPECT_GT(several, 500);
    EXPECT_GT(touchOnly, 200);
}

// The quick refutations on boards made to fail them and on near misses.
TEST(Solver, QuickRefutations) {
    struct Case {
        const char* text;
        bool balance, rim;
    } cases[] = {
        {"2 2\nA.\n.A\n", true, false},  // both ends dark: one dark cell too many
        {"4 4\nA...\n....\n....\n...A\n", true, false},
        {"4 4\nA..A\n....\n....\n....\n", false, false},
        {"3 3\nA.B\n...\nB.A\n", true, true},  // corners crossed, and four dark ends
        {"4 4\nA.B.\n....\n....\nB.A.\n", false, true},
        {"4 4\nABB.\n....\n....\nA...\n", false, false},  // nested round the rim
        {"4 4\nA...\n.B..\n....\nB.A.\n", false, false},  // B's one end is inside
        {"5 5\nAB...\n.....\n..C..\n.....\nBCA..\n", false, true},
    };
    for (const Case& c : cases) {
        Puzzle p;
        std::string error;
        ASSERT_TRUE(content::ParseBoardText(c.text, &p, &error)) << c.text << error;
        EXPECT_EQ(content::FailsCheckerBalance(p), c.balance) << c.text;
        EXPECT_EQ(content::CrossesOnRim(p), c.rim) << c.text;
    }
    // Every parity trap of the trial set fails the balance.
    for (int side = 5; side <= 16; ++side) {
        for (int seed = 0; seed < 5; ++seed) {
            EXPECT_TRUE(content::FailsCheckerBalance(content::MakeTrialBoard(content::TrialKind::kParity, side, seed)));
        }
    }
}

// Boards unlike ours and too big for the brute-force counter: the search
// and SAT agree on the number of solutions up to 3.
TEST(Solver, SearchAndSatAgreeOnTrialBoards) {
    content::Solver solver;
    content::SatSolver sat;
    int answered = 0;
    for (int side = 6; side <= 8; ++side) {
        for (int kind = 0; kind < content::kTrialKinds; ++kind) {
            for (int seed = 0; seed < 4; ++seed) {
                Puzzle p = content::MakeTrialBoard(static_cast<content::TrialKind>(kind), side, seed);
                solver.maxSeconds = 0.5;
                int a = solver.Count(p, 3, nullptr, 0, nullptr);
                int b = sat.Count(p, 3, nullptr, 0, LineRule::kMayTouch, 0.5);
                if (a < 0 || b < 0) continue;
                EXPECT_EQ(a, b) << content::FormatBoardText(p);
                ++answered;
            }
        }
    }
    EXPECT_GT(answered, 60);
}

// A portfolio stops its other instances through the flag: one that is set
// already gives up at once rather than answering.
TEST(Solver, SatStopsWhenTheFlagIsSet) {
    Puzzle p;
    std::string error;
    ASSERT_TRUE(content::ParseBoardText("6 6\nA....A\n......\n......\n......\n......\n......\n", &p, &error)) << error;
    std::atomic<bool> stop{true};
    content::SatOptions options;
    options.stop = &stop;
    content::SatSolver sat;
    EXPECT_EQ(sat.Count(p, 2, nullptr, 0, LineRule::kMayTouch, 0, nullptr, options), -1);
    stop = false;
    EXPECT_EQ(sat.Count(p, 2, nullptr, 0, LineRule::kMayTouch, 0, nullptr, options), 2);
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
    for (const char* method : {"auto", "search", "sat"}) {
        const std::string m = std::string("--method ") + method;
        EXPECT_EQ(RunTool(m, "3 2\nA.A\nB.B\n"), "AAA\nBBB\n") << method;
        EXPECT_EQ(RunTool(m + " --count 10", "3 3\nA..\n...\n..A\n"), "2\n") << method;
        // The line rule: both snakes run alongside themselves.
        EXPECT_EQ(RunTool(m + " --count 10 --no-touch", "3 3\nA..\n...\n..A\n"), "0\n") << method;
        EXPECT_EQ(RunTool(m + " --count 10 --no-touch", "4 1\nA..A\n"), "1\n") << method;
    }
    EXPECT_EQ(RunTool("--method guess", "3 1\nA.A\n"), "");
    EXPECT_EQ(RunTool("--max-seconds 0", "3 1\nA.A\n"), "");
}

// Past the time budget the answer is "unknown", from either back end: an
// open 16 x 16 board with two pairs has far more fillings than can be counted.
TEST(SolveCommand, TimeBudgetAnswersUnknown) {
    std::string open = "16 16\nA..............B\n";
    for (int i = 0; i < 14; ++i) open += "................\n";
    open += "..............AB\n";
    for (const char* method : {"auto", "search", "sat"}) {
        const std::string m = std::string("--method ") + method;
        EXPECT_EQ(RunTool(m + " --count 1000000000 --max-seconds 0.3", open), "unknown\n") << method;
        EXPECT_EQ(RunTool(m + " --max-seconds 5", "3 2\nA.A\nB.B\n"), "AAA\nBBB\n") << method;
    }
}

}  // namespace
