// Where each blit and image draw puts its picture, read back as recorded
// screen corners (design units, y downward).
#include <cmath>
#include <functional>

#include "engine/Sprite.h"
#include "graphics_fixture.h"

namespace {

// Frame terms: w, h, cx, cy and, for frame 1, pivot (6, -4), so fx = 0.65 and
// fy = 0.3; frame 3 has its pivot at the middle of its box.
const std::vector<FrameSpec> kCards = {
    {0x00, 0, 0, 50, 40, 10, 8, {}, {}},
    {0x01, 60, 0, 40, 20, 20, 10, {6, -4, 7, 8}, {}},
    {0x10, 0, 50, 30, 30, 15, 15, {}, {1, 2, 3, 4}},
    {0x11, 100, 100, 64, 32, 0, 0, {32, 16, 0, 0}, {5, 6, 7, 8}},
};

class PlacementTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        WriteSheet("cards", 256, 256, kCards);
        WriteAssetPng("pic.png", 80, 60, nullptr);
        ASSERT_TRUE(g_Grp->LoadSprite(1, "cards"));
        pic_ = g_Grp->LoadImage("pic");
        ASSERT_NE(pic_, nullptr);
    }
    void TearDown() override {
        g_Grp->UnloadImage(pic_);
        GraphicsTest::TearDown();
    }
    engine::Sprite* pic_ = nullptr;
};

struct BlitCase {
    const char* what;
    int rotate;  // rotateAngle before the draw
    std::function<void(Graphics*)> draw;
    Box box;  // the box before any turn
    bool flipX, flipY;
};

TEST_F(PlacementTest, EachRuleGivesTheCornersOfItsFormula) {
    // One case to a line, as a table.
    // clang-format off
    const BlitCase cases[] = {
        // P: the centre lands on (x, y); left-right mirroring keeps it there.
        {"P plain", 0, [](Graphics* g) { g->SpriteBlt(1, 0, 100, 200, 0); }, {90, 192, 140, 232}, false, false},
        {"P mirror x", 0, [](Graphics* g) { g->SpriteBlt(1, 0, 100, 200, 0x01); }, {60, 192, 110, 232}, true, false},
        {"P mirror y", 0, [](Graphics* g) { g->SpriteBlt(1, 0, 100, 200, 0x10); }, {90, 192, 140, 232}, false, true},
        {"P mirror both, other bits ignored", 0, [](Graphics* g) { g->SpriteBlt(1, 0, 100, 200, 0xFF); },
         {60, 192, 110, 232}, true, true},
        {"P tinted", 0, [](Graphics* g) { g->SpriteBlt(1, 0, 100.5f, 200, 1, 2, 3); }, {90.5f, 192, 140.5f, 232},
         false, false},
        {"P SpriteBlt2 mirrored", 0, [](Graphics* g) { g->SpriteBlt2(1, 0, 100, 200, 255, 0, 0, 0x01); },
         {60, 192, 110, 232}, true, false},
        // C: scale 2 centred on the box the frame covers at scale 1 (90..140, 192..232).
        {"C scale 2", 0, [](Graphics* g) { g->SpriteBlt3(1, 0, 100, 200, 2, 2); }, {65, 172, 165, 252}, false, false},
        {"C scale 0.5 x 3", 0, [](Graphics* g) { g->SpriteBlt3(1, 0, 100, 200, 0.5f, 3); }, {102.5f, 152, 127.5f, 272},
         false, false},
        // S: anchor X = 100 - 20 + 52 + 2 - 0.65 - 20, Y = 200 - 10 + 12 - 1 - 0.3 - 10.
        {"S scale 2", 0, [](Graphics* g) { g->SpriteBlt3(1, 1, 100, 200, 2, 2, 255, 0, 0, 0); },
         {61.35f, 178.7f, 141.35f, 218.7f}, false, false},
        // S at scale 1: the pivot pixel lands on (x + px + 1 - fx, y + py - 1 - fy).
        {"S scale 1 mirrored", 0, [](Graphics* g) { g->SpriteBlt3(1, 1, 100, 200, 1, 1, 255, 0, 0, 4, 5, 6, 0x11); },
         {80.35f, 188.7f, 120.35f, 208.7f}, true, true},
        // K: scaled from the top-left corner (x - cx, y - cy).
        {"K", 0, [](Graphics* g) { g->SpriteBltSize(1, 0, 100, 200, 2, 0.5f); }, {90, 192, 190, 212}, false, false},
        {"K colour form", 0, [](Graphics* g) { g->SpriteBltSize(1, 0, 100, 200, 3, 1, 255, 0, 0, -1, 0, 0); },
         {90, 192, 240, 232}, false, false},
        // W: the window, unscaled, with its top-left corner at (x - cx, y - cy).
        {"W", 0, [](Graphics* g) { g->SpriteBlt4(1, 0, 100, 200, 5, 4, 20, 10, 255, 0, 0, 0x01); },
         {90, 192, 110, 202}, true, false},
        // W ignores rotateAngle (and clears it).
        {"W rotated", 30, [](Graphics* g) { g->SpriteBlt4(1, 0, 100, 200, 0, 0, 70, 40, 255, 0, 0, 0); },
         {90, 192, 160, 232}, false, false},
        // The colour forms of SpriteBlt3 are drawn unturned.
        {"S colour form unturned", 45, [](Graphics* g) { g->SpriteBlt3(1, 3, 300, 400, 1, 1, 255, 0, 0, 0); },
         {300.5f, 398.5f, 364.5f, 430.5f}, false, false},
    };
    // clang-format on
    for (const BlitCase& c : cases) {
        Begin();
        g_Grp->rotateAngle = c.rotate;
        c.draw(g_Grp);
        ASSERT_EQ(Draws().size(), 1u) << c.what;
        ExpectBox(Draws()[0], c.box, c.what);
        EXPECT_EQ(Draws()[0].flipX, c.flipX) << c.what;
        EXPECT_EQ(Draws()[0].flipY, c.flipY) << c.what;
        EXPECT_EQ(g_Grp->rotateAngle, 0) << c.what;
    }
}

