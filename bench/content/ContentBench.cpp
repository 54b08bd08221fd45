// Content tool speed on 12 x 12 boards like the mania list's, and the whole
// content set on two threads; what the shipped boards are like (pairs and
// line length per list, with and without proofs past the search budget) and
// how well their grade agrees with an independent measure of difficulty.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "ContentBuild.h"
#include "Generator.h"
#include "SatSolver.h"
#include "Solver.h"

namespace {

// Boards as the mania list asks for them: 12 x 12, 10 to 13 pairs wanted.
const std::vector<content::Puzzle>& Boards12() {
    // Filled on the first call and shared by later ones; callers fetch it before their timed loop,
    // so generating is not in their times. A failed request is skipped, so there can be fewer than
    // 64 boards.
    static std::vector<content::Puzzle> boards;
    if (boards.empty()) {
        content::Generator generator;
        for (int i = 0; i < 64; ++i) {
            content::GenerateRequest r;
            r.side = 12;
            // The wanted count cycles through 10, 11, 12 and 13 while the seed moves on by one: i
            // = 6 asks for 12 pairs with seed 9006.
            r.pairs = 10 + i % 4;
            r.seed = 9000 + i;
            content::GeneratedBoard b;
            if (generator.Generate(r, &b)) boards.push_back(b.puzzle);
        }
    }
    return boards;
}

void BM_Solve12(benchmark::State& state) {
    const auto& boards = Boards12();
    content::Solver solver;
    size_t i = 0;
    for (auto _ : state) {
        content::Solution s;
        benchmark::DoNotOptimize(solver.Solve(boards[i++ % boards.size()], &s, nullptr));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Solve12)->Unit(benchmark::kMicrosecond);

// Median and worst over the set are what matter here, so each board is
// timed on its own and reported as counters.
void BM_ProveUnique12(benchmark::State& state) {
    const auto& boards = Boards12();
    content::Solver solver;
    std::vector<double> ms;
    for (auto _ : state) {
        // Emptied on each pass, so the counters below describe the last pass and not a growing mix
        // of all of them.
        ms.clear();
        for (const content::Puzzle& p : boards) {
            auto t0 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(solver.Count(p, 2, nullptr, 0, nullptr));
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    std::sort(ms.begin(), ms.end());
    // The upper of the two middle values when the count is even: with 64 boards, index 32, the
    // 33rd fastest.
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
    state.counters["boards"] = static_cast<double>(ms.size());
}
BENCHMARK(BM_ProveUnique12)->Unit(benchmark::kMillisecond);

void BM_Generate12(benchmark::State& state) {
    content::Generator generator;
    // Lives outside the loop, so each iteration asks for a new board. pairs is worked out before
    // the seed moves on: seed 5 asks for 11 pairs, seed 8 for 10.
    uint64_t seed = 1;
    for (auto _ : state) {
        content::GenerateRequest r;
        r.side = 12;
        r.pairs = 10 + static_cast<int>(seed % 4);
        r.seed = seed++;
        content::GeneratedBoard b;
        benchmark::DoNotOptimize(generator.Generate(r, &b));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Generate12)->Unit(benchmark::kMillisecond);

void BM_WholeSet2Threads(benchmark::State& state) {
    content::BuildOptions options;
    options.sourceDir = std::string(LOOMTRAIL_SOURCE_DIR) + "/assets/content";
    options.outDir = std::string(LOOMTRAIL_BINARY_DIR) + "/bench-content-out";
    options.threads = 2;
    for (auto _ : state) {
        content::BuildSummary summary;
        std::string error;
        if (!content::BuildContent(options, &summary, &error)) state.SkipWithError(error.c_str());
        state.counters["boards"] = summary.boards;
    }
}
BENCHMARK(BM_WholeSet2Threads)->Unit(benchmark::kSecond)->Iterations(1);

// One board with its place in the content set. stage is the index of its plan, and MakeShipped
// keeps the boards of a stage next to each other, which PrintAgreement depends on. wanted is the
// pair count asked for, board.pairs the count reached. PrintShape also takes block as the side
// length.
struct ShippedBoard {
    int list = 0, block = 0, stage = 0;
    int wanted = 0;
    content::GeneratedBoard board;
    long learned = 0;  // SAT effort to prove the board unique
};

// Every shipped board as the content build makes it, on two threads, with
// the SAT effort to prove it unique; without pastBudget only joins the search
// proves within its budget are kept, as the generator did before the SAT
// solver decided past it.
std::vector<ShippedBoard> MakeShipped(const content::ContentSources& sources, bool pastBudget, std::string* error) {
    std::vector<content::StagePlan> plans;
    std::vector<content::StageBoards> made;
    const uint64_t seed = content::BuildOptions().seed;
    // plans[i] and made[i] belong together from here on. An empty result is how the caller learns
    // of a failure; it then reports the text in error.
    if (!content::PlanStages(sources, &plans, error) ||
        !content::MakeAllBoards(plans, seed, 2, pastBudget, &made, error))
        return {};
    std::vector<ShippedBoard> out;
    for (size_t i = 0; i < plans.size(); ++i) {
        for (size_t b = 0; b < made[i].boards.size(); ++b) {
            ShippedBoard sb;
            sb.list = plans[i].subject.list;
            sb.block = plans[i].subject.block;
            sb.stage = static_cast<int>(i);
            // The request is made again from the same plan, index and seed to learn how many pairs
            // it asked for, so the seed must be the one given to MakeAllBoards.
            sb.wanted = content::BoardRequest(plans[i], static_cast<int>(b), seed).pairs;
            sb.board = made[i].boards[b];
            out.push_back(sb);
        }
    }
    // Hands out board indices to both threads. Each index goes to one thread only, so no two write
    // to the same element, and out is not resized while they run; no lock is needed. Each thread
    // has its own solver.
    std::atomic<size_t> next(0);
    auto measure = [&]() {
        content::SatSolver sat;
        for (size_t j = next++; j < out.size(); j = next++) {
            content::SatStats stats;
            sat.Count(out[j].board.puzzle, 2, nullptr, 0, content::LineRule::kMayTouch, 0, &stats);
            out[j].learned = stats.learned;
        }
    };
    // The calling thread does its share too, which makes two. The join must come before the
    // return, since the other thread works on out and next by reference.
    std::thread other(measure);
    measure();
    other.join();
    return out;
}

// Sorts indices instead of values, then gives each run of equal values the mean of the places it
// fills, counted from 0. For {5, 2, 5} the 2 gets 0 and both fives get (1 + 3 - 1) / 2 = 1.5,
// whatever order the sort leaves them in.
std::vector<double> Ranks(const std::vector<double>& v) {
    std::vector<size_t> order(v.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return v[a] < v[b]; });
    std::vector<double> rank(v.size());
    for (size_t i = 0; i < order.size();) {
        size_t j = i;
        while (j < order.size() && v[order[j]] == v[order[i]]) ++j;
        for (size_t k = i; k < j; ++k) rank[order[k]] = (i + j - 1) / 2.0;  // ties share their mean rank
        i = j;
    }
    return rank;
}

// The ordinary correlation coefficient taken on ranks, so order counts and distance does not. x
// and y must be of equal length. {1, 2, 3} against {10, 30, 20} has ranks 0, 1, 2 and 0, 2, 1, so
// sab = 1, saa = sbb = 2 and the result is 0.5.
double Spearman(const std::vector<double>& x, const std::vector<double>& y) {
    std::vector<double> a = Ranks(x), b = Ranks(y);
    const double n = static_cast<double>(a.size());
    double ma = 0, mb = 0;
    for (size_t i = 0; i < a.size(); ++i) ma += a[i] / n, mb += b[i] / n;
    double sab = 0, saa = 0, sbb = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        sab += (a[i] - ma) * (b[i] - mb);
        saa += (a[i] - ma) * (a[i] - ma);
        sbb += (b[i] - mb) * (b[i] - mb);
    }
    // With one side all ties, or fewer than two values, a spread is 0; the result is then 0
    // instead of a division by zero.
    return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0;
}

void PrintShape(const char* title, const std::vector<ShippedBoard>& boards) {
    std::printf("%s\n%-7s %5s %6s %8s %8s %8s %8s %11s %10s\n", title, "list", "block", "boards", "wanted", "pairs",
                "mean len", "at want", "over budget", "past proof");
    for (int l = 0; l < content::kListCount; ++l) {
        for (int block = 0; block <= content::kMaxBlock + 1; ++block) {
            // block kMaxBlock + 1 stands for the whole list
            double n = 0, wanted = 0, pairs = 0, length = 0, atWanted = 0, over = 0, past = 0;
            for (const ShippedBoard& b : boards) {
                if (b.list != l || (block <= content::kMaxBlock && b.block != block)) continue;
                ++n;
                wanted += b.wanted;
                pairs += b.board.pairs;
                // Cells per pair: side 12 with 12 pairs gives 12. The column is the mean of the
                // boards' own ratios, not total cells over total pairs.
                length += static_cast<double>(b.block * b.block) / b.board.pairs;
                atWanted += b.board.pairs <= b.wanted;
                over += b.board.overBudget > 0;
                past += b.board.provedPastBudget > 0;
            }
            if (n == 0) continue;
            std::printf("%-7s %5s %6.0f %8.2f %8.2f %8.2f %7.0f%% %10.0f%% %9.0f%%\n", content::kListNames[l],
                        block <= content::kMaxBlock ? std::to_string(block).c_str() : "all", n, wanted / n, pairs / n,
                        length / n, 100 * atWanted / n, 100 * over / n, 100 * past / n);
        }
    }
}

// Spearman's rank correlation, per list, between the generator's grade and
// the SAT solver's learned clauses on proving the board unique: over the
// boards; over the stages (mean grade, the stage order, against the mean of
// log effort); and within each stage (the sub-stage order), averaged.
void PrintAgreement(const std::vector<ShippedBoard>& boards, benchmark::State& state, const std::string& counter) {
    std::printf("grade against SAT effort (Spearman)\n%-7s %8s %8s %13s\n", "list", "boards", "stages", "within stage");
    for (int l = 0; l < content::kListCount; ++l) {
        std::vector<double> grade, effort, stageGrade, stageEffort;
        double withinSum = 0;
        int withinCount = 0;
        // Steps from stage to stage: end stops at the first board of the next one. If the boards
        // of a stage were not adjacent, it would be counted in pieces.
        for (size_t i = 0; i < boards.size();) {
            size_t end = i;
            while (end < boards.size() && boards[end].stage == boards[i].stage) ++end;
            if (boards[i].list == l) {
                std::vector<double> g, e;
                double logEffort = 0;
                for (size_t j = i; j < end; ++j) {
                    g.push_back(boards[j].board.grade);
                    e.push_back(static_cast<double>(boards[j].learned));
                    // The logarithm keeps one very hard board from ruling the stage's mean, and
                    // adding 1 keeps a board proved with no learned clauses finite: 0 gives 0, 7
                    // gives 3.
                    logEffort += std::log2(1.0 + e.back());
                }
                grade.insert(grade.end(), g.begin(), g.end());
                effort.insert(effort.end(), e.begin(), e.end());
                double sum = 0;
                for (double v : g) sum += v;
                stageGrade.push_back(sum / static_cast<double>(g.size()));
                stageEffort.push_back(logEffort / static_cast<double>(g.size()));
                // With two boards the coefficient could only be -1, 0 or 1, so such small stages
                // are left out of the average.
                if (g.size() >= 3) {
                    withinSum += Spearman(g, e);
                    ++withinCount;
                }
            }
            i = end;
        }
        const double byBoard = Spearman(grade, effort), byStage = Spearman(stageGrade, stageEffort);
        const double within = withinCount > 0 ? withinSum / withinCount : 0;
        std::printf("%-7s %8.3f %8.3f %13.3f\n", content::kListNames[l], byBoard, byStage, within);
        state.counters[counter + content::kListNames[l] + "_stage_rho"] = byStage;
    }
}

void BM_ShippedBoards(benchmark::State& state) {
    content::ContentSources sources;
    std::string error;
    if (!content::LoadSources(std::string(LOOMTRAIL_SOURCE_DIR) + "/assets/content", &sources, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        // Same sources and same seed both times; pastBudget is the one input that differs, and the
        // boards are compared by index below.
        std::vector<ShippedBoard> before = MakeShipped(sources, false, &error);
        std::vector<ShippedBoard> after = MakeShipped(sources, true, &error);
        if (before.empty() || after.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        PrintShape("proved within the search budget only", before);
        PrintShape("as shipped (proved past the search budget)", after);
        // Only boards that stopped short of their wanted count may change.
        int changed = 0, changedAtWanted = 0;
        for (size_t i = 0; i < before.size(); ++i) {
            const content::Puzzle& a = before[i].board.puzzle;
            const content::Puzzle& b = after[i].board.puzzle;
            // Boards count as the same when the colour count and the endpoint entry of each cell
            // agree; grade and effort are not compared.
            if (a.colours == b.colours && std::equal(a.endpoint, a.endpoint + a.Cells(), b.endpoint)) continue;
            ++changed;
            changedAtWanted += before[i].board.pairs <= before[i].wanted;
        }
        std::printf("boards changed: %d of %zu, %d of them at the wanted count before\n", changed, before.size(),
                    changedAtWanted);
        std::printf("within the budget only: ");
        PrintAgreement(before, state, "budget_only_");
        std::printf("as shipped: ");
        PrintAgreement(after, state, "");
    }
}
// The iteration count is fixed at one, so the tables come out once and not again for each trial
// the library would make to choose a count.
BENCHMARK(BM_ShippedBoards)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
