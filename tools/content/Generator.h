// Makes boards with exactly one covering solution.
//
// A random set of lines is grown by joining neighbouring line ends (never so
// that a line touches itself sideways); the solver then looks for a second
// solution, and where one exists the board is repaired where the two differ
// (a line end moves, or a line is split into two pairs there). Finally lines are joined one pair at a time, as
// long as the board stays unique, until the wanted number of pairs is
// reached: fewer, longer lines make a harder board. Our search proves
// uniqueness on a small budget; where that budget runs out, the SAT solver
// answers the same question exactly (unless the request turns that off), so
// more joins are kept.
#pragma once

#include <cstdint>

#include "Board.h"
#include "BoardSolver.h"
#include "Solver.h"

namespace content {

struct GenerateRequest {
    int side = 5;
    int pairs = 4;  // wanted; the result may have more
    int maxPairs = kMaxBoardColours;
    long maxProofNodes = 200;  // boards that need more search are refused
    // When the joins proved within the budget leave more pairs than wanted,
    // a second round of joins has the SAT solver decide past the budget.
    bool provePastBudget = true;
    uint64_t seed = 1;
};

struct GeneratedBoard {
    Puzzle puzzle;      // colours numbered 1..n in row-major order of first endpoints
    Solution solution;  // the designed solution, the only one
    int pairs = 0;
    int grade = 0;  // larger is harder
    // Joins and rewires of the first round refused only because the proof
    // ran past the budget, and trials of the second round the SAT solver decided.
    int overBudget = 0;
    int provedPastBudget = 0;
};

class Generator {
public:
    bool Generate(const GenerateRequest& request, GeneratedBoard* out);

private:
    bool Unique(const Puzzle& puzzle, long budget, bool pastBudget, GeneratedBoard* tally);

    Solver solver_;
    BoardSolver exact_;

public:
    Solver& solver() { return solver_; }
};

// A board made of random lines (about the given number, each at least three
// cells, none touching itself), without any check of uniqueness: the raw
// material of the generator, and test boards with several solutions.
bool MakeRandomBoard(int side, int lines, uint64_t seed, Puzzle* puzzle, Solution* solution);

// How deep the deepest channel is that one line runs into between the two
// arms of another line's U-turn (0 when there is none). Deep channels are
// the parallel U-turns that make a board look drawn by a machine.
int DeepestChannel(const Puzzle& puzzle, const Solution& solution);

// Grade of a unique board: the search effort of the solver with its plain
// rules only, on a log scale, plus the mean line length and the size.
int GradeBoard(Solver* solver, const Puzzle& puzzle);

}  // namespace content
