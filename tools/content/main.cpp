// loomtrail-content: builds the game's content and solves boards.
//
//   loomtrail-content build SRCDIR OUTDIR [--threads N] [--sheet FILE.png]
//       (threads: JOBS when it is set, else every core)
//       makes data/color.inf, data/<list>/*.wrd, *.plz and preview/<list>/*.png
//   loomtrail-content solve [--count N] [--max-seconds S] [--no-touch]
//                           [--method auto|search|sat] [--deep] [FILE]
//       reads a board in text form ("W H", then H rows; '.' empty, a letter
//       or digit per colour) from FILE or standard input and prints a
//       solution or "no solution"; with --count, the number of covering
//       solutions up to N. Past --max-seconds it prints "unknown" instead.
//       Lines may run alongside themselves unless --no-touch; --method
//       picks one back end (default: the search, then SAT past a budget);
//       --deep makes the search explore the whole board at every step
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Board.h"
#include "BoardSolver.h"
#include "ContentBuild.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: loomtrail-content build SRCDIR OUTDIR [--threads N] [--sheet FILE.png]\n"
                 "       loomtrail-content solve [--count N] [--max-seconds S] [--no-touch]\n"
                 "                               [--method auto|search|sat] [--deep] [FILE]\n");
    return 2;
}

constexpr int kMaxThreads = 256;

// JOBS when the caller shares the machine (the scripts pass theirs on), else every core.
int DefaultThreads() {
    if (const char* jobs = std::getenv("JOBS")) {
        const int n = std::atoi(jobs);
        if (n > 0) return std::min(n, kMaxThreads);
    }
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 2 : static_cast<int>(std::min(cores, static_cast<unsigned>(kMaxThreads)));
}

int Build(int argc, char** argv) {
    if (argc < 4) return Usage();
    content::BuildOptions options;
    options.sourceDir = argv[2];
    options.outDir = argv[3];
    options.threads = DefaultThreads();
    for (int i = 4; i < argc; ++i) {
        if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) {
            options.threads = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--sheet") == 0 && i + 1 < argc) {
            options.sheetPath = argv[++i];
        } else {
            return Usage();
        }
    }
    options.threads = std::max(1, std::min(options.threads, kMaxThreads));
    content::BuildSummary summary;
    std::string error;
    if (!content::BuildContent(options, &summary, &error)) {
        std::fprintf(stderr, "loomtrail-content: %s\n", error.c_str());
        return 1;
    }
    std::printf("content: %d main stages, %d boards in %.1f s (%d threads)\n", summary.stages, summary.boards,
                summary.seconds, options.threads);
    return 0;
}

int Solve(int argc, char** argv) {
    long count = 0;
    bool deep = false;
    content::SolveRequest request;
    const char* path = nullptr;
    for (int i = 2; i < argc; ++i) {
        const bool value = i + 1 < argc;
        if (std::strcmp(argv[i], "--deep") == 0) {
            deep = true;
        } else if (std::strcmp(argv[i], "--no-touch") == 0) {
            request.rule = content::LineRule::kNoTouch;
        } else if (std::strcmp(argv[i], "--count") == 0 && value) {
            count = std::atol(argv[++i]);
            if (count < 1 || count > 1000000000L) return Usage();
        } else if (std::strcmp(argv[i], "--max-seconds") == 0 && value) {
            char* end = nullptr;
            request.maxSeconds = std::strtod(argv[++i], &end);
            if (*end || !(request.maxSeconds > 0 && request.maxSeconds < 1e7)) return Usage();
        } else if (std::strcmp(argv[i], "--method") == 0 && value) {
            std::string m = argv[++i];
            if (m == "auto") {
                request.method = content::SolveMethod::kAuto;
            } else if (m == "search") {
                request.method = content::SolveMethod::kSearch;
            } else if (m == "sat") {
                request.method = content::SolveMethod::kSat;
            } else {
                return Usage();
            }
        } else if (!path) {
            path = argv[i];
        } else {
            return Usage();
        }
    }
    std::string text;
    FILE* in = path ? std::fopen(path, "rb") : stdin;
    if (!in) {
        std::fprintf(stderr, "loomtrail-content: cannot read %s\n", path);
        return 1;
    }
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof(chunk), in)) > 0 && text.size() < (1u << 20);)
        text.append(chunk, n);
    if (path) std::fclose(in);
    content::Puzzle puzzle;
    std::string error;
    if (!content::ParseBoardText(text, &puzzle, &error)) {
        std::fprintf(stderr, "loomtrail-content: %s\n", error.c_str());
        return 1;
    }
    content::BoardSolver solver;
    if (deep) solver.search().reachEvery = 1;
    std::vector<content::Solution> found;
    request.limit = count > 0 ? static_cast<int>(count) : 1;
    int n = solver.Count(puzzle, request, &found);
    if (n < 0) {
        std::printf("unknown\n");
        return 3;
    }
    if (count > 0) {
        std::printf("%d\n", n);
        return 0;
    }
    if (n == 0) {
        std::printf("no solution\n");
        return 1;
    }
    std::printf("%s", content::FormatSolutionText(puzzle, found[0]).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "build") == 0) return Build(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "solve") == 0) return Solve(argc, argv);
    return Usage();
}
