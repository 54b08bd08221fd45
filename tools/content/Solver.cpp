#include "Solver.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace content {

namespace {

constexpr int kMaxEdges = 2 * kMaxSide * (kMaxSide - 1);
constexpr int kWords = kMaxCells / 64;
enum : uint8_t { kEdgeOpen = 0, kEdgeOn = 1, kEdgeOff = 2 };

// Everything a search state changes; copied whole for each guess.
struct State {
    uint64_t dom[kMaxCells];   // possible colours; for a chain, kept at both ends
    uint16_t mate[kMaxCells];  // at a chain end: the chain's other end
    uint8_t on[kMaxCells];     // on-edges at the cell
    uint8_t open[kMaxCells];   // open edges at the cell
    uint8_t edge[kMaxEdges];
    uint64_t dirty[kWords];  // cells changed since the last reach pass
    int openEdges;
};

inline bool Single(uint64_t v) { return (v & (v - 1)) == 0; }
inline void SetBit(uint64_t* set, int i) { set[i >> 6] |= 1ull << (i & 63); }

}  // namespace

struct Solver::Impl {
    int w = 0, h = 0, cells = 0, edges = 0, colours = 0, words = 0;
    int edgeA[kMaxEdges], edgeB[kMaxEdges];
    int nbCount[kMaxCells];
    int nbCell[kMaxCells][4], nbEdge[kMaxCells][4];
    uint8_t nbDir[kMaxCells][4];
    uint8_t req[kMaxCells];
    int endA[kMaxColours], endB[kMaxColours];

    std::vector<State> pool;
    // Per search depth and colour: the cells its last exploration visited
    // and the cells a route of it may use (2 x words each).
    std::vector<uint64_t> regions;
    int queue[kMaxCells];
    bool queued[kMaxCells] = {};
    int queueLen = 0;

    // Scratch of the reach pass.
    unsigned visit[kMaxCells] = {};
    unsigned visitStamp = 0;
    uint64_t drop[kMaxCells];
    uint64_t mandatory[kMaxCells];
    int stack[kMaxCells], cursor[kMaxCells];
    int disc[kMaxCells], low[kMaxCells], parent[kMaxCells], parentEdge[kMaxCells];
    int forced[kMaxColours * kMaxCells];
    int pendingA[kMaxEdges + kMaxCells], pendingB[kMaxEdges + kMaxCells];
    int blockA[kMaxEdges + kMaxCells], blockB[kMaxEdges + kMaxCells];
    int blockFirst[kMaxCells], blockLast[kMaxCells], blockOfTree[kMaxCells];
    int component[kMaxCells];
    bool covered[kMaxCells];

    int limit = 1;
    long maxNodes = 0;
    long startNodes = 0;
    bool gaveUp = false;
    size_t keep = 0;
    int count = 0;
    bool reach = true;
    int reachEvery = 1;
    LineRule rule = LineRule::kMayTouch;
    bool timed = false;
    std::chrono::steady_clock::time_point deadline;
    std::vector<Solution>* found = nullptr;
    SolveStats* stats = nullptr;

    bool Setup(const Puzzle& p);
    void Push(int c) {
        if (!queued[c]) {
            queued[c] = true;
            queue[queueLen++] = c;
        }
    }
    void ClearQueue() {
        while (queueLen > 0) queued[queue[--queueLen]] = false;
    }
    uint64_t* Region(int depth, int colour) {
        return &regions[(static_cast<size_t>(depth) * colours + colour) * 2 * words];
    }
    void CopyState(const State& from, State* to) const;
    bool SetEdge(State& s, int e, uint8_t value);
    void SetDomain(State& s, int c, uint64_t d);
    bool ProcessCell(State& s, int c);
    bool Propagate(State& s);
    bool Explore(State& s, int k, uint64_t* region, int* forcedEdges);
    bool Reach(State& s, int depth, bool* changed);
    bool Regions(const State& s);
    bool ReachSettled(State& s, int depth);
    int ChooseCell(const State& s) const;
    void Record(const State& s);
    void Search(int depth);
};

