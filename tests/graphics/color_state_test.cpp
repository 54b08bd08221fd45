// The colour step, the restore step, and what stays on a sprite between draws.
#include <functional>

#include "engine/Sprite.h"
#include "graphics_fixture.h"

namespace {

class ColorStateTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        WriteSheet(
            "tiles", 64, 64,
            {{0, 0, 0, 16, 16, 8, 8, {}, {}}, {0, 16, 0, 16, 16, 8, 8, {}, {}}, {0, 32, 0, 16, 16, 8, 8, {}, {}}});
        WriteAssetPng("pic.png", 32, 32, nullptr);
        ASSERT_TRUE(g_Grp->LoadSprite(2, "tiles"));
        pic_ = g_Grp->LoadImage("pic");
        ASSERT_NE(pic_, nullptr);
    }
    void TearDown() override {
        g_Grp->UnloadImage(pic_);
        GraphicsTest::TearDown();
    }
    const engine::DrawRecord& Only() {
        EXPECT_EQ(Draws().size(), 1u);
        static engine::DrawRecord none;
        return Draws().empty() ? none : Draws().back();
    }
    engine::Sprite* pic_ = nullptr;
};

TEST_F(ColorStateTest, ColourStepSetsTheProgramUniformsOfEachMode) {
    struct Case {
        const char* what;
        std::function<void(Graphics*, engine::Sprite*)> draw;
        const char* colorType;
        const char* uniColor;
        const char* alphaKey;  // null: not checked
    } cases[] = {
        // Channels at level 0: no colour and, because a mode was asked for, no opacity either.
        {"0x111 at 0", [](Graphics* g, engine::Sprite*) { g->SpriteBlt3(2, 0, 50, 50, 1, 1, 100, 0x111, 0, 0); }, "0",
         "0,0,0,0.392157", nullptr},
        {"0x111 at 51", [](Graphics* g, engine::Sprite*) { g->SpriteBlt3(2, 0, 50, 50, 1, 1, 255, 0x111, 51, 0); }, "3",
         "0.2,0.2,0.2,1", nullptr},
        {"green only", [](Graphics* g, engine::Sprite*) { g->SpriteBlt4(2, 0, 50, 50, 0, 0, 8, 8, 51, 0x010, 255, 0); },
         "3", "0,1,0,0.2", nullptr},
        // Greyscale is tested before the channels; uniColor keeps its rest value.
        {"0x1001", [](Graphics* g, engine::Sprite*) { g->SpriteBltSize(2, 0, 50, 50, 1, 1, 9, 0x1001, 200); }, "1",
         "0,0,0,1", nullptr},
        {"DrawImage2 grey at 175",
         [](Graphics* g, engine::Sprite* p) { g->DrawImage2(p, 50, 50, 175, 0x10000000, 0, 0, 0); }, "5", "0,0,0,1",
         "0.686275"},
        {"DrawImage5 grey at 175",
         [](Graphics* g, engine::Sprite* p) { g->DrawImage5(p, 50, 50, 0, 0, 8, 8, 175, 0x10000000, 0, 1, 0); }, "5",
         "0,0,0,0.686275", "0.686275"},
        // Only the two image forms know the grey-at-opacity bit.
        {"DrawImage3 ignores 0x10000000",
         [](Graphics* g, engine::Sprite* p) { g->DrawImage3(p, 50, 50, 1, 1, 175, 0x10000000, 0, 0, 0); }, "0",
         "0,0,0,0.686275", nullptr},
        {"SpriteBlt2 red", [](Graphics* g, engine::Sprite*) { g->SpriteBlt2(2, 1, 50, 50, 255, 0x001, 128, 0); }, "3",
         "0.501961,0,0,1", nullptr},
    };
    // Frame 2 holds the colour program, so its draws show the program's state.
    g_Grp->SpriteBlt3(2, 2, 0, 0, 1, 1, 255, 0x1000, 0, 0);
    for (const Case& c : cases) {
        Begin();
        c.draw(g_Grp, pic_);
        const engine::DrawRecord& d = Only();
        EXPECT_EQ(d.program, "colorProgram") << c.what;
        EXPECT_EQ(UniformOf(d, "colorType"), c.colorType) << c.what;
        EXPECT_EQ(UniformOf(d, "uniColor"), c.uniColor) << c.what;
        if (c.alphaKey) {
            EXPECT_EQ(UniformOf(d, "alphaKey"), c.alphaKey) << c.what;
        }
        // The rest state is back right after the draw.
        Begin();
        g_Grp->SpriteBlt(2, 2, 0, 0, 0);
        EXPECT_EQ(UniformOf(Draws().back(), "colorType"), "0") << c.what;
        EXPECT_EQ(UniformOf(Draws().back(), "uniColor"), "0,0,0,1") << c.what;
    }
}

