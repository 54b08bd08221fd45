/*
 * Builds random endpoint-pair boards, from ones with a known covering solution to ones that cannot
 * have any. A random path through every cell is cut into pieces whose ends become the pairs, so
 * the path itself solves the board; some kinds then move or swap endpoints, and others drop pairs
 * on free cells with no path behind them. One generator seeded from seed and kind drives the
 * choices, so the order of its draws decides the board.
 */
#include "TrialBoards.h"

#include <algorithm>
#include <utility>

#include "Rng.h"

namespace content {

namespace {

// Cuts the path into `lines` pieces of at least two cells, at random.
Puzzle CutPath(int side, const std::vector<int>& path, int lines, Rng* rng) {
    const int n = static_cast<int>(path.size());
    lines = std::max(1, std::min({lines, n / 2, kMaxColours}));
    std::vector<int> cuts;  // index of each piece's first cell after the first
    while (static_cast<int>(cuts.size()) < lines - 1) {
        // Cuts fall in 2..n - 2, leaving two cells for the first and last piece. Each one bars at
        // most three positions, so a line count well below n / 3 always finds room.
        int at = 2 + rng->Below(n - 3);
        bool ok = true;
        for (int c : cuts) ok = ok && std::abs(c - at) >= 2;
        if (ok) cuts.push_back(at);
    }
    std::sort(cuts.begin(), cuts.end());
    Puzzle p;
    p.width = p.height = side;
    p.colours = lines;
    int start = 0;
    for (int k = 0; k < lines; ++k) {
        int end = k + 1 < lines ? cuts[k] : n;  // one past the piece
        p.endpoint[path[start]] = p.endpoint[path[end - 1]] = static_cast<uint8_t>(k + 1);
        start = end;
    }
    return p;
}

// Numbers its pairs on from the colours already present and stops early once fewer than two cells
// are free.
void Scatter(Puzzle* p, int pairs, Rng* rng) {
    std::vector<int> free;
    for (int i = 0; i < p->Cells(); ++i) {
        if (!p->endpoint[i]) free.push_back(i);
    }
    for (int k = 0; k < pairs && free.size() >= 2; ++k) {
        for (int e = 0; e < 2; ++e) {
            int pick = rng->Below(static_cast<int>(free.size()));
            p->endpoint[free[pick]] = static_cast<uint8_t>(p->colours + 1);
            free[pick] = free.back();
            free.pop_back();
        }
        ++p->colours;
    }
}

// Rim cells in order round the board.
std::vector<int> Rim(int side) {
    // Each stretch skips corners already listed: side 3 gives 0, 1, 2, 5, 8, 7, 6, 3.
    std::vector<int> rim;
    for (int x = 0; x < side; ++x) rim.push_back(x);
    for (int y = 1; y < side; ++y) rim.push_back(y * side + side - 1);
    for (int x = side - 2; x >= 0; --x) rim.push_back((side - 1) * side + x);
    for (int y = side - 2; y > 0; --y) rim.push_back(y * side);
    return rim;
}

}  // namespace

const char* TrialKindName(TrialKind kind) {
    switch (kind) {
        case TrialKind::kCovering: return "covering";
        case TrialKind::kWinding: return "winding";
        case TrialKind::kOpen: return "open";
        case TrialKind::kParity: return "parity";
        case TrialKind::kCrossed: return "crossed";
        case TrialKind::kScatter: return "scatter";
    }
    return "?";
}

std::vector<int> RandomCoveringPath(int side, uint64_t seed) {
    Rng rng(seed);
    std::vector<int> path;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) path.push_back(y * side + (y % 2 ? side - 1 - x : x));
    }
    const int n = side * side;
    std::vector<int> at(n);
    // Backbite: the head steps to a neighbour further along the path and
    // the stretch before it turns round.
    for (int move = 0; move < 20 * n; ++move) {
        // Turning the path round at random lets both ends move.
        if (rng.Chance(50)) std::reverse(path.begin(), path.end());
        for (int i = 0; i < n; ++i) at[path[i]] = i;
        const int head = path[0], x = head % side, y = head / side;
        const int dx[4] = {0, 1, 0, -1}, dy[4] = {-1, 0, 1, 0};
        int d = rng.Below(4), nx = x + dx[d], ny = y + dy[d];
        if (nx < 0 || ny < 0 || nx >= side || ny >= side) continue;
        int j = at[ny * side + nx];
        // The old head lands at j - 1, beside its neighbour at j, so the path stays unbroken: on
        // side 2, 0 1 3 2 with a step down has j = 3 and becomes 3 1 0 2.
        if (j >= 2) std::reverse(path.begin(), path.begin() + j);
    }
    return path;
}

