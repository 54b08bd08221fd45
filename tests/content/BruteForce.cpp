/*
 * Counts solutions by depth-first search on one shared grid. Count loads the endpoints and resets
 * the counters, then Extend grows one line at a time, marking each cell it enters and clearing it
 * on the way back. CanReach prunes heads cut off from their partner, and Touches judges only
 * completed fillings.
 */
#include "BruteForce.h"

namespace contenttest {

int BruteForce::Neighbours(int c, int out[4]) const {
    int x = c % w_, y = c / w_, k = 0;
    if (y > 0) out[k++] = c - w_;
    if (x + 1 < w_) out[k++] = c + 1;
    if (y + 1 < h_) out[k++] = c + w_;
    if (x > 0) out[k++] = c - 1;
    return k;
}

bool BruteForce::CanReach(int from, int to) const {
    bool seen[content::kMaxCells] = {};
    int stack[content::kMaxCells], top = 0, nb[4];
    stack[top++] = from;
    seen[from] = true;
    while (top > 0) {
        int u = stack[--top];
        int k = Neighbours(u, nb);
        for (int j = 0; j < k; ++j) {
            int v = nb[j];
            // The partner's cell is already occupied on the grid, so it must be recognised before
            // the next test skips it.
            if (v == to) return true;
            if (seen[v] || grid_[v]) continue;
            seen[v] = true;
            stack[top++] = v;
        }
    }
    return false;
}

bool BruteForce::Touches() const {
    int nb[4];
    for (int i = 0; i < n_; ++i) {
        int k = Neighbours(i, nb), same = 0;
        for (int j = 0; j < k; ++j) same += grid_[nb[j]] == grid_[i];
        // A line passes through an inner cell with two neighbours of its colour and ends with one;
        // a surplus means sideways contact.
        if (same != (p_->endpoint[i] ? 1 : 2)) return true;
    }
    return false;
}

void BruteForce::Extend(int colour, int head) {
    // Reaching the limit unwinds the search, so a result equal to it means at least that many.
    if (count_ >= limit_ || !CanReach(head, second_[colour])) return;
    int nb[4];
    int k = Neighbours(head, nb);
    for (int j = 0; j < k; ++j) {
        int v = nb[j];
        if (v == second_[colour]) {
            if (colour < p_->colours) {
                Extend(colour + 1, first_[colour + 1]);
            } else {
                bool full = true;
                for (int i = 0; i < n_ && full; ++i) full = grid_[i] != 0;
                if (full && (rule_ == content::LineRule::kMayTouch || !Touches())) ++count_;
            }
            continue;
        }
        if (grid_[v]) continue;
        grid_[v] = colour;
        Extend(colour, v);
        grid_[v] = 0;
    }
}

long BruteForce::Count(const content::Puzzle& puzzle, long limit, content::LineRule rule) {
    rule_ = rule;
    p_ = &puzzle;
    w_ = puzzle.width;
    h_ = puzzle.height;
    n_ = w_ * h_;
    count_ = 0;
    limit_ = limit;
    // Expects two endpoints per colour; the one met first in row order starts the line.
    int seen[content::kMaxColours + 1] = {};
    for (int i = 0; i < n_; ++i) {
        int k = puzzle.endpoint[i];
        grid_[i] = k;
        if (!k) continue;
        (seen[k]++ == 0 ? first_[k] : second_[k]) = i;
    }
    if (puzzle.colours < 1) return 0;
    Extend(1, first_[1]);
    return count_;
}

}  // namespace contenttest