TEST_F(ColorStateTest, ColourProgramStaysOnTheSpriteExceptAfterSpriteBlt2) {
    // Lent for one draw by SpriteBlt2.
    g_Grp->SpriteBlt2(2, 0, 50, 50, 255, 0x1000, 0, 0);
    g_Grp->SpriteBlt(2, 0, 50, 50, 255, 255, 255, 128);
    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_EQ(Draws()[0].program, "colorProgram");
    EXPECT_NE(Draws()[1].program, "colorProgram");
    EXPECT_EQ(Draws()[1].opacity, 128);
    // Kept after a colour form of SpriteBlt3: a later tinted half-opacity blit
    // goes through the colour program at rest, which shows the texel opaque.
    Begin();
    g_Grp->SpriteBlt3(2, 0, 50, 50, 1, 1, 255, 0x111, 80, 0);
    g_Grp->SpriteBlt(2, 0, 50, 50, 255, 255, 255, 128);
    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_EQ(Draws()[1].program, "colorProgram");
    EXPECT_EQ(UniformOf(Draws()[1], "colorType"), "0");
    // A colour flag word of 0 leaves a sprite's program as it is.
    Begin();
    g_Grp->DrawImage2(pic_, 0, 0, 255, 0, 0, 0, 0);
    EXPECT_NE(Only().program, "colorProgram");
    // The frame loses the program only with its sheet.
    ASSERT_TRUE(g_Grp->LoadSprite(2, "tiles"));
    Begin();
    g_Grp->SpriteBlt(2, 0, 50, 50, 0);
    EXPECT_NE(Only().program, "colorProgram");
}

TEST_F(ColorStateTest, OpacityAndTintPersistAsTheFormsSay) {
    struct Step {
        std::function<void(Graphics*)> draw;
        int opacity;  // of this draw
        int red;      // tint red of this draw
    };
    const Step steps[] = {
        {[](Graphics* g) { g->SpriteBlt(2, 0, 0, 0, 0); }, 255, 255},
        // The colour forms of SpriteBlt3 and SpriteBltSize leave their opacity.
        {[](Graphics* g) { g->SpriteBlt3(2, 0, 0, 0, 1, 1, 90, 0, 0, 0); }, 90, 255},
        {[](Graphics* g) { g->SpriteBlt(2, 0, 0, 0, 0x01); }, 90, 255},
        // The tinted forms leave their tint; the plain one draws with both.
        {[](Graphics* g) { g->SpriteBlt(2, 0, 0, 0, 10, 20, 30); }, 90, 10},
        {[](Graphics* g) { g->SpriteBlt(2, 0, 0, 0, 0); }, 90, 10},
        // SpriteBlt with alpha sets its own and puts 255 back.
        {[](Graphics* g) { g->SpriteBlt(2, 0, 0, 0, 40, 40, 40, 60); }, 60, 40},
        {[](Graphics* g) { g->SpriteBlt(2, 0, 0, 0, 0); }, 255, 40},
        {[](Graphics* g) { g->SpriteBltSize(2, 0, 0, 0, 1, 1, 70, 0, 0, 5, 5, 5); }, 70, 5},
        // A negative red leaves the tint alone.
        {[](Graphics* g) { g->SpriteBltSize(2, 0, 0, 0, 1, 1, 70, 0, 0, -1, 99, 99); }, 70, 5},
        {[](Graphics* g) { g->SpriteBlt(2, 0, 0, 0, 0); }, 70, 5},
        // The 4-argument forms draw opaque and leave the sprite so.
        {[](Graphics* g) { g->SpriteBlt3(2, 0, 0, 0, 1, 1); }, 255, 5},
        {[](Graphics* g) { g->SpriteBltSize(2, 0, 0, 0, 1, 1, 33, 0, 0); }, 33, 5},
        {[](Graphics* g) { g->SpriteBltSize(2, 0, 0, 0, 1, 1); }, 255, 5},
        // SpriteBlt2 and SpriteBlt4 set their own and restore 255.
        {[](Graphics* g) { g->SpriteBlt2(2, 0, 0, 0, 20, 0, 0, 0); }, 20, 5},
        {[](Graphics* g) { g->SpriteBlt4(2, 0, 0, 0, 0, 0, 4, 4, 21, 0, 0, 0); }, 21, 5},
        {[](Graphics* g) { g->SpriteBlt(2, 0, 0, 0, 0); }, 255, 5},
    };
    int i = 0;
    for (const Step& s : steps) {
        Begin();
        s.draw(g_Grp);
        const engine::DrawRecord& d = Only();
        EXPECT_EQ(d.opacity, s.opacity) << "step " << i;
        EXPECT_EQ(d.tint.r, s.red) << "step " << i;
        ++i;
    }
    // Pictures: every image form restores 255; DrawImage draws with what is there.
    Begin();
    g_Grp->DrawImage2(pic_, 0, 0, 50, 0, 0, 0, 0);
    g_Grp->DrawImage(pic_, 0, 0, 0, 0);
    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_EQ(Draws()[0].opacity, 50);
    EXPECT_EQ(Draws()[1].opacity, 255);
}

TEST_F(ColorStateTest, RotateAngleIsKeptByABlitThatDrawsNothing) {
    g_Grp->rotateAngle = 45;
    g_Grp->SpriteBlt(2, 3, 10, 10, 0);  // frame index == frameCount
    g_Grp->SpriteBlt(2, -1, 10, 10, 0);
    g_Grp->SpriteBlt3(7, 0, 10, 10, 1, 1);  // empty slot
    g_Grp->SpriteBlt(99, 0, 10, 10, 0);
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(g_Grp->rotateAngle, 45);
    g_Grp->SpriteBlt(2, 0, 100, 100, 0);
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(g_Grp->rotateAngle, 0);
    // Turned 45 degrees: the top edge is no longer level.
    EXPECT_GT(std::abs(Draws()[0].corners[0].y - Draws()[0].corners[1].y), 5);
    // Image draws neither use nor clear it.
    g_Grp->rotateAngle = 30;
    g_Grp->DrawImage(pic_, 0, 0, 0, 0);
    EXPECT_EQ(g_Grp->rotateAngle, 30);
    EXPECT_NEAR(Draws().back().corners[0].y, Draws().back().corners[1].y, 1e-3);
}

}  // namespace
