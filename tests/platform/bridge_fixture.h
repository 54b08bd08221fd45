// The bridge inside the whole frame loop on the recording back end: a host
// that records every static call with answers the test sets, and a current
// process that records what reaches it.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/HostCall.h"
#include "frame/Process.h"

using Calls = std::vector<std::string>;

// "Method(arg)" for every call, byte arrays as their text; a second array
// (the record of SaveGoogle) goes to lastText only.
struct BridgeHost : public engine::HostBackend {
    bool HasMethod(const char* cls, const char* method, const char* sig) override;
    bool CallStatic(const char* cls, const char* method, const char* sig, const engine::HostArg* args, int argc,
                    int* result) override;
    // Calls other than the every-frame GetUserNickName poll.
    Calls Seen() const;
    int Count(const std::string& call) const;

    Calls calls;
    std::map<std::string, std::string> lastText;  // method -> its last text argument
    std::set<std::string> missing;
    std::set<std::string> throwing;  // found, but the call fails as a throwing method does
    int readyGoogle = 0;
    int userNickOnce = 0;  // answered once by GetUserNickName, then 0
};

struct BridgeProcess : public IProcess {
    void Draw() override {}
    void Process() override {}
    void Init() override {}
    void Free() override {}
    int BackKey() override {
        log.push_back("BackKey");
        return 0;
    }
    void TouchIn(int, int, int) override { log.push_back("TouchIn"); }
    void TouchOut(int, int, int) override {}
    void TouchMove(int, int, int) override {}
    int SendMess(int kind, int a, int b, int c) override;
    static std::vector<std::string> log;
};

class BridgeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // One frame of the game (the bridge's work included).
    void Frame();
    void Frames(int n);
    // Runs frames until the host sees call, at most limit; returns how many ran (limit + 1 if never).
    int FramesUntil(const std::string& call, int limit);
    void MakeCurrent(int state);
    // Signed in and settled, as after a completed sign-in long ago.
    void SignedIn();
    void Load(int result, const std::string& data);
    std::string SaveFilePath() const;
    // g_Hint as the save file holds it, or -1 without a file.
    int SavedHint() const;

    BridgeHost host_;
};
