// A CUICtrl over the real drawing layer on the recording back end, with a
// button sheet built in code, the virtual clock and a current process that
// records the messages it gets and the frame they arrive in.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Process.h"
#include "support/QuietProcess.h"
#include "ui/UICtrl.h"

// Slot of the test's button sheet. Frames 0 and 1 are 100 x 60 with their
// centre at (50, 30); frame 2 is 40 x 40 with its centre at the corner.
constexpr int kSheet = 3;

struct MessageLog : public QuietProcess {
    int SendMess(int kind, int a, int b, int c) override {
        got.push_back({kind, a, b, c, frame});
        return 0;
    }

    struct Mess {
        int kind, a, b, c, frame;
    };
    std::vector<Mess> got;
    int frame = 0;
};

class UiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // One frame of the owner: the controls run, then the virtual clock moves on.
    void Frame();
    // A button of the test sheet at (x, y).
    void MakeButton(int id, int x, int y, int frame = 0);
    // Frames in which button id's click arrived.
    std::vector<int> ClickFrames(int id) const;

    CUICtrl* ui = nullptr;
    MessageLog proc;
};