bool Solver::Impl::Setup(const Puzzle& p) {
    if (p.width < 1 || p.height < 1 || p.width > kMaxSide || p.height > kMaxSide) return false;
    if (p.colours < 0 || p.colours > kMaxColours) return false;
    w = p.width;
    h = p.height;
    cells = w * h;
    words = (cells + 63) / 64;
    colours = p.colours;
    int seen[kMaxColours] = {};
    for (int i = 0; i < cells; ++i) {
        int k = p.endpoint[i];
        if (k > colours) return false;
        req[i] = k ? 1 : 2;
        if (!k) continue;
        if (seen[k - 1] == 0) endA[k - 1] = i;
        if (seen[k - 1] == 1) endB[k - 1] = i;
        if (++seen[k - 1] > 2) return false;
    }
    for (int k = 0; k < colours; ++k) {
        if (seen[k] != 2) return false;
    }
    edges = 0;
    for (int i = 0; i < cells; ++i) nbCount[i] = 0;
    auto link = [&](int a, uint8_t dirA, int b, uint8_t dirB) {
        edgeA[edges] = a;
        edgeB[edges] = b;
        nbCell[a][nbCount[a]] = b;
        nbEdge[a][nbCount[a]] = edges;
        nbDir[a][nbCount[a]++] = dirA;
        nbCell[b][nbCount[b]] = a;
        nbEdge[b][nbCount[b]] = edges;
        nbDir[b][nbCount[b]++] = dirB;
        ++edges;
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int i = y * w + x;
            if (x + 1 < w) link(i, kRight, i + 1, kLeft);
            if (y + 1 < h) link(i, kDown, i + w, kUp);
        }
    }
    // Every guess sets an edge, so the search is never deeper than that.
    size_t depths = static_cast<size_t>(edges) + 2;
    if (pool.size() < depths) pool.resize(depths);
    // Deeper depths copy theirs from above before use; the root starts
    // with every cell dirty for every colour.
    const size_t span = static_cast<size_t>(colours) * 2 * words;
    if (regions.size() < depths * span) regions.resize(depths * span);
    std::fill(regions.begin(), regions.begin() + span, ~0ull);
    State& s = pool[0];
    uint64_t all = colours >= 64 ? ~0ull : (1ull << colours) - 1;
    for (int i = 0; i < cells; ++i) {
        s.dom[i] = p.endpoint[i] ? 1ull << (p.endpoint[i] - 1) : all;
        s.mate[i] = static_cast<uint16_t>(i);
        s.on[i] = 0;
        s.open[i] = static_cast<uint8_t>(nbCount[i]);
    }
    std::memset(s.edge, kEdgeOpen, sizeof(s.edge));
    for (int i = 0; i < kWords; ++i) s.dirty[i] = ~0ull;
    s.openEdges = edges;
    std::memset(queued, 0, sizeof(queued));
    queueLen = 0;
    for (int i = 0; i < cells; ++i) Push(i);
    return true;
}

// Only the part of the arrays that this board uses.
void Solver::Impl::CopyState(const State& from, State* to) const {
    std::memcpy(to->dom, from.dom, cells * sizeof(from.dom[0]));
    std::memcpy(to->mate, from.mate, cells * sizeof(from.mate[0]));
    std::memcpy(to->on, from.on, cells);
    std::memcpy(to->open, from.open, cells);
    std::memcpy(to->edge, from.edge, edges);
    std::memcpy(to->dirty, from.dirty, sizeof(from.dirty));
    to->openEdges = from.openEdges;
}

bool Solver::Impl::SetEdge(State& s, int e, uint8_t value) {
    if (s.edge[e] != kEdgeOpen) return s.edge[e] == value;
    s.edge[e] = value;
    --s.openEdges;
    int a = edgeA[e], b = edgeB[e];
    --s.open[a];
    --s.open[b];
    SetBit(s.dirty, a);
    SetBit(s.dirty, b);
    Push(a);
    Push(b);
    if (value != kEdgeOn) return true;
    if (++s.on[a] > req[a] || ++s.on[b] > req[b]) return false;
    int ma = s.mate[a], mb = s.mate[b];
    if (ma == b) return false;  // the two ends of one chain: a loop
    uint64_t d = s.dom[a] & s.dom[b];
    if (!d) return false;
    s.mate[ma] = static_cast<uint16_t>(mb);
    s.mate[mb] = static_cast<uint16_t>(ma);
    SetBit(s.dirty, ma);
    SetBit(s.dirty, mb);
    if (d != s.dom[ma] || d != s.dom[mb]) {
        s.dom[ma] = s.dom[mb] = d;
        for (int j = 0; j < nbCount[ma]; ++j) Push(nbCell[ma][j]);
        for (int j = 0; j < nbCount[mb]; ++j) Push(nbCell[mb][j]);
    }
    Push(ma);
    Push(mb);
    return true;
}

