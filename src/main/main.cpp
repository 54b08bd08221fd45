// The desktop program: plays the game in a window, or runs it headless for
// demos, screenshots and scripted tests.
#include <cstdio>

#include "main/Options.h"
#include "main/Runner.h"

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "loomtrail: %s\n%s", error.c_str(), UsageText());
        return 2;
    }
    if (options.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    return RunGame(options);
}
