#include "SatSolver.h"

#include <cadical.hpp>

#include <algorithm>
#include <chrono>
#include <utility>

#include "Rng.h"

namespace content {

namespace {

using Clock = std::chrono::steady_clock;

// Loops round rectangles up to this many cells a side are ruled out before
// the first call; 3 measured fastest on long winding lines (2 and 4 slower).
constexpr int kEagerLoopSide = 3;

class Deadline : public CaDiCaL::Terminator {
public:
    Deadline(double seconds, const std::atomic<bool>* stop)
        : active_(seconds > 0),
          stop_(stop),
          end_(Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds))) {}
    bool terminate() override {
        return (stop_ && stop_->load(std::memory_order_relaxed)) || (active_ && Clock::now() >= end_);
    }

private:
    bool active_;
    const std::atomic<bool>* stop_;
    Clock::time_point end_;
};

// Counts the clauses learned, one per conflict, without taking their literals.
class LearnCounter : public CaDiCaL::Learner {
public:
    explicit LearnCounter(long* count) : count_(count) {}
    bool learning(int) override {
        ++*count_;
        return false;
    }
    void learn(int) override {}

private:
    long* count_;
};

// The board as a graph, and the variable numbers of its encoding.
struct Encoding {
    int w = 0, h = 0, cells = 0, colours = 0, edges = 0;
    int colourVars = 0;  // per cell: one per colour, or the bits of a colour's number
    std::vector<int> edgeA, edgeB;
    std::vector<std::vector<int>> cellEdges;  // edge numbers at each cell

    int EdgeVar(int e) const { return 1 + e; }
    int ColourVar(int cell, int k) const { return 1 + edges + cell * colourVars + k; }  // k from 0
    int FirstFree() const { return 1 + edges + cells * colourVars; }

    Encoding(const Puzzle& p, bool binary) : w(p.width), h(p.height), cells(p.Cells()), colours(p.colours) {
        colourVars = colours;
        if (binary) {
            colourVars = 1;
            while ((1 << colourVars) < colours) ++colourVars;
        }
        cellEdges.resize(cells);
        for (int i = 0; i < cells; ++i) {
            if (i % w + 1 < w) Link(i, i + 1);
            if (i + w < cells) Link(i, i + w);
        }
    }
    int Between(int a, int b) const {
        for (int e : cellEdges[a]) {
            if (edgeA[e] + edgeB[e] == a + b) return e;
        }
        return -1;
    }
    void Link(int a, int b) {
        edgeA.push_back(a);
        edgeB.push_back(b);
        cellEdges[a].push_back(edges);
        cellEdges[b].push_back(edges);
        ++edges;
    }
};

void Clause(CaDiCaL::Solver& sat, std::initializer_list<int> lits) {
    for (int l : lits) sat.add(l);
    sat.add(0);
}

// Exactly `need` (1 or 2) of the given variables, by forbidding every
// subset one larger than allowed and requiring one of every subset that
// would leave too few.
void Exactly(CaDiCaL::Solver& sat, const std::vector<int>& vars, int need) {
    const int n = static_cast<int>(vars.size());
    for (int mask = 0; mask < (1 << n); ++mask) {
        int bits = __builtin_popcount(mask);
        if (bits == need + 1) {
            for (int j = 0; j < n; ++j) {
                if (mask & (1 << j)) sat.add(-vars[j]);
            }
            sat.add(0);
        }
        // At least `need`: any n - need + 1 of them hold one that is on.
        if (bits == n - need + 1) {
            for (int j = 0; j < n; ++j) {
                if (mask & (1 << j)) sat.add(vars[j]);
            }
            sat.add(0);
        }
    }
}