void Solver::Impl::SetDomain(State& s, int c, uint64_t d) {
    s.dom[c] = d;
    SetBit(s.dirty, c);
    Push(c);
    for (int j = 0; j < nbCount[c]; ++j) Push(nbCell[c][j]);
    if (s.on[c] > 0) {
        int m = s.mate[c];
        s.dom[m] = d;
        SetBit(s.dirty, m);
        Push(m);
        for (int j = 0; j < nbCount[m]; ++j) Push(nbCell[m][j]);
    }
}

bool Solver::Impl::ProcessCell(State& s, int c) {
    const int r = req[c];
    if (s.on[c] + s.open[c] < r) return false;
    if (s.open[c] == 0) return true;
    if (s.on[c] == r || s.on[c] + s.open[c] == r) {
        uint8_t value = s.on[c] == r ? kEdgeOff : kEdgeOn;
        for (int j = 0; j < nbCount[c]; ++j) {
            int e = nbEdge[c][j];
            if (s.edge[e] == kEdgeOpen && !SetEdge(s, e, value)) return false;
        }
        return true;
    }
    // The cell still has a choice: drop edges to cells that cannot share its
    // colour or that would close its own chain, and colours that too few
    // neighbours allow.
    const uint64_t d = s.dom[c];
    const int partner = s.on[c] > 0 ? s.mate[c] : -1;
    uint64_t one = 0, two = 0;
    for (int j = 0; j < nbCount[c]; ++j) {
        int e = nbEdge[c][j];
        if (s.edge[e] != kEdgeOpen) continue;
        int m = nbCell[c][j];
        uint64_t md = s.dom[m];
        if (!(md & d) || m == partner) {
            if (!SetEdge(s, e, kEdgeOff)) return false;
            continue;
        }
        two |= one & md;
        one |= md;
    }
    if (s.on[c] + s.open[c] < r) return false;
    if (!reach) return true;  // grading leaves colours to the joins
    uint64_t nd = d & (r - s.on[c] == 1 ? one : two);
    if (nd != d) {
        if (!nd) return false;
        SetDomain(s, c, nd);
    }
    return true;
}

bool Solver::Impl::Propagate(State& s) {
    while (queueLen > 0) {
        int c = queue[--queueLen];
        queued[c] = false;
        if (!ProcessCell(s, c)) {
            ClearQueue();
            return false;
        }
    }
    return true;
}

