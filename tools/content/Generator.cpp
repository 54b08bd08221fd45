#include "Generator.h"

#include <algorithm>
#include <vector>

#include "Rng.h"

namespace content {

namespace {

const int kMinLine = 3;  // a line of two adjacent endpoints is no puzzle
const long kGradeNodes = 1 << 14;
// Deepest channel between the arms of a U-turn that a board may show.
const int kMaxChannel = 2;

// Lines under construction: the cells of each line in order.
class Layout {
public:
    explicit Layout(int side) : w_(side), h_(side), n_(side * side) {
        lines_.resize(n_);
        for (int i = 0; i < n_; ++i) {
            owner_[i] = i;
            lines_[i].assign(1, i);
        }
        live_ = n_;
    }

    int Lines() const { return live_; }
    int Cells() const { return n_; }
    int Owner(int c) const { return owner_[c]; }
    const std::vector<int>& Line(int id) const { return lines_[id]; }

    int Neighbours(int c, int out[4]) const {
        int x = c % w_, y = c / w_, k = 0;
        if (y > 0) out[k++] = c - w_;
        if (x + 1 < w_) out[k++] = c + 1;
        if (y + 1 < h_) out[k++] = c + w_;
        if (x > 0) out[k++] = c - 1;
        return k;
    }

    bool IsEnd(int c) const {
        const std::vector<int>& l = lines_[owner_[c]];
        return l.front() == c || l.back() == c;
    }

    // Joining line ends a and b (neighbours, different lines) keeps every
    // line from touching itself only if they are the lines' one contact.
    bool CanJoin(int a, int b) const {
        int p = owner_[a], q = owner_[b];
        if (p == q || !IsEnd(a) || !IsEnd(b)) return false;
        const std::vector<int>& small = lines_[p].size() <= lines_[q].size() ? lines_[p] : lines_[q];
        int other = &small == &lines_[p] ? q : p;
        int nb[4];
        for (int c : small) {
            int k = Neighbours(c, nb);
            for (int j = 0; j < k; ++j) {
                if (owner_[nb[j]] != other) continue;
                bool isJoin = (c == a && nb[j] == b) || (c == b && nb[j] == a);
                if (!isJoin) return false;
            }
        }
        return true;
    }

    void Join(int a, int b) {
        int p = owner_[a], q = owner_[b];
        std::vector<int>& lp = lines_[p];
        std::vector<int>& lq = lines_[q];
        if (lp.back() != a) std::reverse(lp.begin(), lp.end());
        if (lq.front() != b) std::reverse(lq.begin(), lq.end());
        for (int c : lq) owner_[c] = p;
        lp.insert(lp.end(), lq.begin(), lq.end());
        lq.clear();
        --live_;
    }

    // Splits line id after its index-th cell into two lines; the cells after
    // the cut form the new one.
    void Split(int id, int index) {
        int fresh = 0;
        while (!lines_[fresh].empty()) ++fresh;
        std::vector<int>& l = lines_[id];
        lines_[fresh].assign(l.begin() + index + 1, l.end());
        l.resize(index + 1);
        for (int c : lines_[fresh]) owner_[c] = fresh;
        ++live_;
    }

    // Cuts the line through u (not one of its ends) so that u ends the piece
    // kept on the given side, and joins that piece to the line end s. Only
    // when the joined line does not touch itself and the cut-off piece keeps
    // at least `rest` cells.
    bool CanSplitJoin(int s, int u, bool front, size_t rest) const {
        int id = owner_[u], p = owner_[s];
        if (p == id || !IsEnd(s) || IsEnd(u)) return false;
        int at = Position(u), size = static_cast<int>(lines_[id].size());
        if (static_cast<size_t>(front ? size - at - 1 : at) < rest) return false;
        int nb[4];
        for (int c : lines_[p]) {
            int k = Neighbours(c, nb);
            for (int j = 0; j < k; ++j) {
                int v = nb[j];
                if (owner_[v] != id || (c == s && v == u)) continue;
                int idx = Position(v);
                if (front ? idx <= at : idx >= at) return false;
            }
        }
        return true;
    }

