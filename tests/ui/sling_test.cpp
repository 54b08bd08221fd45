#include <gtest/gtest.h>

#include <vector>

#include "ui/UICtrl.h"
#include "ui_fixture.h"

namespace {

// The title's list: touch area x 0..640, y 182..1030, vertical, min 0.
constexpr int kList = 15;

class SlingTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ui->Create(UI_SLING, kList, 0, 182, 640, 848);
        ui->SetSlingDir(kList, 1);
        ui->SetSlingMin(kList, 1, 0);
        ui->SetSlingAccelSpeed(kList, 20);
        ui->SetSlingMax(kList, 1, 2000);
    }
    const _SLINGDATA& Rec() { return *ui->FindSling(kList); }
    float Pos() { return ui->GetSlingPos(kList, 1); }
    // Positions after each of n frames.
    std::vector<float> Run(int n) {
        std::vector<float> seen;
        for (int i = 0; i < n; ++i) {
            Frame();
            seen.push_back(Pos());
        }
        return seen;
    }
    // A quick upward drag: the last step of 13 pixels and the release come
    // in one batch, so the release is within the fling window. Ends at -20.
    void FlickUp() {
        ui->TouchIn(320, 600);
        Frame();
        ui->TouchMove(320, 590);
        Frame();
        ui->TouchMove(320, 580);
        ui->TouchOut(320, 577);
    }
};

TEST_F(SlingTest, FreshRecord) {
    const _SLINGDATA& s = Rec();
    EXPECT_EQ(s.id, kList);
    EXPECT_EQ(s.touching, 0);
    EXPECT_EQ(s.edgeX, 12);
    EXPECT_EQ(s.edgeY, 12);
    EXPECT_EQ(s.reduceSpeed, 2);
    EXPECT_EQ(s.maxSpeed, 50);
    EXPECT_EQ(s.maxX, 0);
    EXPECT_EQ(s.minX, -1);  // never set: still the fill
    EXPECT_EQ(s.flingDir, FLING_NONE);
    EXPECT_EQ(ui->GetSlingPos(kList, 0), 0.0f);
    EXPECT_EQ(Pos(), 0.0f);
}

TEST_F(SlingTest, FastReleaseFlingsAtTheCapForTwentyFiveFrames) {
    FlickUp();
    EXPECT_EQ(Rec().flingDir, FLING_UP);
    EXPECT_EQ(Rec().flingSpeed, 50);  // 20 x 13, capped
    EXPECT_EQ(Pos(), -20.0f);
    const std::vector<float> seen = Run(26);
    EXPECT_EQ(seen[0], -70.0f);
    EXPECT_EQ(seen[1], -118.0f);
    EXPECT_EQ(seen[24], -670.0f);  // 50 + 48 + ... + 2 = 650 pixels
    EXPECT_EQ(seen[25], -670.0f);
    EXPECT_EQ(Rec().flingDir, FLING_NONE);
}

TEST_F(SlingTest, FlingRunsOutOnItsTwentyFifthFrame) {
    FlickUp();
    Run(24);
    EXPECT_EQ(Rec().flingDir, FLING_UP);
    Run(1);
    EXPECT_EQ(Rec().flingDir, FLING_NONE);
}

TEST_F(SlingTest, SlowReleaseDoesNotFling) {
    ui->TouchIn(320, 600);
    Frame();
    ui->TouchMove(320, 590);
    Frame();
    ui->TouchMove(320, 570);
    Frame();  // the finger rests 33 ms before it lifts
    ui->TouchOut(320, 570);
    EXPECT_EQ(Rec().flingDir, FLING_NONE);
    EXPECT_EQ(Run(3), (std::vector<float>{-30, -30, -30}));
}

TEST_F(SlingTest, SingleMoveDragComparesWithThePreviousDrag) {
    // The first drag of a new table has no earlier touch to compare with.
    ui->TouchIn(320, 600);
    ui->TouchMove(320, 560);
    ui->TouchOut(320, 560);
    EXPECT_EQ(Rec().flingDir, FLING_NONE);
    EXPECT_EQ(Pos(), -40.0f);
    // The next one-move drag compares its release (590) with the last touch
    // of that drag (560).
    Frame();
    ui->TouchIn(320, 600);
    ui->TouchMove(320, 590);
    ui->TouchOut(320, 590);
    EXPECT_EQ(Rec().flingDir, FLING_DOWN);
    EXPECT_EQ(Rec().flingSpeed, 50);
}

TEST_F(SlingTest, OverscrollIsHeldAtTheEdgeAndSpringsBack) {
    ui->TouchIn(320, 600);
    ui->TouchMove(320, 700);
    EXPECT_EQ(Pos(), 12.0f);  // e - min
    EXPECT_EQ(Run(3), (std::vector<float>{12, 12, 12}));
    ui->TouchOut(320, 700);
    EXPECT_EQ(Run(2), (std::vector<float>{0, 0}));

    ui->SetSlingPos(kList, 1, 40.0f);
    EXPECT_EQ(Run(5), (std::vector<float>{28, 16, 4, 0, 0}));
    ui->SetSlingPos(kList, 1, -2040.0f);
    EXPECT_EQ(Run(5), (std::vector<float>{-2028, -2016, -2004, -2000, -2000}));

    ui->TouchIn(320, 600);
    ui->TouchMove(320, 100);
    EXPECT_EQ(Pos(), -2012.0f);  // -(max + e)
}

