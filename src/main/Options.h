// The desktop program's command line.
#pragma once

#include <string>
#include <vector>

struct ShotRequest {
    long frame;
    std::string path;
};

struct Options {
    enum class Backend { kWindow, kHeadless, kRecording } backend = Backend::kWindow;
    long frames = -1;  // -1: run until quit
    std::string script;
    std::string assets;
    std::string dataDir;
    std::string trace;
    std::string profile;
    std::string drawn;  // --drawn FILE: the sheet frames a recording run drew
    std::vector<ShotRequest> shots;
    // --stage LIST:MAIN:SUB: open that board straight after the logo's first frame.
    int stageList = -1;  // 0 easy, 1 normal, 2 hard, 3 mania; -1 none
    int stageMain = 0;
    int stageSub = 0;
    // --simulate-ads: the desktop host loads and shows simulated full-screen ads.
    bool simulateAds = false;
    bool help = false;
};

// False with a message in *error for a malformed command line.
bool ParseOptions(int argc, char** argv, Options* out, std::string* error);
const char* UsageText();
// Where the content and the writable directory are when no option names them.
std::string DefaultAssetDir();
std::string DefaultDataDir();