    void SplitJoin(int s, int u, bool front) {
        int id = owner_[u], at = Position(u);
        Split(id, front ? at : at - 1);
        Join(s, u);
    }

    int Position(int c) const {
        const std::vector<int>& l = lines_[owner_[c]];
        return static_cast<int>(std::find(l.begin(), l.end(), c) - l.begin());
    }

    // Moves end cell x of its line onto the end s of another line.
    bool CanMoveEnd(int x, int s) const {
        int r = owner_[x], p = owner_[s];
        if (r == p || !IsEnd(x) || !IsEnd(s) || lines_[r].size() <= static_cast<size_t>(kMinLine)) return false;
        int nb[4];
        int k = Neighbours(x, nb);
        for (int j = 0; j < k; ++j) {
            if (owner_[nb[j]] == p && nb[j] != s) return false;
        }
        return true;
    }

    void MoveEnd(int x, int s) {
        std::vector<int>& lr = lines_[owner_[x]];
        if (lr.back() == x) {
            lr.pop_back();
        } else {
            lr.erase(lr.begin());
        }
        std::vector<int>& lp = lines_[owner_[s]];
        if (lp.back() != s) std::reverse(lp.begin(), lp.end());
        lp.push_back(x);
        owner_[x] = owner_[s];
    }

    // The board of this layout: colours numbered by first endpoint, row-major.
    void ToBoard(Puzzle* puzzle, Solution* solution) const {
        *puzzle = Puzzle();
        *solution = Solution();
        puzzle->width = w_;
        puzzle->height = h_;
        int colourOf[kMaxCells];
        for (int i = 0; i < n_; ++i) colourOf[i] = 0;
        int next = 0;
        for (int i = 0; i < n_; ++i) {
            if (IsEnd(i) && colourOf[owner_[i]] == 0) colourOf[owner_[i]] = ++next;
        }
        puzzle->colours = next;
        for (const std::vector<int>& l : lines_) {
            if (l.empty()) continue;
            int k = colourOf[owner_[l[0]]];
            puzzle->endpoint[l.front()] = puzzle->endpoint[l.back()] = static_cast<uint8_t>(k);
            for (size_t j = 0; j < l.size(); ++j) {
                solution->colour[l[j]] = static_cast<uint8_t>(k);
                if (j + 1 < l.size()) {
                    int a = l[j], b = l[j + 1];
                    uint8_t da = b == a - w_ ? kUp : b == a + 1 ? kRight : b == a + w_ ? kDown : kLeft;
                    uint8_t db = da == kUp ? kDown : da == kDown ? kUp : da == kRight ? kLeft : kRight;
                    solution->links[a] |= da;
                    solution->links[b] |= db;
                }
            }
        }
    }