Puzzle MakeTrialBoard(TrialKind kind, int side, uint64_t seed) {
    Rng rng(seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(kind));
    const int n = side * side;
    // Drawn even for kinds that ignore the path; skipping it there would shift their later draws.
    std::vector<int> path = RandomCoveringPath(side, rng.Next());
    Puzzle p;
    p.width = p.height = side;
    switch (kind) {
        case TrialKind::kCovering: p = CutPath(side, path, std::max(2, n / (5 + rng.Below(4))), &rng); break;
        case TrialKind::kWinding: p = CutPath(side, path, 2 + rng.Below(std::max(1, side / 3)), &rng); break;
        case TrialKind::kOpen: Scatter(&p, 1 + rng.Below(4), &rng); break;
        case TrialKind::kParity: {
            p = CutPath(side, path, 1 + rng.Below(std::max(1, side / 3)), &rng);
            // Moving one endpoint to a free cell of the other checker colour
            // breaks the balance of dark and light cells that lines need.
            std::vector<int> to;
            int from = -1;
            for (int i = 0; i < n; ++i) {
                if (p.endpoint[i] && from < 0) from = i;
            }
            for (int i = 0; i < n; ++i) {
                if (!p.endpoint[i] && (i / side + i % side) % 2 != (from / side + from % side) % 2) to.push_back(i);
            }
            // On side 3 a single line must cover five cells of one checker colour and four of the
            // other; with one end moved it would cover equal numbers.
            if (!to.empty()) std::swap(p.endpoint[from], p.endpoint[to[rng.Below(static_cast<int>(to.size()))]]);
            break;
        }
        case TrialKind::kCrossed:
            if (rng.Chance(50)) {
                p = CutPath(side, path, std::max(2, n / (6 + rng.Below(6))), &rng);
                // Swap one end of two lines.
                int a = -1, b = -1;
                // The a < 0 test comes first so that -1 never indexes endpoint. If the tries run
                // out, the board stays as cut.
                for (int tries = 0; tries < 100 && (a < 0 || p.endpoint[a] == p.endpoint[b]); ++tries) {
                    a = rng.Below(n);
                    b = rng.Below(n);
                    if (!p.endpoint[a] || !p.endpoint[b]) a = -1;
                }
                if (a >= 0) std::swap(p.endpoint[a], p.endpoint[b]);
            } else {
                std::vector<int> rim = Rim(side);
                const int r = static_cast<int>(rim.size());
                int at[4] = {rng.Below(r), 0, 0, 0};
                // The spots keep their order round the rim: side 5 has r = 16, putting them 4 to
                // 6, 8 to 10 and 12 to 14 steps past the first. The two colours therefore
                // alternate, and their lines would have to cross.
                for (int i = 1; i < 4; ++i) at[i] = (at[0] + i * r / 4 + rng.Below(std::max(1, r / 4 - 1))) % r;
                p.colours = 2;
                p.endpoint[rim[at[0]]] = p.endpoint[rim[at[2]]] = 1;
                p.endpoint[rim[at[1]]] = p.endpoint[rim[at[3]]] = 2;
                Scatter(&p, rng.Below(3), &rng);
            }
            break;
        case TrialKind::kScatter: Scatter(&p, 2 + rng.Below(side), &rng); break;
    }
    return p;
}

}  // namespace content