// One variable per cell and colour.
void OneHotColours(CaDiCaL::Solver& sat, const Encoding& enc, const Puzzle& p, LineRule rule) {
    const int C = enc.colours;
    for (int i = 0; i < enc.cells; ++i) {
        const int k = p.endpoint[i];
        if (k) {
            for (int c = 0; c < C; ++c) Clause(sat, {c == k - 1 ? enc.ColourVar(i, c) : -enc.ColourVar(i, c)});
            continue;
        }
        // At least one colour, and at most one where colours are few (on a
        // line the edge rule implies it; the clauses only help the search).
        for (int c = 0; c < C; ++c) sat.add(enc.ColourVar(i, c));
        sat.add(0);
        if (C <= 8) {
            for (int a = 0; a < C; ++a) {
                for (int b = a + 1; b < C; ++b) Clause(sat, {-enc.ColourVar(i, a), -enc.ColourVar(i, b)});
            }
        }
    }
    for (int e = 0; e < enc.edges; ++e) {
        const int a = enc.edgeA[e], b = enc.edgeB[e], v = enc.EdgeVar(e);
        for (int c = 0; c < C; ++c) {
            const int xa = enc.ColourVar(a, c), xb = enc.ColourVar(b, c);
            Clause(sat, {-v, -xa, xb});
            Clause(sat, {-v, xa, -xb});
            if (rule == LineRule::kNoTouch) Clause(sat, {v, -xa, -xb});
        }
    }
}

// The bits of each cell's colour number: an on-edge joins cells whose bits
// agree. Numbers past the last colour are left to loops, which are ruled out
// anyway. Fresh variables from *next on.
void BinaryColours(CaDiCaL::Solver& sat, const Encoding& enc, const Puzzle& p, LineRule rule, int* next) {
    const int bits = enc.colourVars;
    for (int i = 0; i < enc.cells; ++i) {
        const int k = p.endpoint[i];
        if (!k) continue;
        for (int b = 0; b < bits; ++b) Clause(sat, {((k - 1) >> b) & 1 ? enc.ColourVar(i, b) : -enc.ColourVar(i, b)});
    }
    for (int e = 0; e < enc.edges; ++e) {
        const int a = enc.edgeA[e], b = enc.edgeB[e], v = enc.EdgeVar(e);
        std::vector<int> differ;
        for (int c = 0; c < bits; ++c) {
            const int xa = enc.ColourVar(a, c), xb = enc.ColourVar(b, c);
            Clause(sat, {-v, -xa, xb});
            Clause(sat, {-v, xa, -xb});
            if (rule != LineRule::kNoTouch) continue;
            // Neighbours of one colour are joined: an off-edge has a bit that differs.
            const int d = (*next)++;
            Clause(sat, {-d, xa, xb});
            Clause(sat, {-d, -xa, -xb});
            differ.push_back(d);
        }
        if (rule != LineRule::kNoTouch) continue;
        sat.add(v);
        for (int d : differ) sat.add(d);
        sat.add(0);
    }
}

void Encode(CaDiCaL::Solver& sat, const Encoding& enc, const Puzzle& p, LineRule rule, bool binary, int* next) {
    for (int i = 0; i < enc.cells; ++i) {
        std::vector<int> vars;
        for (int e : enc.cellEdges[i]) vars.push_back(enc.EdgeVar(e));
        Exactly(sat, vars, p.endpoint[i] ? 1 : 2);
    }
    if (binary) {
        BinaryColours(sat, enc, p, rule, next);
    } else {
        OneHotColours(sat, enc, p, rule);
    }
    // The smallest loops, round the rim of each small rectangle of cells,
    // up front.
    for (int bh = 2; bh <= kEagerLoopSide; ++bh) {
        for (int bw = 2; bw <= kEagerLoopSide; ++bw) {
            for (int y = 0; y + bh <= enc.h; ++y) {
                for (int x = 0; x + bw <= enc.w; ++x) {
                    auto at = [&](int cx, int cy) { return cy * enc.w + cx; };
                    for (int cx = x; cx + 1 < x + bw; ++cx) {
                        sat.add(-enc.EdgeVar(enc.Between(at(cx, y), at(cx + 1, y))));
                        sat.add(-enc.EdgeVar(enc.Between(at(cx, y + bh - 1), at(cx + 1, y + bh - 1))));
                    }
                    for (int cy = y; cy + 1 < y + bh; ++cy) {
                        sat.add(-enc.EdgeVar(enc.Between(at(x, cy), at(x, cy + 1))));
                        sat.add(-enc.EdgeVar(enc.Between(at(x + bw - 1, cy), at(x + bw - 1, cy + 1))));
                    }
                    sat.add(0);
                }
            }
        }
    }
}