    size_t ShortestLength() const {
        size_t best = n_;
        for (const std::vector<int>& l : lines_) {
            if (!l.empty()) best = std::min(best, l.size());
        }
        return best;
    }

private:
    int w_, h_, n_;
    int owner_[kMaxCells];
    std::vector<std::vector<int>> lines_;
    int live_ = 0;
};

struct Join {
    int a, b;
};

void CollectJoins(const Layout& layout, std::vector<Join>* joins) {
    joins->clear();
    int nb[4];
    for (int c = 0; c < layout.Cells(); ++c) {
        if (!layout.IsEnd(c)) continue;
        int k = layout.Neighbours(c, nb);
        for (int j = 0; j < k; ++j) {
            if (nb[j] > c && layout.CanJoin(c, nb[j])) joins->push_back(Join{c, nb[j]});
        }
    }
}

// A change of the layout that keeps the number of lines: a line end takes
// the end cell of a neighbouring line, or cuts a neighbouring line and joins
// one of its pieces.
struct Rewire {
    int s, u;
    int kind;  // 0 move end u onto s, 1 split-join keeping the front, 2 the back
};

void CollectRewires(const Layout& layout, size_t rest, std::vector<Rewire>* out, int onlyLine) {
    out->clear();
    int nb[4];
    for (int s = 0; s < layout.Cells(); ++s) {
        if (!layout.IsEnd(s) || (onlyLine >= 0 && layout.Owner(s) != onlyLine)) continue;
        int k = layout.Neighbours(s, nb);
        for (int j = 0; j < k; ++j) {
            int u = nb[j];
            if (layout.CanMoveEnd(u, s) && layout.Line(layout.Owner(u)).size() > rest) out->push_back(Rewire{s, u, 0});
            if (layout.CanSplitJoin(s, u, true, rest)) out->push_back(Rewire{s, u, 1});
            if (layout.CanSplitJoin(s, u, false, rest)) out->push_back(Rewire{s, u, 2});
        }
    }
}

void Apply(Layout* layout, const Rewire& r) {
    if (r.kind == 0) {
        layout->MoveEnd(r.u, r.s);
    } else {
        layout->SplitJoin(r.s, r.u, r.kind == 1);
    }
}

// Random joins down to the wanted number of lines, mostly of the shortest
// lines so that few single cells are left stranded; when no join is left,
// rewiring moves change which ends meet.
void JoinDown(Layout* layout, int lines, Rng* rng) {
    std::vector<Join> joins, shortest;
    std::vector<Rewire> rewires;
    for (int budget = 4 * layout->Cells(); layout->Lines() > lines && budget > 0; --budget) {
        CollectJoins(*layout, &joins);
        if (joins.empty()) {
            CollectRewires(*layout, 1, &rewires, -1);
            if (rewires.empty()) return;
            Apply(layout, rewires[rng->Below(static_cast<int>(rewires.size()))]);
            continue;
        }
        const std::vector<Join>* from = &joins;
        if (rng->Chance(70)) {
            size_t best = layout->Cells() + 1;
            for (const Join& j : joins) {
                best = std::min(
                    best, std::min(layout->Line(layout->Owner(j.a)).size(), layout->Line(layout->Owner(j.b)).size()));
            }
            shortest.clear();
            for (const Join& j : joins) {
                if (layout->Line(layout->Owner(j.a)).size() == best ||
                    layout->Line(layout->Owner(j.b)).size() == best) {
                    shortest.push_back(j);
                }
            }
            from = &shortest;
        }
        const Join& pick = (*from)[rng->Below(static_cast<int>(from->size()))];
        layout->Join(pick.a, pick.b);
    }
}

// Grows every line shorter than kMinLine by joining it to a neighbour or by
// rewiring it into one; false when one cannot be grown.
bool GrowShortLines(Layout* layout, Rng* rng) {
    std::vector<Join> joins;
    std::vector<Rewire> rewires;
    for (int round = 0; round < 2 * layout->Cells(); ++round) {
        int shortLine = -1;
        for (int c = 0; c < layout->Cells() && shortLine < 0; ++c) {
            if (layout->Line(layout->Owner(c)).size() < static_cast<size_t>(kMinLine)) shortLine = layout->Owner(c);
        }
        if (shortLine < 0) return true;
        joins.clear();
        int nb[4];
        const int ends[2] = {layout->Line(shortLine).front(), layout->Line(shortLine).back()};
        for (int s : ends) {
            int k = layout->Neighbours(s, nb);
            for (int j = 0; j < k; ++j) {
                if (layout->CanJoin(s, nb[j])) joins.push_back(Join{s, nb[j]});
            }
        }
        CollectRewires(*layout, kMinLine, &rewires, shortLine);
        int options = static_cast<int>(joins.size() + rewires.size());
        if (options == 0) return false;
        int pick = rng->Below(options);
        if (pick < static_cast<int>(joins.size())) {
            layout->Join(joins[pick].a, joins[pick].b);
        } else {
            Apply(layout, rewires[pick - joins.size()]);
        }
    }
    return false;
}

// Changes the layout where a second solution differs from the designed one:
// moves a line end there onto a neighbouring end, or splits a line there
// (a new pair). False when neither is possible.
bool RepairWhereDiffers(Layout* layout, const Solution& designed, const Solution& other, bool mayAddPair, Rng* rng) {
    struct Cut {
        int line, index;
    };
    std::vector<Cut> cuts;
    std::vector<Rewire> moves;
    int nb[4];
    for (int c = 0; c < layout->Cells(); ++c) {
        if (designed.colour[c] == other.colour[c] && designed.links[c] == other.links[c]) continue;
        int id = layout->Owner(c);
        const std::vector<int>& l = layout->Line(id);
        int at = layout->Position(c);
        for (int index : {at - 1, at}) {
            if (index + 1 >= kMinLine && static_cast<int>(l.size()) - index - 1 >= kMinLine) {
                cuts.push_back(Cut{id, index});
            }
        }
        int k = layout->Neighbours(c, nb);
        for (int j = 0; j < k; ++j) {
            if (layout->CanMoveEnd(c, nb[j])) moves.push_back(Rewire{nb[j], c, 0});
        }
    }
    if (!mayAddPair) cuts.clear();
    // A move keeps the board as hard as it is, so it goes first when there is one.
    if (!moves.empty() && (cuts.empty() || rng->Chance(50))) {
        Apply(layout, moves[rng->Below(static_cast<int>(moves.size()))]);
        return true;
    }
    if (cuts.empty()) return false;
    const Cut& pick = cuts[rng->Below(static_cast<int>(cuts.size()))];
    layout->Split(pick.line, pick.index);
    return true;
}

int Channel(const Layout& layout) {
    Puzzle p;
    Solution s;
    layout.ToBoard(&p, &s);
    return DeepestChannel(p, s);
}

// Joins lines while the board stays unique; when no join keeps it unique,
// rewires a little and looks again.
template <typename UniqueFn>
void Harden(Layout* layout, int pairs, int side, Rng* rng, UniqueFn unique) {
    std::vector<Join> joins;
    std::vector<Rewire> rewires;
    for (int rewiring = 0; layout->Lines() > pairs && rewiring <= 4 * side;) {
        CollectJoins(*layout, &joins);
        bool joined = false;
        while (!joins.empty() && !joined) {
            int pick = rng->Below(static_cast<int>(joins.size()));
            Layout trial = *layout;
            trial.Join(joins[pick].a, joins[pick].b);
            if (Channel(trial) <= kMaxChannel && unique(trial)) {
                *layout = trial;
                joined = true;
            } else {
                joins[pick] = joins.back();
                joins.pop_back();
            }
        }
        if (joined) continue;
        CollectRewires(*layout, kMinLine, &rewires, -1);
        for (int tries = 0; tries < 4 && !rewires.empty(); ++tries, ++rewiring) {
            Layout trial = *layout;
            Apply(&trial, rewires[rng->Below(static_cast<int>(rewires.size()))]);
            if (trial.ShortestLength() >= static_cast<size_t>(kMinLine) && Channel(trial) <= kMaxChannel &&
                unique(trial)) {
                *layout = trial;
                break;
            }
        }
        if (rewires.empty()) break;
    }
}

}  // namespace

int DeepestChannel(const Puzzle& puzzle, const Solution& solution) {
    const int w = puzzle.width, h = puzzle.height;
    auto at = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h ? -1 : solution.colour[y * w + x]; };
    int deepest = 0;
    // A channel runs along one axis: walk from each cell while the cells on
    // both sides belong to one other line and that line closes the end.
    for (int axis = 0; axis < 2; ++axis) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int inner = at(x, y);
                for (int dir = -1; dir <= 1; dir += 2) {
                    // The channel's closed end is at (x, y) - dir along the axis.
                    int ex = axis == 0 ? x : x - dir, ey = axis == 0 ? y - dir : y;
                    int outer = at(ex, ey);
                    if (outer < 0 || outer == inner) continue;
                    int depth = 0;
                    for (int cx = x, cy = y; at(cx, cy) == inner;
                         cx += axis == 1 ? dir : 0, cy += axis == 0 ? dir : 0) {
                        int a = axis == 0 ? at(cx - 1, cy) : at(cx, cy - 1);
                        int b = axis == 0 ? at(cx + 1, cy) : at(cx, cy + 1);
                        if (a != outer || b != outer) break;
                        ++depth;
                    }
                    if (depth > deepest) deepest = depth;
                }
            }
        }
    }
    return deepest;
}

