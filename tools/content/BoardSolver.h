// The solver for any board: two quick proofs that a board has no solution
// (the balance of dark and light checker cells, and pairs crossed on the
// rim), then the search of Solver.h on a small budget, which answers the
// boards we make and most others at once, and past that budget the SAT
// encoding of SatSolver.h, which has no blind spot. Both are exact, so the
// answer does not depend on which one gave it.
#pragma once

#include <vector>

#include "Board.h"
#include "SatSolver.h"
#include "Solver.h"

namespace content {

enum class SolveMethod { kAuto, kSearch, kSat };

struct SolveRequest {
    int limit = 1;    // count solutions up to this
    size_t keep = 1;  // keep the first so many
    LineRule rule = LineRule::kMayTouch;
    double maxSeconds = 0;  // 0: no bound
    SolveMethod method = SolveMethod::kAuto;
    long searchNodes = 2000;  // kAuto: the search's budget before SAT takes over (2,000 measured
                              // faster than 5,000 or 20,000 on long winding lines)
    // SAT instances run side by side, one thread each; the first answer
    // stands (all are exact). Empty: kPortfolio.
    std::vector<SatOptions> portfolio;
};

// The SAT settings run side by side by default.
extern const std::vector<SatOptions> kPortfolio;

struct SolveReport {
    const char* by = "";  // "rule", "search" or "sat"
    long searchNodes = 0;
    SatStats sat;
};

// True when the board has no solution by the checker balance: a line joining
// two cells of one checker colour covers one cell more of that colour than
// of the other, one joining both colours the same number of each.
bool FailsCheckerBalance(const Puzzle& puzzle);

// True when two pairs whose four ends lie on the rim of the board alternate
// round it: their lines would have to cross.
bool CrossesOnRim(const Puzzle& puzzle);

class BoardSolver {
public:
    // The number of solutions up to request.limit, -1 when the time ran out.
    int Count(const Puzzle& puzzle, const SolveRequest& request, std::vector<Solution>* found,
              SolveReport* report = nullptr);

    Solver& search() { return search_; }

private:
    Solver search_;
};

}  // namespace content
