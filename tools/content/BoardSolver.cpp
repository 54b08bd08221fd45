#include "BoardSolver.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace content {

bool FailsCheckerBalance(const Puzzle& p) {
    const int n = p.Cells();
    int dark = 0, light = 0;
    int ends[kMaxColours + 1][2] = {};
    for (int i = 0; i < n; ++i) {
        const int shade = (i / p.width + i % p.width) & 1;
        ++(shade ? light : dark);
        if (p.endpoint[i]) ++ends[p.endpoint[i]][shade];
    }
    int expected = 0;  // dark minus light
    for (int k = 1; k <= p.colours; ++k) {
        if (ends[k][0] == 2) ++expected;
        if (ends[k][1] == 2) --expected;
    }
    return dark - light != expected;
}

bool CrossesOnRim(const Puzzle& p) {
    const int w = p.width, h = p.height;
    if (w < 2 || h < 2) return false;
    std::vector<int> rim;
    for (int x = 0; x < w; ++x) rim.push_back(x);
    for (int y = 1; y < h; ++y) rim.push_back(y * w + w - 1);
    for (int x = w - 2; x >= 0; --x) rim.push_back((h - 1) * w + x);
    for (int y = h - 2; y > 0; --y) rim.push_back(y * w);
    int onRim[kMaxColours + 1] = {};
    for (int c : rim) {
        if (p.endpoint[c]) ++onRim[p.endpoint[c]];
    }
    // Going round once, the pairs with both ends on the rim must nest like
    // brackets; a crossing shows as a close that is not the latest open.
    std::vector<int> open;
    for (int c : rim) {
        const int k = p.endpoint[c];
        if (!k || onRim[k] != 2) continue;
        if (!open.empty() && open.back() == k) {
            open.pop_back();
        } else {
            for (int o : open) {
                if (o == k) return true;
            }
            open.push_back(k);
        }
    }
    return false;
}

// CaDiCaL's "unsat" setting eight ways. Two refute boards, both with the
// walls (a board that crowds lines through the gap between an end and the
// rim is refuted several times sooner): with the parity cuts, and with
// restarts 25 times further apart. The other six find the winding solutions
// of open boards, all with target phases in the focused mode too: with the
// colours as bits, with the wider restarts, each of those in a second
// numbering of the colours, and with inprocessing, once one-hot and once in
// bits. Each one's time on such a board swings several times with the
// numbering of its colours and has a heavy tail; six unlike ones side by
// side cut that tail.
const std::vector<SatOptions> kPortfolio = {
    {"unsat", true, 0, nullptr, {}, false, 0, true},
    {"unsat", false, 0, nullptr, {{"restartint", 50}}, false, 0, true},
    {"unsat", false, 0, nullptr, {{"target", 2}}, true, 0, false},
    {"unsat", false, 0, nullptr, {{"target", 2}, {"restartint", 50}}, false, 0, false},
    {"unsat", false, 0, nullptr, {{"target", 2}, {"inprocessing", 1}}, false, 0, false},
    {"unsat", false, 0, nullptr, {{"target", 2}, {"inprocessing", 1}}, true, 0, false},
    {"unsat", false, 0, nullptr, {{"target", 2}}, true, 1, false},
    {"unsat", false, 0, nullptr, {{"target", 2}, {"restartint", 50}}, false, 2, false},
};

namespace {

// Runs every setting in its own thread (the first in this one) and returns
// the first answer; the others are stopped as soon as it is in.
int RunPortfolio(const Puzzle& p, const SolveRequest& request, int limit, double seconds, std::vector<Solution>* found,
                 SatStats* stats) {
    const std::vector<SatOptions>& settings = request.portfolio.empty() ? kPortfolio : request.portfolio;
    const size_t n = settings.size();
    std::atomic<bool> stop{false};
    std::atomic<int> winner{-1};
    std::vector<int> answers(n, -1);
    std::vector<std::vector<Solution>> solutions(n);
    std::vector<SatStats> satStats(n);
    auto run = [&](size_t i) {
        SatOptions options = settings[i];
        options.stop = &stop;
        SatSolver sat;
        answers[i] = sat.Count(p, limit, found ? &solutions[i] : nullptr, request.keep, request.rule, seconds,
                               &satStats[i], options);
        int none = -1;
        if (answers[i] >= 0 && winner.compare_exchange_strong(none, static_cast<int>(i))) stop = true;
    };
    std::vector<std::thread> threads;
    for (size_t i = 1; i < n; ++i) threads.emplace_back(run, i);
    run(0);
    for (auto& t : threads) t.join();
    const int w = winner.load();
    if (w < 0) return -1;
    if (found) *found = std::move(solutions[w]);
    *stats = satStats[w];
    return answers[w];
}

}  // namespace

int BoardSolver::Count(const Puzzle& p, const SolveRequest& request, std::vector<Solution>* found,
                       SolveReport* report) {
    SolveReport local;
    if (!report) report = &local;
    *report = SolveReport();
    if (found) found->clear();
    const auto start = std::chrono::steady_clock::now();
    if (p.colours < 1 || FailsCheckerBalance(p) || CrossesOnRim(p)) {
        report->by = "rule";
        return 0;
    }
    const int limit = request.limit < 1 ? 1 : request.limit;
    if (request.method != SolveMethod::kSat) {
        search_.rule = request.rule;
        search_.maxSeconds = request.maxSeconds;
        SolveStats stats;
        const long budget = request.method == SolveMethod::kSearch ? 0 : request.searchNodes;
        int n = search_.Count(p, limit, found, request.keep, &stats, true, budget);
        report->searchNodes = stats.nodes;
        report->by = "search";
        if (n >= 0 || request.method == SolveMethod::kSearch) return n;
    }
    double left = 0;
    if (request.maxSeconds > 0) {
        left = request.maxSeconds - std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (left <= 0) return -1;
    }
    report->by = "sat";
    return RunPortfolio(p, request, limit, left, found, &report->sat);
}

}  // namespace content