// Every line with both ends on one side of a straight cut crosses it an even
// number of times, one with an end on each side an odd number, and a loop
// an even number; so the on-edges across the cut, mod 2, equal the endpoints
// on one side, mod 2. Each cut is one exclusive-or chain with fresh
// variables from *next on.
void ParityCuts(CaDiCaL::Solver& sat, const Encoding& enc, const Puzzle& p, int* next) {
    auto chain = [&](const std::vector<int>& vars, int ends) {
        int acc = vars[0];
        for (size_t i = 1; i < vars.size(); ++i) {
            const int t = (*next)++, b = vars[i];
            Clause(sat, {-t, acc, b});
            Clause(sat, {-t, -acc, -b});
            Clause(sat, {t, -acc, b});
            Clause(sat, {t, acc, -b});
            acc = t;
        }
        Clause(sat, {ends % 2 ? acc : -acc});
    };
    for (int x = 0; x + 1 < enc.w; ++x) {
        std::vector<int> vars;
        int ends = 0;
        for (int y = 0; y < enc.h; ++y) {
            vars.push_back(enc.EdgeVar(enc.Between(y * enc.w + x, y * enc.w + x + 1)));
            for (int cx = 0; cx <= x; ++cx) ends += p.endpoint[y * enc.w + cx] != 0;
        }
        chain(vars, ends);
    }
    for (int y = 0; y + 1 < enc.h; ++y) {
        std::vector<int> vars;
        int ends = 0;
        for (int x = 0; x < enc.w; ++x) {
            vars.push_back(enc.EdgeVar(enc.Between(y * enc.w + x, (y + 1) * enc.w + x)));
            for (int cy = 0; cy <= y; ++cy) ends += p.endpoint[cy * enc.w + x] != 0;
        }
        chain(vars, ends);
    }
}

// Walls: a pair's line together with a straight run of cells from each of
// its ends out to the rim (none from an end on the rim) is a chain of cells
// from one rim cell to another, so it splits the board: off the chain, no
// cell on one rim arc between the two is joined to one on the other arc.
// Another line with its ends in two such parts must cross the chain, which
// only its runs let it do. Each wall gets a side variable per cell, equal
// across neighbours off the chain and fixed on the two arcs; a line whose
// ends differ in side holds a run cell (with no runs, it cannot differ).
// Cells of the pair's colour on loops only widen the chain, which loosens
// these clauses, so every solution still meets them. The shortest runs from
// each end, up to this many cells in all: 2 refuted the slowest board 4
// times more slowly, 5 a little more slowly.
constexpr int kWallRuns = 3;

