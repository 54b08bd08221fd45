/*
 * Checks how buttons in the control table react to touches, when their click arrives, and how they
 * are drawn. Touches go into the shared ui table, either offered to every control or aimed at one
 * id, and each Frame() moves the press animation on one step. A finished click reaches proc, which
 * keeps it with its frame number, and the tests compare those numbers. Drawing is read back from a
 * recording renderer, sounds from a trace. Tests that loop over touch cases build a new table for
 * each one, so that no state carries over.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Recording.h"
#include "graphics/Graphics.h"
#include "test_assets.h"
#include "ui/UICtrl.h"
#include "ui_fixture.h"

namespace {

// Button 20 sits at (320, 500): its rectangle runs x 270..370, y 470..530,
// and a touch hits it strictly inside.
constexpr int kId = 20;

// Adds a small script language to the fixture, so that a whole touch sequence with its frames fits
// in one string of a case table.
class ButtonTest : public UiTest {
protected:
    // Steps: "d x,y" touch-down, "m x,y" move, "u x,y" touch-up (all three
    // offered to every control), "p" one frame.
    void Run(const std::string& steps) {
        std::istringstream in(steps);
        // Steps are split at white space, so a coordinate pair must be written without a blank
        // after its comma.
        for (std::string step; in >> step;) {
            if (step == "p") {
                Frame();
                continue;
            }
            int x = 0, y = 0;
            // Skips the letter and reads the pair, so "d320,500" gives 320 and 500. A malformed
            // step fails the test but leaves only Run(); the caller goes on.
            ASSERT_EQ(std::sscanf(step.c_str() + 1, "%d,%d", &x, &y), 2) << step;
            if (step[0] == 'd') ui->TouchIn(x, y);
            else if (step[0] == 'm') ui->TouchMove(x, y);
            else ui->TouchOut(x, y);
        }
    }
};

TEST_F(ButtonTest, StateMachine) {
    struct Case {
        const char* name;
        const char* steps;
        // Frames count from 1. In the first case frames 1 and 2 shrink the button, 3 and 4 grow it
        // back after the release, and 5 delivers the click. Holding for four frames moves that to
        // 7.
        std::vector<int> clicks;  // frames in which the click arrives
    } cases[] = {
        {"fully pressed: third frame after release", "d320,500 p p u320,500 p p p p p", {5}},
        {"released before any shrink: next frame", "d320,500 u320,500 p p", {1}},
        {"held longer still clicks three frames after", "d320,500 p p p p u320,500 p p p p", {7}},
        {"moves inside keep the press", "d320,500 m369,529 m271,471 u369,529 p", {1}},
        {"slide off and back cancels for good", "d320,500 m400,500 m320,500 u320,500 p p p p", {}},
        {"release on the left edge", "d320,500 u270,500 p p p", {}},
        {"release on the right edge", "d320,500 u370,500 p p p", {}},
        {"release on the top edge", "d320,500 u320,470 p p p", {}},
        {"release on the bottom edge", "d320,500 u320,530 p p p", {}},
        {"release outside after a full press", "d320,500 p p u600,500 p p p p", {}},
        {"touch-down on the edge misses", "d370,500 u320,500 p p", {}},
        {"a touch-down while growing back is ignored", "d320,500 p p u320,500 p d320,500 p p p", {5}},
        {"two taps, two clicks", "d320,500 u320,500 p d320,500 u320,500 p", {1, 2}},
    };
    for (const Case& c : cases) {
        // Table, received messages and frame counter all start afresh; otherwise the expected
        // frame numbers would depend on the cases before.
        delete ui;
        ui = new CUICtrl();
        proc.got.clear();
        proc.frame = 0;
        MakeButton(kId, 320, 500);
        Run(c.steps);
        EXPECT_EQ(ClickFrames(kId), c.clicks) << c.name;
        // Cancelled presses must end idle as well, or the button could not be pressed again.
        EXPECT_EQ(ui->Find(kId)->state, BTN_IDLE) << c.name;
    }
}

TEST_F(ButtonTest, PressShrinksTwoStepsAndGrowsBackBeforeTheClick) {
    MakeButton(kId, 320, 500);
    EXPECT_EQ(ui->TouchIn(320, 500), 1);
    std::vector<float> scales;
    // The third held frame shows that shrinking stops at 0.92 however long the finger stays.
    for (int i = 0; i < 3; ++i) {
        Frame();
        scales.push_back(ui->Find(kId)->scale);
    }
    EXPECT_EQ(ui->TouchOut(320, 500), 1);
    for (int i = 0; i < 3; ++i) {
        Frame();
        scales.push_back(ui->Find(kId)->scale);
    }
    const std::vector<float> want = {0.96f, 0.92f, 0.92f, 0.96f, 1.0f, 1.0f};
    ASSERT_EQ(scales.size(), want.size());
    // This comparison allows a tiny rounding error, which is why frame 5 is checked once more for
    // exact equality below.
    for (size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(scales[i], want[i]) << "frame " << i + 1;
    EXPECT_EQ(scales[4], 1.0f);  // exactly, so that the next frame clicks
    EXPECT_EQ(ClickFrames(kId), (std::vector<int>{6}));
}

TEST_F(ButtonTest, OverlappingButtonsBothPressAndBothClick) {
    MakeButton(kId, 320, 500);
    MakeButton(kId + 1, 360, 500);  // x 310..410
    TraceCapture trace("overlap.trace");
    // x 330 lies in both rectangles, 270..370 and 310..410. The result is 1, not a count, although
    // two buttons are pressed.
    EXPECT_EQ(ui->TouchIn(330, 500), 1);
    EXPECT_EQ(ui->TouchOut(330, 500), 1);
    Frame();
    ASSERT_EQ(proc.got.size(), 2u);
    EXPECT_EQ(proc.got[0].a, kId);  // slot order
    EXPECT_EQ(proc.got[1].a, kId + 1);
    EXPECT_EQ(trace.Lines("sound").size(), 2u);
}

TEST_F(ButtonTest, TouchResults) {
    MakeButton(kId, 320, 500);
    EXPECT_EQ(ui->TouchIn(100, 100), 0);
    EXPECT_EQ(ui->TouchMove(320, 500), 0);  // nothing pressed
    EXPECT_EQ(ui->TouchIn(320, 500), 1);
    EXPECT_EQ(ui->TouchMove(330, 510), 1);
    EXPECT_EQ(ui->TouchMove(kId, 330, 510), 1);
    // Leaving the rectangle cancels the press, so the release after it returns 0 even though it is
    // back inside.
    EXPECT_EQ(ui->TouchMove(600, 510), 0);  // cancelled now
    EXPECT_EQ(ui->Find(kId)->state, BTN_CANCELLED);
    EXPECT_EQ(ui->TouchOut(320, 500), 0);
}

TEST_F(ButtonTest, ClickSoundOfTheByIdTouchDown) {
    struct Case {
        int id;
        bool byId;
        size_t sounds;
    } cases[] = {{11, true, 1}, {12, true, 0}, {14, true, 0}, {16, true, 0}, {17, true, 1}, {12, false, 1}};
    // Aimed at one id, the touch-down is silent for 12, 14 and 16 but still taken. Offered to all
    // controls, the same button 12 does sound.
    for (const Case& c : cases) {
        delete ui;
        ui = new CUICtrl();
        MakeButton(c.id, 320, 500);
        TraceCapture trace("click.trace");
        const int took = c.byId ? ui->TouchIn(c.id, 320, 500) : ui->TouchIn(320, 500);
        EXPECT_EQ(took, 1) << c.id;
        const std::vector<std::string> lines = trace.Lines("sound");
        // Must stop the test on a mismatch, since lines[0] is read next.
        ASSERT_EQ(lines.size(), c.sounds) << c.id << (c.byId ? " by id" : " to all");
        if (c.sounds) {
            EXPECT_EQ(lines[0], "\"slot\":1,\"name\":\"sound/button.ogg\",\"loop\":false");
        }
    }
}

TEST_F(ButtonTest, HiddenButtonTakesNoTouchButIsStillFound) {
    MakeButton(kId, 320, 500);
    ui->SetShow(kId, 0);
    EXPECT_EQ(ui->TouchIn(320, 500), 0);
    EXPECT_EQ(ui->TouchIn(kId, 320, 500), 0);
    ui->SetPos(kId, 100, 200);
    // Sets the normal and the pressed frame together, so a button with a separate pressed picture
    // needs pressedFrame written afterwards.
    ui->SetImage(kId, kSheet, 2);
    const _CONTROLDATA* c = ui->Find(kId);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->x, 100.0f);
    EXPECT_EQ(c->y, 200.0f);
    EXPECT_EQ(c->normalFrame, 2);
    EXPECT_EQ(c->pressedFrame, 2);
    ui->Destroy(kId);
    EXPECT_EQ(ui->Find(kId), nullptr);
}

TEST_F(ButtonTest, ReleasedThenHiddenClicksOnlyOnceShownAgain) {
    // Released before any shrink, the button would click in frame 1. Hidden, it keeps the click
    // pending through five frames and delivers it in frame 6, the first one after it is shown
    // again.
    MakeButton(kId, 320, 500);
    ui->TouchIn(320, 500);
    ui->TouchOut(320, 500);
    ui->SetShow(kId, 0);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(proc.got.empty());
    ui->SetShow(kId, 1);
    Frame();
    EXPECT_EQ(ClickFrames(kId), (std::vector<int>{6}));
}

TEST_F(ButtonTest, ButtonWithoutImageTakesNoTouch) {
    // Create alone gives the button no picture, and without one neither kind of touch-down hits
    // it, even at its exact centre.
    ui->Create(UI_BUTTON, kId, 320, 500, 0, 0);
    EXPECT_EQ(ui->TouchIn(320, 500), 0);
    EXPECT_EQ(ui->TouchIn(kId, 320, 500), 0);
}

TEST_F(ButtonTest, DuplicateAndUnknownIds) {
    MakeButton(kId, 320, 500);
    // A second Create with an id in use is ignored: the first button keeps its place and slot 1
    // stays free.
    ui->Create(UI_BUTTON, kId, 10, 10, 0, 0);
    EXPECT_EQ(ui->Find(kId)->x, 320.0f);
    EXPECT_EQ(ui->controls[1].kind, -1);  // no second slot taken

    // A byte copy of the whole table catches a change in any field, so each call with the unknown
    // id 99 must leave the table exactly as it was.
    std::vector<unsigned char> before(sizeof *ui);
    std::memcpy(before.data(), ui, sizeof *ui);
    ui->Destroy(99);
    ui->SetPos(99, 1, 1);
    ui->SetShow(99, 0);
    ui->SetImage(99, kSheet, 1);
    ui->Draw(99);
    EXPECT_EQ(ui->TouchIn(99, 320, 500), 0);
    EXPECT_EQ(ui->TouchMove(99, 320, 500), 0);
    EXPECT_EQ(ui->TouchOut(99, 320, 500), 0);
    EXPECT_EQ(std::memcmp(before.data(), ui, sizeof *ui), 0);
}

TEST_F(ButtonTest, FreedSlotIsReusedAndTheTableHoldsTwoHundred) {
    // Fills every slot with ids 0 to 199, so id 500 is refused for lack of room and not as a
    // duplicate. Destroying 7 frees the one slot it can then take.
    for (int id = 0; id < UI_CONTROLS; ++id) MakeButton(id, 320, 500);
    ui->Create(UI_BUTTON, 500, 0, 0, 0, 0);
    EXPECT_EQ(ui->Find(500), nullptr);
    ui->Destroy(7);
    MakeButton(500, 320, 500);
    EXPECT_EQ(ui->Find(500), &ui->controls[7]);
}

// Draws of button kId, as the recording back end saw them.
class ButtonDrawTest : public UiTest {
protected:
    std::vector<engine::DrawRecord> DrawOnce(int id) {
        engine::RecordingRenderer* rec = engine::RecordingRenderer::Current();
        // Earlier draws are dropped first, so the result holds this one Draw call only. It is
        // returned as a copy, which stays valid after the next Clear().
        rec->Clear();
        ui->Draw(id);
        return rec->Frame();
    }
};

TEST_F(ButtonDrawTest, FrameAndScaleByState) {
    MakeButton(kId, 320, 500);
    // Frames lie side by side, 100 pixels wide, so frame 1 is read from source x 100 and the
    // normal frame 0 from x 0.
    ui->Find(kId)->pressedFrame = 1;
    struct Expect {
        const char* when;
        float srcX;
        float width;
    };
    auto check = [&](const Expect& e) {
        const std::vector<engine::DrawRecord> draws = DrawOnce(kId);
        ASSERT_EQ(draws.size(), 1u) << e.when;
        const engine::DrawRecord& d = draws[0];
        EXPECT_EQ(d.source.x, e.srcX) << e.when;
        // Corner 1 is to the right of corner 0 and corner 2 is opposite it, which gives the width
        // here and the centre below.
        EXPECT_NEAR(d.corners[1].x - d.corners[0].x, e.width, 0.01) << e.when;
        // Centred on the place the unscaled frame covers.
        EXPECT_NEAR((d.corners[0].x + d.corners[2].x) / 2, 320.0f, 0.01) << e.when;
        EXPECT_NEAR((d.corners[0].y + d.corners[2].y) / 2, 500.0f, 0.01) << e.when;
    };
    check({"idle", 0, 100});
    ui->TouchIn(320, 500);
    check({"just pressed", 100, 100});
    Frame();
    Frame();
    check({"fully pressed", 100, 92});
    ui->TouchOut(320, 500);
    Frame();
    // The normal picture returns as soon as the finger lifts, while the size is still at 0.96.
    check({"growing back", 0, 96});
}

TEST_F(ButtonDrawTest, ButtonFortyThreePulsesOnlyWhenIdle) {
    MakeButton(43, 320, 500);
    MakeButton(kId, 320, 700);
    struct Case {
        int timer;
        float width;
    } cases[] = {{0, 100.0f}, {10, 102.0f}, {20, 104.0f}, {30, 102.0f}};
    for (const Case& c : cases) {
        // The pulse depends on this global timer alone, so no frames need to run. The second
        // button, drawn at the same timer values, must stay at 100.
        g_ProcTimer = c.timer;
        const std::vector<engine::DrawRecord> pulse = DrawOnce(43);
        ASSERT_EQ(pulse.size(), 1u);
        EXPECT_NEAR(pulse[0].corners[1].x - pulse[0].corners[0].x, c.width, 0.01) << c.timer;
        const std::vector<engine::DrawRecord> plain = DrawOnce(kId);
        ASSERT_EQ(plain.size(), 1u);
        EXPECT_NEAR(plain[0].corners[1].x - plain[0].corners[0].x, 100.0f, 0.01) << c.timer;
    }
    // At timer 10 the idle button would be 102 wide, so a width of 100 shows that pressing stops
    // the pulse.
    g_ProcTimer = 10;
    ui->TouchIn(43, 320, 500);
    const std::vector<engine::DrawRecord> pressed = DrawOnce(43);
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_NEAR(pressed[0].corners[1].x - pressed[0].corners[0].x, 100.0f, 0.01);
}

TEST_F(ButtonDrawTest, HiddenButtonsAndSlingsDrawNothing) {
    MakeButton(kId, 320, 500);
    ui->SetShow(kId, 0);
    EXPECT_TRUE(DrawOnce(kId).empty());
    // This sling is not hidden; it has no picture of its own and only takes touches.
    ui->Create(UI_SLING, 15, 0, 182, 640, 848);
    EXPECT_TRUE(DrawOnce(15).empty());
}

}  // namespace
