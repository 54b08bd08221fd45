// loomtrail_playscript: prints the harness script that plays a board's
// designed solution through the play screen's touch layout.
//
//   loomtrail_playscript --puzzle build/assets/data/easy/1_1.plz [--start N] [--gap N] [--id N]
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "TouchScript.h"
#include "data/DataFileCtrl.h"
#include "data/PuzzleData.h"

namespace {

// Fails only when the file cannot be opened; an empty file returns true with nothing added, so the
// caller's parsing has to judge the content. The size test runs after each read, so growth stops
// at exactly 1 MiB, which is 256 full buffers.
bool ReadFile(const char* path, std::vector<unsigned char>* out) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    unsigned char buf[4096];
    size_t n;
    // A puzzle file is at most a few hundred bytes; anything past 1 MiB is not one.
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && out->size() < (1u << 20))
        out->insert(out->end(), buf, buf + n);
    std::fclose(f);
    return true;
}

// Accepts s only if the whole string is a decimal number within low..high, and leaves *out alone
// otherwise. The empty string needs its own test, because strtol stops at its terminator and would
// pass it as 0. "12x" fails because parsing stops at the x. On overflow strtol returns the nearest
// limit of long, which the callers' bounds then refuse.
bool ToLong(const char* s, long low, long high, long* out) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (!*s || *end || v < low || v > high) return false;
    *out = v;
    return true;
}

// Exit code 2 marks a bad command line; main returns 1 when the file or the board is at fault.
int Usage() {
    std::fputs("usage: loomtrail_playscript --puzzle FILE [--start FRAME] [--gap FRAMES] [--id TOUCH]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const char* puzzlePath = nullptr;
    TouchScriptOptions options;
    for (int i = 1; i < argc; ++i) {
        // Each option's condition includes its value, so a missing or out-of-range value matches
        // no branch and ends in Usage.
        const bool hasValue = i + 1 < argc;
        long v = 0;
        if (!std::strcmp(argv[i], "--puzzle") && hasValue) {
            puzzlePath = argv[++i];
        } else if (!std::strcmp(argv[i], "--start") && hasValue && ToLong(argv[i + 1], 0, LONG_MAX / 2, &v)) {
            // The cap of LONG_MAX / 2 on the start frame leaves the upper half of long for the
            // later frames.
            options.startFrame = v;
            ++i;
        } else if (!std::strcmp(argv[i], "--gap") && hasValue && ToLong(argv[i + 1], 1, 1000, &v)) {
            options.gap = static_cast<int>(v);
            ++i;
        } else if (!std::strcmp(argv[i], "--id") && hasValue && ToLong(argv[i + 1], 0, 1000, &v)) {
            options.touchId = static_cast<int>(v);
            ++i;
        } else {
            return Usage();
        }
    }
    if (!puzzlePath) return Usage();

    std::vector<unsigned char> bytes;
    if (!ReadFile(puzzlePath, &bytes)) {
        std::fprintf(stderr, "loomtrail_playscript: cannot read %s\n", puzzlePath);
        return 1;
    }
    DataFileCtrl file;
    _PUZZLEDATA puzzle = {};
    CPuzzleDataCtrl data;
    if (!file.OpenMemory(bytes.data(), bytes.size(), false) || !data.ReadPuzzleData(&puzzle, &file)) {
        std::fprintf(stderr, "loomtrail_playscript: %s is not a puzzle file\n", puzzlePath);
        return 1;
    }
    std::string script, error;
    long endFrame = 0;
    const bool ok = MakeTouchScript(puzzle, options, &script, &endFrame, &error);
    // Released before ok is tested, so success and failure share one call. From here on only the
    // strings and endFrame are used.
    data.FreePuzzleData(&puzzle);
    if (!ok) {
        std::fprintf(stderr, "loomtrail_playscript: %s: %s\n", puzzlePath, error.c_str());
        return 1;
    }
    std::printf("# %s: every line of the designed solution, released by frame %ld\n%s", puzzlePath, endFrame,
                script.c_str());
    return 0;
}
