// Exact solver for endpoint-pair boards: finds and counts the ways to join
// every pair so that every cell is covered (lines may touch themselves).
//
// Each edge between neighbouring cells is on, off or open. Propagation keeps
// every cell at its degree (1 for an endpoint, 2 otherwise), gives every
// chain of on-edges one set of possible colours and refuses loops. After it,
// a cheap whole-board check splits the cells a line can pass through into
// regions: each unjoined pair needs a region both its ends touch, and each
// region needs such a pair. On request a deeper exploration per pair also
// finds the cells and edges that every route of the pair must use. Search
// picks a line end with the fewest choices and tries each.
#pragma once

#include <cstdint>
#include <vector>

#include "Board.h"

namespace content {

struct SolveStats {
    long nodes = 0;  // search states visited
};

class Solver {
public:
    Solver();
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    // Counts covering solutions, stopping at limit (limit >= 1). The first
    // min(limit, keep) solutions found are stored in found (may be null).
    // With reach off only the degree, colour and loop rules run (used to
    // grade boards as a person would find them). Returns -1 when the search
    // would visit more than maxNodes states (0: no bound).
    int Count(const Puzzle& puzzle, int limit, std::vector<Solution>* found, size_t keep, SolveStats* stats,
              bool reach = true, long maxNodes = 0);

    // One solution, or false when there is none.
    bool Solve(const Puzzle& puzzle, Solution* out, SolveStats* stats);

    // The whole-board exploration runs at search depths divisible by this
    // (0: never). It prunes hard but costs some twenty times a plain search
    // step, which the boards we make do not repay; very open boards do.
    int reachEvery = 0;

    // Solutions where a line runs alongside itself count only under
    // kMayTouch; under kNoTouch the search finds and skips them.
    LineRule rule = LineRule::kMayTouch;

    // Count gives up (-1) once this many seconds have passed (0: no bound).
    double maxSeconds = 0;

    struct Impl;

private:
    Impl* impl_;
};

}  // namespace content
