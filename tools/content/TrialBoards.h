// Boards unlike the generator's, for trying the solver on what a board from
// outside may look like. Lines come from one random path through every cell
// (reshaped by random end moves), cut into pieces, so they wind and run
// alongside themselves, unlike the generator's grown and joined lines.
#pragma once

#include <cstdint>
#include <vector>

#include "Board.h"

namespace content {

enum class TrialKind {
    kCovering,  // many lines that cover the board: solvable
    kWinding,   // a few long winding lines: solvable
    kOpen,      // a few pairs on an empty board
    kParity,    // a winding board with one endpoint moved to the other checker colour: unsolvable
    kCrossed,   // pairs crossed: two endpoints swapped on a covering board, or two pairs round the rim
    kScatter,   // pairs at random cells
};
constexpr int kTrialKinds = 6;
const char* TrialKindName(TrialKind kind);

// One board of the kind, side x side, from the seed.
Puzzle MakeTrialBoard(TrialKind kind, int side, uint64_t seed);

// A path through every cell of a side x side board, as cell numbers.
std::vector<int> RandomCoveringPath(int side, uint64_t seed);

}  // namespace content