// Explores depth-first from one line end of colour k through open edges and
// cells that allow k (a chain counts as a link between its two ends),
// splitting what it finds into biconnected blocks. A simple route between
// the pair can only use the blocks along the way from one end to the other;
// a cut vertex on the way must take the colour and a bridge on it must be
// on. Fills region with the visited cells and the cells of those blocks.
bool Solver::Impl::Explore(State& s, int k, uint64_t* region, int* forcedEdges) {
    const int a = endA[k], b = endB[k];
    const int src = s.on[a] ? s.mate[a] : a;
    const int tgt = s.on[b] ? s.mate[b] : b;
    const uint64_t bit = 1ull << k;
    uint64_t* visited = region;
    uint64_t* usable = region + words;
    for (int i = 0; i < 2 * words; ++i) region[i] = 0;
    ++visitStamp;
    int time = 0, top = 0, pending = 0, blocks = 0, stored = 0;
    visit[src] = visitStamp;
    SetBit(visited, src);
    disc[src] = low[src] = ++time;
    parent[src] = -1;
    parentEdge[src] = -1;
    stack[top] = src;
    cursor[top++] = 0;
    while (top > 0) {
        const int u = stack[top - 1];
        int& j = cursor[top - 1];
        int m = -1, id = -1;
        // Neighbours: the open edges, then the chain's other end.
        while (m < 0 && j <= nbCount[u]) {
            if (j < nbCount[u]) {
                int e = nbEdge[u][j], v = nbCell[u][j];
                if (s.edge[e] == kEdgeOpen && (s.dom[v] & bit)) {
                    m = v;
                    id = e;
                }
            } else if (s.on[u] > 0 && u != src && s.on[s.mate[u]] < req[s.mate[u]]) {
                m = s.mate[u];
                id = edges + (u < m ? u : m);
            }
            ++j;
        }
        if (m < 0) {
            --top;
            const int p = parent[u];
            if (p < 0) continue;
            if (low[u] < low[p]) low[p] = low[u];
            if (low[u] >= disc[p]) {
                // Everything stacked since the tree edge p-u is one block.
                blockFirst[blocks] = stored;
                for (;;) {
                    --pending;
                    const int x = pendingA[pending], y = pendingB[pending];
                    blockA[stored] = x;
                    blockB[stored++] = y;
                    if (parent[y] == x) blockOfTree[y] = blocks;
                    if (x == p && y == u) break;
                }
                blockLast[blocks++] = stored;
            }
            continue;
        }
        if (id == parentEdge[u]) continue;
        if (visit[m] == visitStamp) {
            if (disc[m] < disc[u]) {
                pendingA[pending] = u;
                pendingB[pending++] = m;
                if (disc[m] < low[u]) low[u] = disc[m];
            }
            continue;
        }
        visit[m] = visitStamp;
        SetBit(visited, m);
        disc[m] = low[m] = ++time;
        parent[m] = u;
        parentEdge[m] = id;
        pendingA[pending] = u;
        pendingB[pending++] = m;
        stack[top] = m;
        cursor[top++] = 0;
    }
    if (visit[tgt] != visitStamp) return false;
    SetBit(usable, src);
    if (s.on[src] > 0) SetBit(usable, s.mate[src]);
    if (s.on[tgt] > 0) SetBit(usable, s.mate[tgt]);
    int lastBlock = -1;
    for (int c = tgt; parent[c] >= 0; c = parent[c]) {
        const int p = parent[c], blk = blockOfTree[c];
        // Consecutive path edges share their block until a cut vertex.
        if (blk != lastBlock) {
            for (int e = blockFirst[blk]; e < blockLast[blk]; ++e) {
                SetBit(usable, blockA[e]);
                SetBit(usable, blockB[e]);
            }
            lastBlock = blk;
        }
        if (blockLast[blk] - blockFirst[blk] == 1 && parentEdge[c] < edges) forced[(*forcedEdges)++] = parentEdge[c];
        if (p != src && low[c] >= disc[p]) mandatory[p] |= bit;
    }
    return true;
}

// The global check: every unjoined pair explored again where something
// changed since its last exploration; colours leave the cells their routes
// cannot use.
bool Solver::Impl::Reach(State& s, int depth, bool* changed) {
    uint64_t dirty[kWords];
    for (int i = 0; i < kWords; ++i) {
        dirty[i] = s.dirty[i];
        s.dirty[i] = 0;
    }
    int forcedEdges = 0;
    bool any = false;
    for (int k = 0; k < colours; ++k) {
        if (s.on[endA[k]] == 1 && s.mate[endA[k]] == endB[k]) continue;
        uint64_t* region = Region(depth, k);
        bool touched = false;
        for (int i = 0; i < words && !touched; ++i) touched = (region[i] & dirty[i]) != 0;
        if (!touched) continue;
        if (!any) {
            for (int i = 0; i < cells; ++i) drop[i] = mandatory[i] = 0;
            any = true;
        }
        uint64_t before[kWords];
        for (int i = 0; i < words; ++i) before[i] = region[words + i];
        if (!Explore(s, k, region, &forcedEdges)) return false;
        // Only cells usable before can have kept the colour.
        for (int i = 0; i < words; ++i) {
            uint64_t lost = before[i] & ~region[words + i];
            while (lost) {
                int c = i * 64 + __builtin_ctzll(lost);
                lost &= lost - 1;
                if (c < cells) drop[c] |= 1ull << k;
            }
        }
    }
    if (!any) return true;
    for (int i = 0; i < forcedEdges; ++i) {
        if (s.edge[forced[i]] == kEdgeOpen) {
            if (!SetEdge(s, forced[i], kEdgeOn)) return false;
            *changed = true;
        }
    }
    for (int i = 0; i < cells; ++i) {
        if (s.on[i] >= req[i] || (!drop[i] && !mandatory[i])) continue;
        uint64_t nd = s.dom[i] & ~drop[i];
        if (mandatory[i]) {
            if (!Single(mandatory[i])) return false;  // two pairs need the one cell
            nd &= mandatory[i];
        }
        if (nd == s.dom[i]) continue;
        if (!nd) return false;
        SetDomain(s, i, nd);
        *changed = true;
    }
    return true;
}

