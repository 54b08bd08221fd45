// Content tool speed on 12 x 12 boards like the mania list's, and the whole
// content set on two threads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "ContentBuild.h"
#include "Generator.h"
#include "Solver.h"

namespace {

// Boards as the mania list asks for them: 12 x 12, 10 to 13 pairs wanted.
const std::vector<content::Puzzle>& Boards12() {
    // Filled on the first call and shared by the solve and uniqueness benchmarks. Both fetch it
    // before their state loop, so generating boards never counts as solving time.
    static std::vector<content::Puzzle> boards;
    if (boards.empty()) {
        content::Generator generator;
        for (int i = 0; i < 64; ++i) {
            content::GenerateRequest r;
            r.side = 12;
            // Pair counts cycle through 10, 11, 12 and 13: i = 6 asks for 12 pairs with seed 9006.
            // Fixed seeds make the same requests on each run.
            r.pairs = 10 + i % 4;
            r.seed = 9000 + i;
            content::GeneratedBoard b;
            // A request the generator turns down is skipped, so the set can hold fewer than 64
            // boards.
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
        // The index runs on across iterations and wraps at the set's size, so the reported time
        // averages over boards of all pair counts.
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
        // Emptied on each pass, so the counters below describe the last iteration only.
        ms.clear();
        for (const content::Puzzle& p : boards) {
            auto t0 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(solver.Count(p, 2, nullptr, 0, nullptr));
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    std::sort(ms.begin(), ms.end());
    // The upper middle value for an even count: with 64 boards, index 32 is the 33rd smallest.
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
    state.counters["boards"] = static_cast<double>(ms.size());
}
BENCHMARK(BM_ProveUnique12)->Unit(benchmark::kMillisecond);

void BM_Generate12(benchmark::State& state) {
    content::Generator generator;
    uint64_t seed = 1;
    for (auto _ : state) {
        content::GenerateRequest r;
        r.side = 12;
        // Read before the increment below, so seed 1 goes with 11 pairs and seed 4 with 10. Each
        // iteration generates from a new seed.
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
// Pinned to one iteration, as the library would otherwise choose the count itself.
BENCHMARK(BM_WholeSet2Threads)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