void Walls(CaDiCaL::Solver& sat, const Encoding& enc, const Puzzle& p, int* next) {
    const int w = enc.w, h = enc.h;
    if (w < 3 || h < 3) return;
    std::vector<int> rimAt(enc.cells, -1);  // position going round the rim
    int along = 0;
    for (int x = 0; x < w; ++x) rimAt[x] = along++;
    for (int y = 1; y < h; ++y) rimAt[y * w + w - 1] = along++;
    for (int x = w - 2; x >= 0; --x) rimAt[(h - 1) * w + x] = along++;
    for (int y = h - 2; y > 0; --y) rimAt[y * w] = along++;
    std::vector<std::vector<int>> ends(p.colours + 1);
    for (int i = 0; i < enc.cells; ++i) {
        if (p.endpoint[i]) ends[p.endpoint[i]].push_back(i);
    }
    // The shortest straight runs from a cell out to the rim: none from a rim cell.
    auto runs = [&](int from) {
        std::vector<std::vector<int>> out;
        if (rimAt[from] >= 0) return std::vector<std::vector<int>>{{}};
        const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& s : steps) {
            std::vector<int> run;
            for (int x = from % w + s[0], y = from / w + s[1]; x >= 0 && x < w && y >= 0 && y < h;
                 x += s[0], y += s[1]) {
                run.push_back(y * w + x);
            }
            if (!out.empty() && run.size() < out[0].size()) out.clear();
            if (out.empty() || run.size() == out[0].size()) out.push_back(run);
        }
        return out;
    };
    std::vector<char> inRuns(enc.cells);
    for (int k = 1; k <= p.colours; ++k) {
        const int c = k - 1;
        for (const auto& first : runs(ends[k][0])) {
            for (const auto& second : runs(ends[k][1])) {
                const size_t open = first.size() + second.size();
                if (open > kWallRuns) continue;
                const int a = first.empty() ? ends[k][0] : first.back();
                const int b = second.empty() ? ends[k][1] : second.back();
                if (a == b) continue;
                const int from = std::min(rimAt[a], rimAt[b]), to = std::max(rimAt[a], rimAt[b]);
                std::fill(inRuns.begin(), inRuns.end(), 0);
                for (int i : first) inRuns[i] = 1;
                for (int i : second) inRuns[i] = 1;
                const int side = *next;
                *next += enc.cells;
                auto sideVar = [&](int i) { return side + i; };
                for (int e = 0; e < enc.edges; ++e) {
                    const int u = enc.edgeA[e], v = enc.edgeB[e];
                    if (inRuns[u] || inRuns[v]) continue;
                    const int cu = enc.ColourVar(u, c), cv = enc.ColourVar(v, c);
                    Clause(sat, {cu, cv, -sideVar(u), sideVar(v)});
                    Clause(sat, {cu, cv, sideVar(u), -sideVar(v)});
                }
                for (int i = 0; i < enc.cells; ++i) {
                    if (rimAt[i] < 0 || inRuns[i] || rimAt[i] == from || rimAt[i] == to) continue;
                    const bool between = rimAt[i] > from && rimAt[i] < to;
                    Clause(sat, {enc.ColourVar(i, c), between ? sideVar(i) : -sideVar(i)});
                }
                for (int other = 1; other <= p.colours; ++other) {
                    const int u = ends[other][0], v = ends[other][1];
                    if (other == k || inRuns[u] || inRuns[v]) continue;
                    for (int sign : {1, -1}) {
                        sat.add(sign * sideVar(u));
                        sat.add(-sign * sideVar(v));
                        for (int i : first) sat.add(enc.ColourVar(i, other - 1));
                        for (int i : second) sat.add(enc.ColourVar(i, other - 1));
                        sat.add(0);
                    }
                }
            }
        }
    }
}

}  // namespace

