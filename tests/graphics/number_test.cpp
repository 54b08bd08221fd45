// Image numbers: digits, zero fill, alignment, vAlign codes and `back`.
#include <vector>

#include "graphics_fixture.h"

namespace {

// Sheet 6: frames 0 and 1 are not digits; frame 2 + d is the digit d,
// 10 + d pixels wide and 20 high, its centre at (w / 2, 10).
std::vector<FrameSpec> DigitFrames() {
    std::vector<FrameSpec> frames = {{0, 0, 30, 5, 5, 0, 0, {}, {}}, {0, 0, 40, 5, 5, 0, 0, {}, {}}};
    for (int d = 0; d < 10; ++d) frames.push_back({0, d * 30, 0, 10 + d, 20, (10 + d) / 2, 10, {}, {}});
    return frames;
}

class NumberTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        WriteSheet("digits", 300, 64, DigitFrames());
        ASSERT_TRUE(g_Grp->LoadSprite(6, "digits"));
        g_Grp->CreateNumber(0, 6, 2, -1, -1, -1);  // as the game's sets: own widths, handle at y
    }
    // Left edges of the drawn digits and their source x (which digit).
    std::vector<float> Lefts() {
        std::vector<float> out;
        for (const engine::DrawRecord& d : Draws()) out.push_back(d.corners[0].x);
        return out;
    }
    std::vector<int> Digits() {
        std::vector<int> out;
        for (const engine::DrawRecord& d : Draws()) out.push_back(static_cast<int>(d.source.x) / 30);
        return out;
    }
};

