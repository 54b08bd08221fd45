// Which of the game's 17 line colours each line of a board is drawn in.
#pragma once

#include "Board.h"

namespace content {

// Fills lineColour[1..puzzle.colours] with distinct colour numbers 1..17 so
// that lines that run side by side get colours far apart; false when the
// board has more lines than there are colours.
bool ChooseLineColours(const Puzzle& puzzle, const Solution& solution, int* lineColour);

}  // namespace content