// Turned clockwise by 90 degrees about the anchor, a corner at offset (dx, dy)
// from it goes to (-dy, dx).
TEST_F(PlacementTest, RotationTurnsAboutThePivot) {
    struct Case {
        const char* what;
        std::function<void(Graphics*)> draw;
        engine::Vec2 corners[4];
    } cases[] = {
        // R: anchor (100 + 6, 200 - 4 - 1); the mirror bit is ignored while turning.
        {"R", [](Graphics* g) { g->SpriteBlt(1, 1, 100, 200, 0x01); }, {{112, 169}, {112, 209}, {92, 209}, {92, 169}}},
        {"R tinted",
         [](Graphics* g) { g->SpriteBlt(1, 1, 100, 200, 9, 9, 9, 9); },
         {{112, 169}, {112, 209}, {92, 209}, {92, 169}}},
        // S with 4 arguments while turning: anchor (332.5, 414.5).
        {"S turned",
         [](Graphics* g) { g->SpriteBlt3(1, 3, 300, 400, 1, 1); },
         {{348.5f, 382.5f}, {348.5f, 446.5f}, {316.5f, 446.5f}, {316.5f, 382.5f}}},
    };
    for (const Case& c : cases) {
        Begin();
        g_Grp->rotateAngle = 90;
        c.draw(g_Grp);
        ASSERT_EQ(Draws().size(), 1u) << c.what;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(Draws()[0].corners[i].x, c.corners[i].x, 2e-3) << c.what << " corner " << i;
            EXPECT_NEAR(Draws()[0].corners[i].y, c.corners[i].y, 2e-3) << c.what << " corner " << i;
        }
        EXPECT_FALSE(Draws()[0].flipX) << c.what;
        EXPECT_EQ(g_Grp->rotateAngle, 0) << c.what;
    }
}

TEST_F(PlacementTest, WindowTakesAnyPartOfTheSheetAndNegativeWidthDrawsNothing) {
    g_Grp->SpriteBlt4(1, 0, 100, 200, 40, 0, 30, 40, 255, 0, 0, 0);
    ASSERT_EQ(Draws().size(), 1u);
    const engine::Rect& src = Draws()[0].source;
    EXPECT_EQ(src.x, 40);  // runs past the frame's own 50 pixels
    EXPECT_EQ(src.w, 30);
    // Negative width: nothing drawn, nothing changed.
    Begin();
    g_Grp->rotateAngle = 72;
    g_Grp->SpriteBlt4(1, 0, 100, 200, 0, 0, -1, 40, 255, 0, 0, 0);
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(g_Grp->rotateAngle, 72);
    // The frame's own rectangle is back for the next draw.
    g_Grp->rotateAngle = 0;
    g_Grp->SpriteBlt(1, 0, 100, 200, 0);
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].source.x, 0);
    EXPECT_EQ(Draws()[0].source.w, 50);
}

