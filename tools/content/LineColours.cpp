#include "LineColours.h"

#include <cstdint>

namespace content {

namespace {

// The game's line colours (entry k is colour number k), as it draws them.
const int kLineRgb[kMaxBoardColours + 1][3] = {
    {252, 14, 27},  {16, 127, 18},  {10, 37, 250},   {237, 237, 51},  {251, 127, 35}, {252, 33, 149},
    {42, 250, 46},  {3, 15, 138},   {186, 178, 110}, {163, 44, 46},   {17, 129, 126}, {126, 15, 126},
    {43, 251, 251}, {253, 40, 251}, {165, 166, 165}, {100, 100, 100}, {255, 0, 0},    {0, 100, 10},
};

// The order in which colours come into use: a board of n lines uses the
// first n, so the look-alikes (two dark greens, two pinks, two greys, blue
// and navy) meet only on the most crowded boards.
const int kPreferred[kMaxBoardColours] = {16, 2, 3, 6, 4, 12, 13, 14, 8, 9, 11, 7, 10, 5, 17, 15, 1};

int Distance(int a, int b) {
    int d = 0;
    for (int c = 0; c < 3; ++c) {
        int v = kLineRgb[a][c] - kLineRgb[b][c];
        d += v * v;
    }
    return d;
}

}  // namespace

bool ChooseLineColours(const Puzzle& puzzle, const Solution& solution, int* lineColour) {
    const int n = puzzle.colours, w = puzzle.width, cells = puzzle.Cells();
    if (n < 0 || n > kMaxBoardColours) return false;
    // How many cell sides each pair of lines shares.
    int shared[kMaxBoardColours + 1][kMaxBoardColours + 1] = {};
    int length[kMaxBoardColours + 1] = {};
    for (int i = 0; i < cells; ++i) {
        int a = solution.colour[i];
        if (a < 1 || a > n) return false;
        ++length[a];
        if (i % w + 1 < w && solution.colour[i + 1] != a) ++shared[a][solution.colour[i + 1]];
        if (i + w < cells && solution.colour[i + w] != a) ++shared[a][solution.colour[i + w]];
    }
    for (int a = 1; a <= n; ++a) {
        for (int b = a + 1; b <= n; ++b) shared[a][b] = shared[b][a] = shared[a][b] + shared[b][a];
    }
    bool used[kMaxBoardColours + 1] = {};
    for (int a = 0; a <= n; ++a) lineColour[a] = 0;
    // Longest lines choose first among the board's colours; each takes the
    // colour least like those of its neighbours, weighted by how much
    // border they share.
    for (int step = 0; step < n; ++step) {
        int line = 0;
        for (int a = 1; a <= n; ++a) {
            if (!lineColour[a] && (line == 0 || length[a] > length[line])) line = a;
        }
        std::int64_t bestScore = -1;
        int best = 0;
        for (int rank = 0; rank < n; ++rank) {
            int c = kPreferred[rank];
            if (used[c]) continue;
            std::int64_t score = std::int64_t{1} << 40;
            for (int b = 1; b <= n; ++b) {
                if (!lineColour[b] || !shared[line][b]) continue;
                std::int64_t s = static_cast<std::int64_t>(Distance(c, lineColour[b])) * 8 / (7 + shared[line][b]);
                if (s < score) score = s;
            }
            if (score > bestScore) {
                bestScore = score;
                best = c;
            }
        }
        lineColour[line] = best;
        used[best] = true;
    }
    return true;
}

}  // namespace content