TEST_F(SlingTest, FlingIntoTheEndStopsAndBounces) {
    ui->SetSlingMax(kList, 1, 100);
    FlickUp();
    // Stops at -(max + e) with two edges of bounce, pushed once more each
    // frame while the spring pulls back, then rests at -max.
    EXPECT_EQ(Run(6), (std::vector<float>{-70, -112, -112, -112, -100, -100}));
    EXPECT_EQ(Rec().flingDir, FLING_NONE);
    EXPECT_EQ(Rec().bounceY, 0.0f);
}

TEST_F(SlingTest, NegativeMaximumIsStoredAsZero) {
    ui->SetSlingMax(kList, 1, -300);
    EXPECT_EQ(Rec().maxY, 0);
    FlickUp();
    EXPECT_EQ(Pos(), -12.0f);  // the drag is already held at the margin
    EXPECT_EQ(Rec().flingDir, FLING_UP);
    EXPECT_EQ(Run(5), (std::vector<float>{-12, -12, -12, 0, 0}));
    EXPECT_EQ(Rec().bounceY, 0.0f);
}

TEST_F(SlingTest, TouchDownStopsAFling) {
    FlickUp();
    Run(3);
    const float at = Pos();
    EXPECT_EQ(ui->TouchIn(320, 600), 1);
    EXPECT_EQ(Rec().flingDir, FLING_NONE);
    EXPECT_EQ(Pos(), at);
    EXPECT_EQ(Run(2), (std::vector<float>{at, at}));
}

TEST_F(SlingTest, WithoutDirectionFollowsTheFingerOnly) {
    ui->Create(UI_SLING, 16, 0, 0, 640, 1138);
    ui->TouchIn(16, 320, 600);
    Frame();
    ui->TouchMove(16, 100, 900);
    ui->TouchMove(16, 90, 1000);
    ui->TouchOut(16, 80, 1010);
    EXPECT_EQ(ui->GetSlingPos(16, 0), -230.0f);
    EXPECT_EQ(ui->GetSlingPos(16, 1), 400.0f);  // far past any margin
    EXPECT_EQ(ui->FindSling(16)->flingDir, FLING_NONE);
    Run(3);
    EXPECT_EQ(ui->GetSlingPos(16, 0), -230.0f);
    EXPECT_EQ(ui->GetSlingPos(16, 1), 400.0f);
}

TEST_F(SlingTest, TouchAreaIsStrict) {
    struct Case {
        int x, y, took;
    } cases[] = {{0, 600, 0}, {1, 600, 1}, {640, 600, 0}, {320, 182, 0}, {320, 183, 1}, {320, 1030, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ui->TouchIn(kList, c.x, c.y), c.took) << c.x << "," << c.y;
        ui->TouchOut(kList, c.x, c.y);
    }
}

TEST_F(SlingTest, SettersAndGetterByIdAndAxis) {
    ui->SetSlingPos(kList, 0, 5.5f);
    ui->SetSlingPos(kList, 1, -7.5f);
    EXPECT_EQ(ui->GetSlingPos(kList, 0), 5.5f);
    EXPECT_EQ(ui->GetSlingPos(kList, 1), -7.5f);
    EXPECT_EQ(Rec().dragStartY, -7.5f);
    EXPECT_EQ(ui->GetSlingPos(kList, 2), -1000.0f);
    EXPECT_EQ(ui->GetSlingPos(kList, -1), -1000.0f);
    EXPECT_EQ(ui->GetSlingPos(99, 1), -1000.0f);
    ui->SetSlingMin(kList, 2, 50);
    ui->SetSlingMax(kList, 2, 50);
    EXPECT_EQ(Rec().minX, -1);
    EXPECT_EQ(Rec().minY, 0);
    EXPECT_EQ(Rec().maxY, 2000);
    ui->SetSlingDir(99, 0);
    EXPECT_EQ(Rec().direction, 1);
}

TEST_F(SlingTest, TenRecordsForTheLifeOfTheTable) {
    for (int id = 1; id < UI_SLINGS; ++id) ui->Create(UI_SLING, id, 0, 0, 640, 1138);
    ui->SetSlingPos(1, 1, 33.0f);
    ui->Destroy(1);
    // The record of a destroyed sling stays taken, so an eleventh id gets
    // none, even in the freed slot.
    ui->Create(UI_SLING, 30, 0, 0, 640, 1138);
    EXPECT_EQ(ui->FindSling(30), nullptr);
    EXPECT_EQ(ui->GetSlingPos(30, 1), -1000.0f);
    EXPECT_EQ(ui->TouchIn(30, 320, 600), 0);
    ui->Process();
    // Coming back under its old id links to its old record, state and all.
    ui->Destroy(30);
    ui->Create(UI_SLING, 1, 0, 0, 640, 1138);
    EXPECT_EQ(ui->GetSlingPos(1, 1), 33.0f);
}

}  // namespace
