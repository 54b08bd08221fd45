#include "BoardSolver.h"

#include <chrono>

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
    return sat_.Count(p, limit, found, request.keep, request.rule, left, &report->sat);
}

}  // namespace content
