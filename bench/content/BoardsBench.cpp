// The board solver on boards unlike ours (TrialBoards.h): per size from
// 5 x 5 to 16 x 16, every kind of board, each board timed on its own for
// "solve" (one solution) and for "--count 2" (uniqueness). Prints one row per
// size: boards, answers per kind of answer, median and worst milliseconds.
//   bench_boards [--method auto|search|sat] [--max-seconds S] [--search-nodes N]
//                [--per-kind N] [--from SIDE] [--to SIDE] [--sat SETTING]... [--list]
// --list prints the boards in text form instead of timing them. Each --sat
// names one member of the SAT portfolio in place of the default ones, as
// words joined by '+': "sat", "unsat" (a configuration), "parity", "binary", "walls",
// "seed=N", "order=N" or any CaDiCaL option as "name=value", e.g.
// --sat unsat+parity --sat unsat+target=2.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "BoardSolver.h"
#include "TrialBoards.h"

namespace {

struct Timed {
    std::vector<double> ms;
    int unknown = 0, none = 0, one = 0, more = 0;
    std::string worstBoard;
    double worst = -1;
};

// One portfolio member from its words; the names it keeps live in names.
bool ParseSetting(const std::string& text, std::deque<std::string>* names, content::SatOptions* out) {
    content::SatOptions o;
    size_t at = 0;
    while (at <= text.size()) {
        size_t plus = text.find('+', at);
        if (plus == std::string::npos) plus = text.size();
        const std::string word = text.substr(at, plus - at);
        const size_t eq = word.find('=');
        if (word == "sat" || word == "unsat") {
            o.configuration = word == "sat" ? "sat" : "unsat";
        } else if (word == "parity") {
            o.parityCuts = true;
        } else if (word == "binary") {
            o.binaryColours = true;
        } else if (word == "walls") {
            o.walls = true;
        } else if (eq != std::string::npos && eq > 0) {
            const int value = std::atoi(word.c_str() + eq + 1);
            if (word.compare(0, eq, "seed") == 0) {
                o.seed = value;
            } else if (word.compare(0, eq, "order") == 0) {
                o.colourOrder = value;
            } else {
                names->push_back(word.substr(0, eq));
                o.tuning.emplace_back(names->back().c_str(), value);
            }
        } else if (!word.empty()) {
            return false;
        }
        at = plus + 1;
    }
    *out = o;
    return true;
}

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * (v.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
    content::SolveRequest base;
    base.maxSeconds = 10;
    int perKind = 6, from = 5, to = 16;
    bool list = false;
    std::deque<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const bool value = i + 1 < argc;
        if (std::strcmp(argv[i], "--method") == 0 && value) {
            std::string m = argv[++i];
            base.method = m == "sat"      ? content::SolveMethod::kSat
                          : m == "search" ? content::SolveMethod::kSearch
                                          : content::SolveMethod::kAuto;
        } else if (std::strcmp(argv[i], "--max-seconds") == 0 && value) {
            base.maxSeconds = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--search-nodes") == 0 && value) {
            base.searchNodes = std::atol(argv[++i]);
        } else if (std::strcmp(argv[i], "--per-kind") == 0 && value) {
            perKind = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--from") == 0 && value) {
            from = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--to") == 0 && value) {
            to = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--sat") == 0 && value) {
            content::SatOptions o;
            if (!ParseSetting(argv[++i], &names, &o)) {
                std::fprintf(stderr, "bench_boards: cannot read the SAT setting \"%s\"\n", argv[i]);
                return 2;
            }
            base.portfolio.push_back(o);
        } else if (std::strcmp(argv[i], "--list") == 0) {
            list = true;
        } else {
            std::fprintf(
                stderr,
                "usage: bench_boards [--method auto|search|sat] [--max-seconds S] [--search-nodes N] [--per-kind N]"
                " [--from SIDE] [--to SIDE] [--sat SETTING]... [--list]\n");
            return 2;
        }
    }
    content::BoardSolver solver;
    if (!list) {
        std::printf("%-5s %6s %-22s %10s %10s %-22s %10s %10s\n", "size", "boards", "solve: none/one/unknown",
                    "median ms", "worst ms", "count 2: 0/1/2/unknown", "median ms", "worst ms");
    }
    for (int side = from; side <= to; ++side) {
        Timed solve, count;
        int boards = 0;
        for (int kind = 0; kind < content::kTrialKinds; ++kind) {
            for (int i = 0; i < perKind; ++i) {
                const auto k = static_cast<content::TrialKind>(kind);
                content::Puzzle p = content::MakeTrialBoard(k, side, 1000 * side + i);
                ++boards;
                if (list) {
                    std::printf("# %s %d\n%s", content::TrialKindName(k), i, content::FormatBoardText(p).c_str());
                    continue;
                }
                for (int limit : {1, 2}) {
                    Timed& t = limit == 1 ? solve : count;
                    content::SolveRequest r = base;
                    r.limit = limit;
                    std::vector<content::Solution> found;
                    auto t0 = std::chrono::steady_clock::now();
                    int n = solver.Count(p, r, &found);
                    double ms =
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                    t.ms.push_back(ms);
                    if (ms > t.worst) {
                        t.worst = ms;
                        t.worstBoard = std::string(content::TrialKindName(k)) + " " + std::to_string(i);
                    }
                    if (n < 0) {
                        ++t.unknown;
                    } else if (n == 0) {
                        ++t.none;
                    } else if (n == 1) {
                        ++t.one;
                    } else {
                        ++t.more;
                    }
                }
            }
        }
        if (list) continue;
        char a[32], b[32];
        std::snprintf(a, sizeof(a), "%d/%d/%d", solve.none, solve.one, solve.unknown);
        std::snprintf(b, sizeof(b), "%d/%d/%d/%d", count.none, count.one, count.more, count.unknown);
        std::printf("%2dx%-2d %6d %-22s %10.3f %10.3f %-22s %10.3f %10.3f  worst: %s / %s\n", side, side, boards, a,
                    Percentile(solve.ms, 0.5), solve.worst, b, Percentile(count.ms, 0.5), count.worst,
                    solve.worstBoard.c_str(), count.worstBoard.c_str());
        std::fflush(stdout);
    }
    return 0;
}