int SatSolver::Count(const Puzzle& given, int limit, std::vector<Solution>* found, size_t keep, LineRule rule,
                     double maxSeconds, SatStats* stats, const SatOptions& options) {
    SatStats local;
    if (!stats) stats = &local;
    if (found) found->clear();
    if (limit < 1) limit = 1;
    const int n = given.Cells();
    if (given.width < 1 || given.height < 1 || given.width > kMaxSide || given.height > kMaxSide || given.colours < 1 ||
        given.colours > kMaxColours)
        return 0;
    int ends = 0;
    for (int i = 0; i < n; ++i) {
        if (given.endpoint[i] > given.colours) return 0;
        ends += given.endpoint[i] != 0;
    }
    if (ends != 2 * given.colours) return 0;
    // Solved under the new numbering; found solutions get the given colours back.
    Puzzle renamed = given;
    uint8_t back[kMaxColours + 1];
    for (int k = 0; k <= kMaxColours; ++k) back[k] = static_cast<uint8_t>(k);
    if (options.colourOrder) {
        uint8_t to[kMaxColours + 1];
        for (int k = 0; k <= given.colours; ++k) to[k] = static_cast<uint8_t>(k);
        Rng rng(static_cast<uint64_t>(options.colourOrder));
        for (int k = given.colours; k > 1; --k) std::swap(to[k], to[1 + rng.Below(k)]);
        for (int i = 0; i < n; ++i) renamed.endpoint[i] = to[given.endpoint[i]];
        for (int k = 1; k <= given.colours; ++k) back[to[k]] = static_cast<uint8_t>(k);
    }
    const Puzzle& p = renamed;
    Encoding enc(p, options.binaryColours);
    CaDiCaL::Solver sat;
    if (options.configuration) sat.configure(options.configuration);
    sat.set("quiet", 1);
    if (options.seed) {
        sat.set("seed", options.seed);
        sat.set("shuffle", 1);
        sat.set("shufflerandom", 1);
    }
    // Many short incremental calls: simplifying between them (variable
    // elimination, probing and the like) cost more than it saved, measured
    // at about half the time on long winding lines.
    sat.set("elim", 0);
    sat.set("inprocessing", 0);
    for (const auto& option : options.tuning) sat.set(option.first, option.second);
    Deadline deadline(maxSeconds, options.stop);
    sat.connect_terminator(&deadline);
    LearnCounter learnCounter(&stats->learned);
    sat.connect_learner(&learnCounter);
    int next = enc.FirstFree();
    Encode(sat, enc, p, rule, options.binaryColours, &next);
    if (options.parityCuts) ParityCuts(sat, enc, p, &next);
    if (options.walls && !options.binaryColours) Walls(sat, enc, p, &next);

    std::vector<int> on(enc.edges), seen(n), stack;
    int count = 0;
    for (;;) {
        ++stats->calls;
        const int result = sat.solve();
        if (result == 20) break;
        if (result != 10) {
            count = -1;
            break;
        }
        for (int e = 0; e < enc.edges; ++e) on[e] = sat.val(enc.EdgeVar(e)) > 0;
        // Cells reached from the endpoints along on-edges are the lines;
        // every other cell lies on a loop.
        std::fill(seen.begin(), seen.end(), 0);
        auto flood = [&](int from, int mark, std::vector<int>* loopEdges) {
            stack.assign(1, from);
            seen[from] = mark;
            while (!stack.empty()) {
                int u = stack.back();
                stack.pop_back();
                for (int e : enc.cellEdges[u]) {
                    if (!on[e]) continue;
                    int v = enc.edgeA[e] == u ? enc.edgeB[e] : enc.edgeA[e];
                    if (loopEdges && u < v) loopEdges->push_back(e);
                    if (seen[v]) continue;
                    seen[v] = mark;
                    stack.push_back(v);
                }
            }
        };
        for (int i = 0; i < n; ++i) {
            if (p.endpoint[i] && !seen[i]) flood(i, p.endpoint[i], nullptr);
        }
        // Each loop is forbidden as it stands. And the cells on loops hold
        // no endpoint, so in a solution one of them leads out to a line: an
        // edge across their boundary is on, which rules out every way of
        // closing off those cells, not only this one.
        bool loops = false;
        std::vector<int> loopEdges;
        for (int i = 0; i < n; ++i) {
            if (seen[i]) continue;
            loopEdges.clear();
            flood(i, -1, &loopEdges);
            for (int e : loopEdges) sat.add(-enc.EdgeVar(e));
            sat.add(0);
            ++stats->loopClauses;
            loops = true;
        }
        if (loops) continue;
        ++count;
        if (found && found->size() < keep) {
            Solution s;
            for (int e = 0; e < enc.edges; ++e) {
                if (!on[e]) continue;
                const int a = enc.edgeA[e], b = enc.edgeB[e];
                const bool across = b == a + 1;
                s.links[a] |= across ? kRight : kDown;
                s.links[b] |= across ? kLeft : kUp;
            }
            for (int i = 0; i < n; ++i) s.colour[i] = back[seen[i]];
            found->push_back(s);
        }
        if (count >= limit) break;
        // Any other solution leaves out at least one of these edges, since
        // every solution has the same number of them.
        for (int e = 0; e < enc.edges; ++e) {
            if (on[e]) sat.add(-enc.EdgeVar(e));
        }
        sat.add(0);
    }
    sat.disconnect_terminator();
    sat.disconnect_learner();
    return count;
}

}  // namespace content