bool MakeRandomBoard(int side, int lines, uint64_t seed, Puzzle* puzzle, Solution* solution) {
    if (side < 2 || side > kMaxSide) return false;
    Rng rng(seed);
    for (int attempt = 0; attempt < 100; ++attempt) {
        Layout layout(side);
        JoinDown(&layout, lines, &rng);
        if (!GrowShortLines(&layout, &rng) || layout.Lines() > kMaxColours) continue;
        layout.ToBoard(puzzle, solution);
        return true;
    }
    return false;
}

int GradeBoard(Solver* solver, const Puzzle& puzzle) {
    SolveStats stats;
    if (solver->Count(puzzle, 2, nullptr, 0, &stats, false, kGradeNodes) < 0) stats.nodes = kGradeNodes;
    int grade = 0;
    for (long v = stats.nodes; v > 1; v >>= 1) grade += 4;
    // Longer lines on average make a board harder at the same search effort.
    if (puzzle.colours > 0) grade += 3 * puzzle.Cells() / puzzle.colours;
    return grade + puzzle.width * 2;
}

bool Generator::Unique(const Puzzle& puzzle, long budget, bool pastBudget, GeneratedBoard* tally) {
    const int count = solver_.Count(puzzle, 2, nullptr, 0, nullptr, true, budget);
    if (count >= 0) return count == 1;
    if (!pastBudget) {
        ++tally->overBudget;
        return false;
    }
    ++tally->provedPastBudget;
    // A longer search answers most of these; SAT the rest. One SAT setting
    // in this thread: the build already runs a board per core, and a
    // portfolio's threads on top of that took four times as long.
    SolveRequest request;
    request.limit = 2;
    request.keep = 0;
    request.rule = solver_.rule;
    request.portfolio.assign(1, kPortfolio[0]);
    return exact_.Count(puzzle, request, nullptr) == 1;
}

