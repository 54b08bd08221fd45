/*
 * Turns the command line into an Options struct and finds the default content and data
 * directories. ParseOptions walks the arguments once from left to right, writes straight into *out
 * and stops at the first bad one, so after a failure *out holds whatever came before it. A
 * repeated option overwrites its earlier value, except --shot, which adds to a list. Paths not
 * given stay empty here; the two Default functions are separate calls for the caller to make.
 */
#include "main/Options.h"

#include <sys/stat.h>
#include <unistd.h>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Takes whole numbers from 0 up and leaves *out alone on failure. LONG_MAX is refused because
// strtol returns it for numbers too large to hold. Since "-1" is refused too, an endless run is
// had by leaving --frames out, not by passing its default.
bool ParseLong(const char* s, long* out) {
    if (!s || !*s) return false;
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (*end != '\0' || v < 0 || v == LONG_MAX) return false;
    *out = v;
    return true;
}

bool IsDir(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The directory of the running program, without a closing slash: "/opt/game/loomtrail" gives
// "/opt/game". Empty when the link cannot be read. readlink writes no terminator, hence the spare
// byte in the buffer.
std::string ExeDir() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return std::string();
    buf[n] = '\0';
    std::string path(buf);
    return path.substr(0, path.find_last_of('/'));
}

// "easy:3:7" into list 0..3, main stage and sub-stage (both from 1).
bool ParseStage(const char* s, Options* out) {
    // The position in this array is the stored stageList, which the runner copies to g_GameType,
    // so the order must match the numbering in Options.h.
    static const char* const kLists[] = {"easy", "normal", "hard", "mania"};
    const char* colon = std::strchr(s, ':');
    if (!colon) return false;
    const std::string list(s, colon);
    const char* colon2 = std::strchr(colon + 1, ':');
    long main = 0, sub = 0;
    // The middle part is copied out because ParseLong wants its number to run to the terminator.
    // For the same reason "easy:3:7:1" fails: "7:1" does not end after the 7.
    if (!colon2 || !ParseLong(std::string(colon + 1, colon2).c_str(), &main) || !ParseLong(colon2 + 1, &sub) ||
        main < 1 || main > 999 || sub < 1 || sub > 999)
        return false;
    for (int i = 0; i < 4; ++i)
        if (list == kLists[i]) {
            out->stageList = i;
            out->stageMain = static_cast<int>(main);
            out->stageSub = static_cast<int>(sub);
            return true;
        }
    return false;
}

}  // namespace

const char* UsageText() {
    return "usage: loomtrail [options]\n"
           "  --headless          no window: render offscreen (screenshots with --shot)\n"
           "  --recording         no GL at all: record the draws (logic tests)\n"
           "  --frames N          stop after N frames\n"
           "  --script FILE       inject the events of FILE, by frame\n"
           "  --assets DIR        content root (default: found next to the program)\n"
           "  --data-dir DIR      writable directory (default: $XDG_DATA_HOME/loomtrail)\n"
           "  --trace FILE        write one JSON object per line for each event\n"
           "  --shot N:FILE       write a PNG of frame N (headless)\n"
           "  --profile FILE      per-frame CPU, wall time, draw calls, page faults as CSV\n"
           "  --drawn FILE        with --recording: every sheet frame drawn, \"SLOT FRAME TEXTURE\" a line\n"
           "  --stage L:M:S       open board S of main stage M of list L (easy, normal, hard, mania)\n"
           "  --simulate-ads      simulated full-screen ads (default: the host reports none)\n"
           "  --help              this text\n";
}

bool ParseOptions(int argc, char** argv, Options* out, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Steps i onto the value, so the loop does not read it as an option. Whatever follows is
        // taken, even another option: "--frames --headless" tries to read "--headless" as the
        // number and fails.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                *error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--headless") {
            out->backend = Options::Backend::kHeadless;
        } else if (arg == "--recording") {
            out->backend = Options::Backend::kRecording;
        } else if (arg == "--simulate-ads") {
            out->simulateAds = true;
        } else if (arg == "--help" || arg == "-h") {
            out->help = true;
        } else if (arg == "--frames") {
            const char* v = value("--frames");
            if (!v) return false;
            if (!ParseLong(v, &out->frames)) {
                *error = "--frames takes a whole number";
                return false;
            }
        } else if (arg == "--script" || arg == "--assets" || arg == "--data-dir" || arg == "--trace" ||
                   arg == "--profile" || arg == "--drawn") {
            const char* v = value(arg.c_str());
            if (!v) return false;
            // The last arm catches what the others do not name, so an option added to the
            // condition above needs its own arm here, or its value would land in drawn.
            std::string& target = arg == "--script"     ? out->script
                                  : arg == "--assets"   ? out->assets
                                  : arg == "--data-dir" ? out->dataDir
                                  : arg == "--trace"    ? out->trace
                                  : arg == "--profile"  ? out->profile
                                                        : out->drawn;
            target = v;
        } else if (arg == "--shot") {
            const char* v = value("--shot");
            if (!v) return false;
            const char* colon = std::strchr(v, ':');
            ShotRequest shot;
            // The split is at the first colon, so the file name may hold more of them:
            // "120:a:b.png" is frame 120 and the path "a:b.png". An empty name, as in "120:", is
            // refused.
            if (!colon || !ParseLong(std::string(v, colon).c_str(), &shot.frame) || !colon[1]) {
                *error = "--shot takes N:FILE";
                return false;
            }
            shot.path = colon + 1;
            out->shots.push_back(shot);
        } else if (arg == "--stage") {
            const char* v = value("--stage");
            if (!v) return false;
            if (!ParseStage(v, out)) {
                *error = "--stage takes LIST:MAIN:SUB (easy, normal, hard or mania, then two numbers from 1)";
                return false;
            }
        } else {
            *error = "unknown option: " + arg;
            return false;
        }
    }
    return true;
}

std::string DefaultAssetDir() {
    // The variable wins if it names an existing directory; unlike the places tried below, it need
    // not contain "data". Otherwise the search goes on without a message.
    if (const char* env = std::getenv("LOOMTRAIL_ASSETS"))
        if (*env && IsDir(env)) return env;
    const std::string exe = ExeDir();
    // With an empty exe these paths would start at the root of the file system, so the guard skips
    // both.
    for (const std::string& dir : {exe + "/assets", exe + "/../share/loomtrail/assets"})
        if (!exe.empty() && IsDir(dir + "/data")) return dir;
    // The last resort is returned without a look at whether it exists.
    return LOOMTRAIL_BUILD_ASSETS;
}

// Relative values of either variable are passed over, so the result does not depend on the working
// directory. It ends in a slash in each case, and nothing is created here.
std::string DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/loomtrail/";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::string(home) + "/.local/share/loomtrail/";
    return "/tmp/loomtrail/";
}