// A cheap whole-board check. Cells that a line can pass through (free
// cells and chains without an endpoint) fall into connected regions; a line
// end that belongs to a pair can only enter one of the regions it touches.
// Each unjoined pair needs a region (or a direct edge) that both its ends
// touch, and each region needs a pair that can come through it.
bool Solver::Impl::Regions(const State& s) {
    auto isEnd = [&](int c) {  // an open line end of a known pair
        return req[c] == 1 ? s.on[c] == 0 : (s.on[c] == 1 && req[s.mate[c]] == 1);
    };
    int regions = 0;
    for (int i = 0; i < cells; ++i) component[i] = -1;
    for (int i = 0; i < cells; ++i) {
        if (component[i] >= 0 || s.on[i] >= req[i] || isEnd(i)) continue;
        int top = 0;
        stack[top++] = i;
        component[i] = regions;
        while (top > 0) {
            int u = stack[--top];
            if (s.on[u] > 0) {
                int m = s.mate[u];
                if (component[m] < 0) {
                    component[m] = regions;
                    stack[top++] = m;
                }
            }
            for (int j = 0; j < nbCount[u]; ++j) {
                int v = nbCell[u][j];
                if (component[v] >= 0 || s.edge[nbEdge[u][j]] != kEdgeOpen || isEnd(v)) continue;
                component[v] = regions;
                stack[top++] = v;
            }
        }
        covered[regions++] = false;
    }
    for (int k = 0; k < colours; ++k) {
        int a = endA[k], b = endB[k];
        if (s.on[a] == 1 && s.mate[a] == b) continue;
        const int src = s.on[a] ? s.mate[a] : a;
        const int tgt = s.on[b] ? s.mate[b] : b;
        int touched[4], n = 0;
        bool meet = false;
        for (int j = 0; j < nbCount[src]; ++j) {
            if (s.edge[nbEdge[src][j]] != kEdgeOpen) continue;
            int v = nbCell[src][j];
            if (v == tgt) meet = true;
            if (component[v] >= 0) touched[n++] = component[v];
        }
        for (int j = 0; j < nbCount[tgt]; ++j) {
            if (s.edge[nbEdge[tgt][j]] != kEdgeOpen) continue;
            int v = nbCell[tgt][j];
            if (component[v] < 0) continue;
            for (int t = 0; t < n; ++t) {
                if (touched[t] == component[v]) {
                    covered[component[v]] = true;
                    meet = true;
                }
            }
        }
        if (!meet) return false;
    }
    for (int r = 0; r < regions; ++r) {
        if (!covered[r]) return false;
    }
    return true;
}

int Solver::Impl::ChooseCell(const State& s) const {
    int best = -1, bestScore = 1 << 30;
    for (int i = 0; i < cells; ++i) {
        if (s.on[i] >= req[i] || s.open[i] == 0) continue;
        int need = req[i] - s.on[i];
        int score = s.open[i] * 4 + (need == 1 ? 0 : 64) + (Single(s.dom[i]) ? 0 : 2);
        if (score < bestScore) {
            bestScore = score;
            best = i;
            if (score <= 8) break;
        }
    }
    return best;
}

void Solver::Impl::Record(const State& s) {
    const bool check = rule == LineRule::kNoTouch;
    if (!check) ++count;
    if (!check && (!found || found->size() >= keep)) return;
    Solution sol;
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < nbCount[i]; ++j) {
            if (s.edge[nbEdge[i][j]] == kEdgeOn) sol.links[i] |= nbDir[i][j];
        }
    }
    for (int k = 0; k < colours; ++k) {
        int prev = -1, cur = endA[k];
        for (int steps = 0; cur >= 0 && steps <= cells; ++steps) {
            sol.colour[cur] = static_cast<uint8_t>(k + 1);
            int next = -1;
            for (int j = 0; j < nbCount[cur] && next < 0; ++j) {
                if (s.edge[nbEdge[cur][j]] == kEdgeOn && nbCell[cur][j] != prev) next = nbCell[cur][j];
            }
            prev = cur;
            cur = next;
        }
    }
    if (check) {
        Puzzle board;
        board.width = w;
        board.height = h;
        if (TouchesItself(board, sol)) return;
        ++count;
        if (!found || found->size() >= keep) return;
    }
    found->push_back(sol);
}