TEST_F(PlacementTest, ImagesArePlacedByTheirAlignPoint) {
    // An 80 x 60 picture at (200, 300): the named point lands there.
    const Box aligned[9] = {{200, 300, 280, 360}, {160, 300, 240, 360}, {120, 300, 200, 360},
                            {200, 270, 280, 330}, {160, 270, 240, 330}, {120, 270, 200, 330},
                            {200, 240, 280, 300}, {160, 240, 240, 300}, {120, 240, 200, 300}};
    for (int align = 0; align < 9; ++align) {
        Begin();
        g_Grp->DrawImage(pic_, 200, 300, 0, align);
        ASSERT_EQ(Draws().size(), 1u);
        ExpectBox(Draws()[0], aligned[align], ("align " + std::to_string(align)).c_str());
    }
    struct Case {
        const char* what;
        std::function<void(Graphics*, engine::Sprite*)> draw;
        Box box;
    } cases[] = {
        {"DrawImage2 centre",
         [](Graphics* g, engine::Sprite* p) { g->DrawImage2(p, 200, 300, 90, 0, 0, 0, 4); },
         {160, 270, 240, 330}},
        {"DrawImage3 scale 2 about the centre",
         [](Graphics* g, engine::Sprite* p) { g->DrawImage3(p, 200, 300, 2, 2, 255, 0, 0, 0, 4); },
         {120, 240, 280, 360}},
        {"DrawImage3 scale about the top-left",
         [](Graphics* g, engine::Sprite* p) { g->DrawImage3(p, 200, 300, 0.5f, 2, 255, 0, 0, 0, 0); },
         {200, 300, 240, 420}},
        // 70 x 40 window scaled 1.5, its bottom-right corner at (200, 300); 10 + 70 is the width.
        {"DrawImage5 at the picture's edge",
         [](Graphics* g, engine::Sprite* p) { g->DrawImage5(p, 200, 300, 10, 20, 70, 40, 255, 0, 0, 1.5f, 8); },
         {95, 240, 200, 300}},
    };
    for (const Case& c : cases) {
        Begin();
        c.draw(g_Grp, pic_);
        ASSERT_EQ(Draws().size(), 1u) << c.what;
        ExpectBox(Draws()[0], c.box, c.what);
    }
    // One pixel past either edge of the picture draws nothing.
    Begin();
    g_Grp->DrawImage5(pic_, 200, 300, 10, 20, 71, 40, 255, 0, 0, 1, 0);
    g_Grp->DrawImage5(pic_, 200, 300, 0, 21, 10, 40, 255, 0, 0, 1, 0);
    g_Grp->DrawImage(nullptr, 0, 0, 0, 0);
    EXPECT_TRUE(Draws().empty());
    // After a window the whole picture is shown again.
    g_Grp->DrawImage5(pic_, 200, 300, 10, 20, 70, 40, 255, 0, 0, 1, 0);
    g_Grp->DrawImage(pic_, 0, 0, 0, 0);
    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_EQ(Draws()[0].source.x, 10);
    EXPECT_EQ(Draws()[1].source.w, 80);
    EXPECT_EQ(Draws()[1].source.h, 60);
}

TEST_F(PlacementTest, DepthScalesTowardTheScreenCentre) {
    const float z = 1138.0f / 1.1566f;
    for (int depth : {0, 370, 985}) {
        Begin();
        g_Grp->depthOffset = depth;
        g_Grp->SpriteBlt(1, 0, 100, 200, 0);
        g_Grp->DrawImage(pic_, 200, 300, 0, 0);
        g_Grp->depthOffset = 0;
        ASSERT_EQ(Draws().size(), 2u);
        const float k = z / (z + depth);
        auto toward = [k](Box b) {
            return Box{320 + (b.left - 320) * k, 569 + (b.top - 569) * k, 320 + (b.right - 320) * k,
                       569 + (b.bottom - 569) * k};
        };
        const std::string what = "depth " + std::to_string(depth);
        ExpectBox(Draws()[0], toward({90, 192, 140, 232}), what.c_str());
        ExpectBox(Draws()[1], toward({200, 300, 280, 360}), what.c_str());
        EXPECT_NEAR(Draws()[0].depth, depth, 1e-3);
    }
    EXPECT_NEAR(z / (z + 985), 0.4997, 1e-4);
}

}  // namespace