TEST_F(NumberTest, PlainFormLaysDigitsOutByTheirWidths) {
    struct Case {
        const char* what;
        int fill;
        long long value;
        int align;
        std::vector<int> digits;
        std::vector<float> lefts;  // x = 300
        int back;
    } cases[] = {
        {"fill 4, value 7", 4, 7, 0, {0, 0, 0, 7}, {300, 310, 320, 330}, 347},
        {"more digits than the fill", 2, 12345, 0, {1, 2, 3, 4, 5}, {300, 311, 323, 336, 350}, 365},
        // The sign is drawn as nothing and takes no room; zeros come before it.
        {"negative", 0, -45, 0, {4, 5}, {300, 314}, 329},
        {"negative with fill", 5, -45, 0, {0, 0, 4, 5}, {300, 310, 320, 334}, 349},
        // S = 11, odd: the start moves left by (S - 1) / 2.
        {"centred, odd width", 0, 1, 1, {1}, {295}, 306},
        {"ends at x", 0, 90, 2, {9, 0}, {271, 290}, 300},
        {"int64",
         0,
         9000000000LL,
         0,
         {9, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {300, 319, 329, 339, 349, 359, 369, 379, 389, 399},
         409},
    };
    for (const Case& c : cases) {
        Begin();
        g_Grp->SetFillZeroNumber(c.fill);
        g_Grp->DrawImageNumber(0, c.value, 300, 500, c.align);
        EXPECT_EQ(Digits(), c.digits) << c.what;
        const std::vector<float> lefts = Lefts();
        ASSERT_EQ(lefts.size(), c.lefts.size()) << c.what;
        for (size_t i = 0; i < lefts.size(); ++i) EXPECT_NEAR(lefts[i], c.lefts[i], 2e-3) << c.what << " " << i;
        EXPECT_EQ(g_Grp->GetBackNumberPos(), c.back) << c.what;
        // The digits' handles sit on y.
        for (const engine::DrawRecord& d : Draws()) EXPECT_NEAR(d.corners[0].y, 490, 2e-3) << c.what;
    }
}

TEST_F(NumberTest, ZeroFillIsConsumedByOneDraw) {
    g_Grp->SetFillZeroNumber(4);
    g_Grp->DrawImageNumber(0, 7, 0, 100, 0);
    EXPECT_EQ(Draws().size(), 4u);
    Begin();
    g_Grp->DrawImageNumber(0, 7, 0, 100, 0);
    EXPECT_EQ(Digits(), std::vector<int>{7});
    // The scaled form consumes it too.
    g_Grp->SetFillZeroNumber(3);
    g_Grp->DrawImageNumber(0, 7, 0, 100, 255, 0, 0, 1, 1, 0);
    Begin();
    g_Grp->DrawImageNumber(0, 7, 0, 100, 0);
    EXPECT_EQ(Draws().size(), 1u);
}

TEST_F(NumberTest, VAlignCodesAndFixedAdvance) {
    struct Case {
        int vAlign, advance;
        float top;   // of the digit 3 (13 x 20, centre (6, 10)) drawn at y = 500
        float left;  // at x = 300
    } cases[] = {
        {0, -1, 490, 300},   // centred on y
        {1, -1, 500, 300},   // top at y
        {2, -1, 480, 300},   // bottom at y
        {-1, -1, 490, 300},  // handle at y
        {7, 16, 490, 294},   // handle at x too, with a fixed advance
        {1, 16, 500, 300},
    };
    for (const Case& c : cases) {
        Begin();
        g_Grp->CreateNumber(1, 6, 2, c.advance, c.vAlign, -1);
        g_Grp->DrawImageNumber(1, 33, 300, 500, 0);
        ASSERT_EQ(Draws().size(), 2u) << c.vAlign;
        EXPECT_NEAR(Draws()[0].corners[0].y, c.top, 2e-3) << c.vAlign;
        EXPECT_NEAR(Draws()[0].corners[0].x, c.left, 2e-3) << c.vAlign;
        const float step = c.advance == -1 ? 13 : 16;
        EXPECT_NEAR(Draws()[1].corners[0].x - Draws()[0].corners[0].x, step, 2e-3) << c.vAlign;
    }
}

TEST_F(NumberTest, UndrawableDigitsAreSkipped) {
    // Zero at frame 4: the digits 8 and 9 fall past the sheet's 12 frames.
    g_Grp->CreateNumber(1, 6, 4, -1, -1, -1);
    g_Grp->CreateNumber(2, 6, 4, 16, -1, -1);
    g_Grp->DrawImageNumber(1, 1892, 100, 100, 0);
    EXPECT_EQ(Draws().size(), 2u);                        // the 1 and the 2
    EXPECT_EQ(g_Grp->GetBackNumberPos(), 100 + 13 + 14);  // no room for 8 and 9
    Begin();
    g_Grp->DrawImageNumber(2, 1892, 100, 100, 0);
    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_EQ(g_Grp->GetBackNumberPos(), 100 + 4 * 16);
    // Handles at x + t (vAlign -1 with a fixed advance): 100 - 6 and 148 - 7.
    EXPECT_NEAR(Draws()[0].corners[0].x, 94, 2e-3);
    EXPECT_NEAR(Draws()[1].corners[0].x, 141, 2e-3);
    // An empty sheet slot or a set out of range draws nothing.
    Begin();
    g_Grp->CreateNumber(2, 9, 0, -1, -1, -1);
    g_Grp->DrawImageNumber(2, 5, 100, 100, 0);
    g_Grp->DrawImageNumber(3, 5, 100, 100, 0);
    g_Grp->DrawImageNumber(-1, 5, 100, 100, 255, 0, 0, 1, 1, 0);
    EXPECT_TRUE(Draws().empty());
}

TEST_F(NumberTest, ScaledFormScalesStepsAndCutsTowardZero) {
    // 12 at scale 1.5: S = (11 + 12) * 1.5 = 34.5; centred on 300 the row
    // starts at 300 - 17.25, cut to 282, and ends at 316.5, cut to 316.
    g_Grp->DrawImageNumber(0, 12, 300, 500, 255, 0x1000, 0, 1.5f, 1.5f, 1);
    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_EQ(g_Grp->GetBackNumberPos(), 316);
    EXPECT_EQ(Draws()[0].program, "colorProgram");
    // Rule S, no pivot: the box starts at the blit point - cx + scaleX - fx - (w * s - w) / 2,
    // the blit points being 282 + cx and 282 + 16.5 + cx.
    const float w1 = 11, w2 = 12;
    const float left1 = 282 + 5 - 5 + 1.5f - 5.0f / 11 - (w1 * 1.5f - w1) / 2;
    const float left2 = 282 + 16.5f + 6 - 6 + 1.5f - 0.5f - (w2 * 1.5f - w2) / 2;
    EXPECT_NEAR(Draws()[0].corners[0].x, left1, 2e-3);
    EXPECT_NEAR(Draws()[1].corners[0].x, left2, 2e-3);
    EXPECT_NEAR(Draws()[1].corners[1].x - Draws()[1].corners[0].x, w2 * 1.5f, 2e-3);
    // Ending at x: back returns to x.
    Begin();
    g_Grp->DrawImageNumber(0, 12, 300, 500, 255, 0, 0, 2, 2, 2);
    EXPECT_EQ(g_Grp->GetBackNumberPos(), 300);
}

}  // namespace
