// A counter of covering solutions that shares nothing with the solver: it
// draws each colour's line cell by cell from its first endpoint, in colour
// order, and counts the fillings that reach every partner and cover the
// board. Its only shortcut is that a line's head must still be able to
// reach its partner through empty cells. Under the no-touch rule a filling
// counts only when every cell has no more neighbours of its colour than
// its line needs.
#pragma once

#include "Board.h"

namespace contenttest {

class BruteForce {
public:
    long Count(const content::Puzzle& puzzle, long limit, content::LineRule rule = content::LineRule::kMayTouch);

private:
    bool CanReach(int from, int to) const;
    bool Touches() const;
    void Extend(int colour, int head);
    int Neighbours(int c, int out[4]) const;

    const content::Puzzle* p_ = nullptr;
    int w_ = 0, h_ = 0, n_ = 0;
    int grid_[content::kMaxCells] = {};
    int first_[content::kMaxColours + 1] = {}, second_[content::kMaxColours + 1] = {};
    long count_ = 0, limit_ = 0;
    content::LineRule rule_ = content::LineRule::kMayTouch;
};

}  // namespace contenttest
