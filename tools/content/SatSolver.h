// Exact solver through a SAT encoding (CaDiCaL): one variable per edge, and
// per cell one per colour (or the bits of its colour's number). Each cell
// keeps its degree (1 at an endpoint, 2 elsewhere), an edge joins cells of
// one colour, and an endpoint has its own colour. Those rules still allow
// closed loops apart from the lines, so each model is checked and every loop
// in it is forbidden by a clause before the next call; every solution found
// is forbidden the same way when counting. Slower to start than the search
// in Solver.h, but it has no blind spot on open boards, where learned
// clauses beat a search tree.
#pragma once

#include <atomic>
#include <utility>
#include <vector>

#include "Board.h"

namespace content {

struct SatStats {
    int calls = 0;        // solver calls, one per model plus the last
    int loopClauses = 0;  // loops forbidden after being found in a model
    long learned = 0;     // clauses learned from conflicts: the solver's effort, machine-independent
};

// How one solver instance runs; two instances set up differently make a
// portfolio (BoardSolver), since the time on one hard board differs by
// several times between settings.
struct SatOptions {
    const char* configuration = nullptr;      // CaDiCaL's "sat", "unsat" or null for its default
    bool parityCuts = false;                  // on-edges across each straight cut, mod 2, as exclusive-or chains
    int seed = 0;                             // 0: CaDiCaL's own order
    const std::atomic<bool>* stop = nullptr;  // ends the call (answer -1) once set
    // Further CaDiCaL options by name, set after the configuration.
    std::vector<std::pair<const char*, int>> tuning;
    // Each cell's colour as the bits of its number rather than one variable
    // per colour: fewer, weaker clauses, which on open boards find some
    // winding solutions sooner and refute boards more slowly.
    bool binaryColours = false;
    // 0: the colours as numbered; else they are renumbered by a shuffle from
    // this seed. The time to find a winding solution swings several-fold with
    // the numbering, so members in other numberings cut the slow tail.
    int colourOrder = 0;
    // One-hot colours only: for each pair whose line, with a short straight
    // run from each end out to the rim, walls the board in two, the lines
    // with an end on each side must pass through those runs. Boards that
    // crowd lines through a narrow gap are refuted far sooner.
    bool walls = false;
};

class SatSolver {
public:
    // Counts solutions up to limit (>= 1) under the line rule; the first
    // min(limit, keep) go to found (may be null). -1 when the deadline
    // (seconds from now, 0: none) passes first.
    int Count(const Puzzle& puzzle, int limit, std::vector<Solution>* found, size_t keep, LineRule rule,
              double maxSeconds, SatStats* stats = nullptr, const SatOptions& options = SatOptions());
};

}  // namespace content