bool Generator::Generate(const GenerateRequest& request, GeneratedBoard* out) {
    const int side = request.side;
    if (side < 2 || side > kMaxSide || request.maxPairs < 1) return false;
    Rng rng(request.seed);
    std::vector<Solution> found;
    for (int attempt = 0; attempt < 200; ++attempt) {
        Layout layout(side);
        // Start with a few more lines than wanted: such boards are nearly
        // always unique or easily repaired, and the joins below harden them.
        JoinDown(&layout, std::min(request.maxPairs, request.pairs + 3), &rng);
        if (!GrowShortLines(&layout, &rng) || layout.Lines() > request.maxPairs) continue;
        Puzzle puzzle;
        Solution designed;
        bool unique = false;
        for (int repair = 0; repair < 3 * side; ++repair) {
            layout.ToBoard(&puzzle, &designed);
            int count = solver_.Count(puzzle, 2, &found, 2, nullptr, true, request.maxProofNodes);
            if (count == 1) {
                unique = true;
                break;
            }
            if (count < 0) break;
            const Solution& other = found[0].SameAs(designed, layout.Cells()) ? found[1] : found[0];
            if (!RepairWhereDiffers(&layout, designed, other, layout.Lines() < request.maxPairs, &rng)) break;
        }
        if (!unique || Channel(layout) > kMaxChannel) continue;
        *out = GeneratedBoard();
        auto provedBy = [&](bool pastBudget) {
            return [&, pastBudget](const Layout& trial) {
                Puzzle p;
                Solution s;
                trial.ToBoard(&p, &s);
                return Unique(p, request.maxProofNodes, pastBudget, out);
            };
        };
        Harden(&layout, request.pairs, side, &rng, provedBy(false));
        // The first round alone decides every board it brings to the wanted
        // count, so those stay as they were made before the second existed.
        if (request.provePastBudget && layout.Lines() > request.pairs) {
            Harden(&layout, request.pairs, side, &rng, provedBy(true));
        }
        layout.ToBoard(&out->puzzle, &out->solution);
        out->pairs = layout.Lines();
        out->grade = GradeBoard(&solver_, out->puzzle);
        return true;
    }
    return false;
}

}  // namespace content
