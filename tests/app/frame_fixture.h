// The game's frame on the recording back end, with processes of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "engine/HostCall.h"
#include "frame/Process.h"

// Records what the frame did to it, in order.
struct FakeProcess : public IProcess {
    explicit FakeProcess(int state) : state(state) { ++built; }
    ~FakeProcess() override { Log("destroyed"); }
    void Draw() override { Log("Draw"); }
    void Process() override { Log("Process"); }
    void Init() override { Log("Init"); }
    void Free() override { Log("Free"); }
    int BackKey() override {
        Log("BackKey");
        return 0;
    }
    void TouchIn(int x, int y, int id) override { Log("TouchIn", x, y, id); }
    void TouchOut(int x, int y, int id) override { Log("TouchOut", x, y, id); }
    void TouchMove(int x, int y, int id) override { Log("TouchMove", x, y, id); }
    int SendMess(int kind, int a, int b, int c) override {
        Log("SendMess " + std::to_string(kind) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
            std::to_string(c) + (g_bPause ? " paused" : " running"));
        return 0;
    }
    void Log(const std::string& what, int x = -1, int y = -1, int id = -1);

    int state;
    static int built;
    static std::vector<std::string> log;
};

// A host that has every method and records the calls.
struct RecordingHost : public engine::HostBackend {
    bool HasMethod(const char*, const char*, const char*) override { return true; }
    bool CallStatic(const char*, const char* method, const char*, const engine::HostArg*, int, int* result) override {
        calls.push_back(method);
        if (result) *result = 0;
        return true;
    }
    std::vector<std::string> calls;
};

class FrameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;
    // Runs one frame of the game.
    void Frame();
    // Makes a fake process current in the given state.
    void MakeCurrent(int state);

    static std::unique_ptr<engine::Backend> backend_;
    RecordingHost host_;
};