// Reach and local propagation in turn until neither changes anything.
bool Solver::Impl::ReachSettled(State& s, int depth) {
    // The explorations this state builds on are those of the last depth
    // that ran them on the way here.
    if (depth > 0) {
        const size_t span = static_cast<size_t>(colours) * 2 * words;
        std::memcpy(Region(depth, 0), Region(depth - reachEvery, 0), span * sizeof(uint64_t));
    }
    for (;;) {
        bool changed = false;
        if (!Reach(s, depth, &changed)) {
            ClearQueue();
            return false;
        }
        if (!changed) return true;
        if (!Propagate(s)) return false;
    }
}

void Solver::Impl::Search(int depth) {
    State& s = pool[depth];
    const long visited = stats->nodes - startNodes;
    if ((maxNodes > 0 && visited >= maxNodes) ||
        (timed && (visited & 1023) == 0 && std::chrono::steady_clock::now() >= deadline)) {
        gaveUp = true;
        count = limit;  // ends every loop above
        ClearQueue();
        return;
    }
    ++stats->nodes;
    if (!Propagate(s)) return;
    if (reach && (!Regions(s) || (reachEvery > 0 && depth % reachEvery == 0 && !ReachSettled(s, depth)))) return;
    if (s.openEdges == 0) {
        Record(s);
        return;
    }
    int c = ChooseCell(s);
    if (c < 0) return;  // open edges only between finished cells: impossible
    // Steps toward the most hemmed-in neighbour first: lines that hug walls
    // and other lines are the likelier ones.
    int choices[4], room[4], n = 0;
    for (int j = 0; j < nbCount[c]; ++j) {
        if (s.edge[nbEdge[c][j]] != kEdgeOpen) continue;
        int r = s.open[nbCell[c][j]], at = n++;
        for (; at > 0 && room[at - 1] > r; --at) {
            choices[at] = choices[at - 1];
            room[at] = room[at - 1];
        }
        choices[at] = nbEdge[c][j];
        room[at] = r;
    }
    auto child = [&](int e, uint8_t value) {
        if (count >= limit) return;
        CopyState(s, &pool[depth + 1]);
        if (SetEdge(pool[depth + 1], e, value)) {
            Search(depth + 1);
        } else {
            ClearQueue();
        }
    };
    if (req[c] - s.on[c] == 1) {
        // Exactly one of the open edges is the line's next step.
        for (int j = 0; j < n; ++j) child(choices[j], kEdgeOn);
        return;
    }
    child(choices[0], kEdgeOn);
    child(choices[0], kEdgeOff);
}

Solver::Solver() : impl_(new Impl()) {}

Solver::~Solver() { delete impl_; }

int Solver::Count(const Puzzle& puzzle, int limit, std::vector<Solution>* found, size_t keep, SolveStats* stats,
                  bool reach, long maxNodes) {
    SolveStats local;
    Impl& im = *impl_;
    im.stats = stats ? stats : &local;
    im.limit = limit < 1 ? 1 : limit;
    im.keep = keep;
    im.found = found;
    im.count = 0;
    im.reach = reach;
    im.reachEvery = reachEvery < 0 ? 0 : reachEvery;
    im.maxNodes = maxNodes;
    im.gaveUp = false;
    im.rule = rule;
    im.timed = maxSeconds > 0;
    if (im.timed) {
        im.deadline =
            std::chrono::steady_clock::now() +
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(maxSeconds));
    }
    im.startNodes = im.stats->nodes;
    if (found) found->clear();
    if (!im.Setup(puzzle)) return 0;
    im.Search(0);
    im.ClearQueue();
    return im.gaveUp ? -1 : im.count;
}

bool Solver::Solve(const Puzzle& puzzle, Solution* out, SolveStats* stats) {
    std::vector<Solution> found;
    if (Count(puzzle, 1, &found, 1, stats) < 1) return false;
    *out = found[0];
    return true;
}

}  // namespace content
