// Golden pictures: one scene per family drawn on the headless back end and
// compared with its golden (support/Golden.h).
#include <functional>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/ImageCodec.h"
#include "engine/Renderer.h"
#include "graphics_fixture.h"
#include "support/Golden.h"
#include "support/Program.h"
#include "ui/Font.h"

namespace {

// The test card: four coloured quadrants, a pure black band (which the colour
// modes pass unchanged), a half-transparent band and a transparent corner.
void Card(int x, int y, unsigned char* p) {
    // The pattern repeats every 48 pixels. The quadrant colour is written first and the bands then
    // overwrite it: (26, 20) lies in the green quadrant but comes out black, because the black
    // band runs 6 pixels past the middle.
    x %= 48;
    y %= 48;
    const bool right = x >= 24, bottom = y >= 24;
    const unsigned char quad[4][3] = {{230, 60, 60}, {60, 200, 60}, {60, 60, 230}, {240, 240, 240}};
    const unsigned char* c = quad[(bottom ? 2 : 0) + (right ? 1 : 0)];
    p[0] = c[0];
    p[1] = c[1];
    p[2] = c[2];
    p[3] = 255;
    if (y >= 18 && y < 24 && x < 30) p[0] = p[1] = p[2] = 0;
    if (y >= 40 && x < 24) p[3] = 128;
    if (x >= 40 && y >= 40) p[3] = 0;
}

// A seven-segment digit d in a box w x 40: segments 4 pixels thick, 3 pixels
// in from the box's edges so that neighbours stay apart.
void Segment(int d, int w, int x, int y, unsigned char* p) {
    // Segments a to f run clockwise from the top and g crosses the middle. The digit indexes this
    // table, so it must be 0 to 9.
    static const char* on[10] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                 "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
    auto lit = [&](char s) { return std::string(on[d]).find(s) != std::string::npos; };
    x -= 3;
    y -= 3;
    // The inset leaves a box w - 6 wide and 34 high. For the digit 1, w = 14 gives 8, so its
    // right-hand segments cover inner x 4 to 7, which is x 7 to 10 of the box.
    w -= 6;
    const bool inside = x >= 0 && x < w && y >= 0 && y < 34;
    const bool top = y < 4, mid = y >= 15 && y < 19, bot = y >= 30;
    const bool left = x < 4, right = x >= w - 4, upper = y < 17;
    const bool v =
        inside && ((top && lit('a')) || (mid && lit('g')) || (bot && lit('d')) || (right && upper && lit('b')) ||
                   (right && !upper && lit('c')) || (left && !upper && lit('e')) || (left && upper && lit('f')));
    // Unlit pixels get the same colour, so only alpha tells a segment from a gap and filtering at
    // an edge mixes in no other colour.
    p[0] = 255;
    p[1] = 220;
    p[2] = 120;
    p[3] = v ? 255 : 0;
}

class GoldenTest : public GraphicsTest {
protected:
    // Check reads the finished frame back as pixels, so this suite replaces the base class's
    // recording back end.
    std::unique_ptr<engine::Backend> MakeBackend() override { return engine::CreateHeadlessBackend(); }

    void SetUp() override {
        GraphicsTest::SetUp();
        std::vector<FrameSpec> cards;
        // Opacity and the colour program stay on a frame after a draw, so the scenes need several
        // copies of the card to keep one draw's settings from reaching another.
        for (int i = 0; i < 16; ++i) cards.push_back({0x01, 0, 0, 48, 48, 24, 24, {8, 8, 0, 0}, {}});
        cards.push_back({0, 48, 0, 48, 48, 0, 0, {}, {}});    // 16: the opaque grid, beside the card's clear corner
        // It covers x 56 to 87 and y 8 to 39 of a grid that fills x 48 to 95 and y 0 to 47, which
        // leaves 8 opaque texels on every side.
        cards.push_back({0, 56, 8, 32, 32, 16, 16, {}, {}});  // 17: opaque with its border
        WriteSheet("cards", 96, 48, cards, [](int x, int y, unsigned char* p) {
            if (x < 48) return Card(x, y, p);
            const bool line = (x % 8) == 0 || (y % 8) == 0;
            p[0] = line ? 250 : 40;
            p[1] = line ? 250 : 90;
            p[2] = line ? 250 : 160;
            p[3] = 255;
        });
        // Digit d is 14 pixels wide for the 1 and 24 for the others, at x = 24 d.
        std::vector<FrameSpec> digits;
        for (int d = 0; d < 10; ++d)
            digits.push_back({0, d * 24, 0, d == 1 ? 14 : 24, 40, d == 1 ? 7 : 12, 20, {}, {}});
        // The painter gets sheet coordinates: x / 24 picks the digit and x % 24 the column in its
        // cell. Columns 14 to 23 of the 1 lie outside its frame and fail Segment's inside test, so
        // they stay transparent.
        WriteSheet("digits", 240, 40, digits, [](int x, int y, unsigned char* p) {
            const int d = x / 24;
            Segment(d, d == 1 ? 14 : 24, x % 24, y, p);
        });
        // The gradients never wrap a byte: red ends at 63 * 4 = 252, green at 47 * 5 = 235, and
        // blue falls to 255 - 126 = 129.
        WriteAssetPng("photo.png", 64, 48, [](int x, int y, unsigned char* p) {
            p[0] = static_cast<unsigned char>(x * 4);
            p[1] = static_cast<unsigned char>(y * 5);
            p[2] = static_cast<unsigned char>(255 - x * 2);
            p[3] = 255;
        });
        ASSERT_TRUE(g_Grp->LoadSprite(9, "cards"));
        ASSERT_TRUE(g_Grp->LoadSprite(6, "digits"));
        for (engine::Sprite*& p : photos_) {
            p = g_Grp->LoadImage("photo");
            ASSERT_NE(p, nullptr);
        }
    }
    void TearDown() override {
        // The pictures are released while g_Grp still exists; the base TearDown deletes it.
        for (engine::Sprite* p : photos_) g_Grp->UnloadImage(p);
        GraphicsTest::TearDown();
    }

    // Draws one scene in a fresh frame and compares it with the golden of the same name. The frame
    // must end before the screenshot is taken. A failed screenshot leaves only this function, so
    // the caller's clean-up still runs.
    void Check(const std::string& scene, const std::function<void()>& draw) {
        engine::Renderer* r = backend_->GetRenderer();
        backend_->BeginFrame();
        r->BeginFrame();
        draw();
        r->EndFrame();
        engine::RgbaImage got;
        ASSERT_TRUE(backend_->Screenshot(&got));
        ExpectGolden(scene, got);
    }

    // Grey backdrop stripes, so that opacity shows.
    static void Backdrop() {
        for (int y = 0; y < 1138; y += 40) g_Grp->FillRect(0, y, 640, 20, 70, 70, 70, 255);
    }

    engine::Sprite* photos_[4] = {nullptr, nullptr, nullptr, nullptr};
};

TEST_F(GoldenTest, Blits) {
    Check("blits", [this] {
        Backdrop();
        Graphics* g = g_Grp;
        // Row 1: mirroring, rotation, tint, opacity.
        g->SpriteBlt(9, 0, 50, 60, 0);
        g->SpriteBlt(9, 0, 120, 60, 0x01);
        g->SpriteBlt(9, 0, 190, 60, 0x10);
        g->SpriteBlt(9, 0, 260, 60, 0x11);
        // The angle serves one blit: the draw below turns and sets rotateAngle back to 0, so the
        // card after it stands upright.
        g->rotateAngle = 30;
        g->SpriteBlt(9, 0, 330, 60, 0);
        g->SpriteBlt(9, 1, 400, 60, 255, 128, 0);
        g->SpriteBlt(9, 1, 470, 60, 255, 255, 255, 128);
        g->SpriteBlt2(9, 2, 540, 60, 100, 0, 0, 0);
        // Row 2: every colour mode.
        g->SpriteBlt2(9, 2, 50, 160, 255, 0x1000, 0, 0);
        g->SpriteBlt2(9, 2, 120, 160, 255, 0x001, 200, 0x01);
        // This leaves frame 3 on the colour program, which the first draw of row 3 depends on.
        g->SpriteBlt3(9, 3, 190, 160, 1, 1, 255, 0x111, 100, 0);
        g->SpriteBlt3(9, 4, 260, 160, 1, 1, 60, 0x111, 0, 0);  // no colour, and opaque
        g->SpriteBlt3(9, 5, 330, 160, 1, 1, 255, 0x1001, 255, 0x10);
        g->SpriteBlt3(9, 6, 400, 160, 1, 1, 255, 0x001, 255, 0);
        g->SpriteBlt3(9, 7, 470, 160, 1, 1, 128, 0x100, 255, 0);
        g->SpriteBlt3(9, 8, 540, 160, 1.25f, 0.75f, 255, 0x010, 150, 40, 40, 40, 0x01);
        // Row 3: what stays on a frame, scale forms and windows.
        g->SpriteBlt(9, 3, 50, 260, 255, 255, 255, 128);  // keeps the colour program: opaque
        g->SpriteBlt3(9, 9, 120, 260, 1, 1, 100, 0, 0, 0);
        g->SpriteBlt(9, 9, 190, 260, 0x01);  // keeps opacity 100
        g->SpriteBlt3(9, 10, 260, 260, 1.5f, 1.5f);
        // A window is placed by the frame's centre, not its own: its top-left corner lands on (330
        // - 24, 260 - 24) = (306, 236), and its 30 x 48 pixels reach (336, 284).
        g->SpriteBlt4(9, 11, 330, 260, 0, 0, 30, 48, 255, 0, 0, 0);
        g->SpriteBlt4(9, 12, 400, 260, 12, 12, 24, 24, 255, 0x1000, 0, 0x11);
        g->SpriteBltSize(9, 13, 450, 260, 1.5f, 0.75f);
        g->SpriteBltSize(9, 14, 550, 260, 0.75f, 1.5f, 255, 0, 0, 90, 200, 255);
        // Row 4: pictures.
        g->DrawImage(photos_[0], 60, 380, 0x01, 4);
        g->DrawImage2(photos_[1], 140, 380, 175, 0x10000000, 0, 0, 3);
        g->DrawImage3(photos_[2], 320, 380, 1.5f, 0.75f, 128, 0, 0, 0x10, 4);
        // Align 5 puts the middle of the right edge on the point. The 40 x 30 window at scale 2 is
        // 80 x 60, so it covers x 480 to 560 and y 350 to 410.
        g->DrawImage5(photos_[3], 560, 380, 8, 8, 40, 30, 175, 0x10000000, 0, 2, 5);
        g->DrawImage3(photos_[0], 320, 480, 0.5f, 0.5f, 255, 0x1000, 0, 0, 1);
    });
}

TEST_F(GoldenTest, Numbers) {
    Check("numbers", [] {
        Graphics* g = g_Grp;
        g->DrawRect(320, 0, 0, 1138, 90, 90, 90, 1);  // the x of the aligned rows
        // The three sets share sheet slot 6 with the zero at frame 0. Set 0 advances by each
        // digit's own width; sets 1 and 2 advance by 30 pixels and differ in vertical alignment.
        g->CreateNumber(0, 6, 0, -1, -1, -1);
        g->CreateNumber(1, 6, 0, 30, 0, -1);
        g->CreateNumber(2, 6, 0, 30, 2, -1);
        // The ten digits take 9 * 24 + 14 = 230 pixels, so this row runs from 320 to 550, and the
        // one with align 2 from 90 to 320.
        g->DrawImageNumber(0, 1234567890, 320, 80, 0);
        g->DrawImageNumber(0, 1234567890, 320, 140, 1);
        g->DrawImageNumber(0, 1234567890, 320, 200, 2);
        g->SetFillZeroNumber(4);
        g->DrawImageNumber(0, 7, 40, 280, 0);
        // The end position must be read before another number is drawn. 0007 fills 40 to 136, so
        // this one starts at 160; the fill was used up by the first draw, and the sign takes no
        // room.
        g->DrawImageNumber(0, -45, g->GetBackNumberPos() + 24, 280, 0);  // placed after the first
        g->DrawImageNumber(1, 2024, 40, 360, 0);                         // fixed advance, centred on y
        g->DrawImageNumber(2, 2024, 340, 360, 0);                        // fixed advance, bottom on y
        // With no height this is a line at y = 360. The 40-pixel digits of set 1 straddle it from
        // 340 to 380, and those of set 2 stand on it from 320 to 360.
        g->DrawRect(0, 360, 640, 0, 90, 90, 90, 1);
        // Scaled widths are summed before centring: (24 + 14 + 24) * 1.5 = 93, so the row starts
        // at 320 - 46.5, cut to 273.
        g->DrawImageNumber(0, 314, 320, 460, 255, 0, 0, 1.5f, 1.5f, 1);
        g->DrawImageNumber(0, 271, 320, 540, 255, 0x111, 160, 1.0f, 2.0f, 1);
        g->DrawImageNumber(0, 161, 320, 620, 128, 0, 0, 2.0f, 1.0f, 1);
    });
}

TEST_F(GoldenTest, PrimitivesWithClip) {
    Check("primitives", [this] {
        Graphics* g = g_Grp;
        g->FillRect(0, 0, 640, 1138, 30, 60, 90, 255);
        g->FillRect(40, 40, 200, 120, 253, 94, 41, 255);
        const int alphas[4] = {0, 100, 175, 255};
        // The squares start at x = 20, 170, 320 and 470. The first two overlap the orange fill, so
        // they blend over two colours.
        for (int i = 0; i < 4; ++i) g->FillRectAlpha(20 + i * 150, 100, 120, 120, 255, 255, 255, alphas[i]);
        g->DrawRect(40, 260, 200, 100, 0, 0, 0, 4);
        g->DrawRect(300, 260, 200, 100, 253, 94, 41, 4);
        g->DrawRect(520, 260, 80, 100, 255, 255, 255, 1);
        // A clip replaced by a second one, then ended.
        g->SetClip(0, 0, 100, 100);
        g->SetClip(21, 404, 598, 300);
        // Larger than the clip on all four sides, so the visible part shows the clip's exact
        // edges: x 21 to 619, y 404 to 704.
        g->FillRect(0, 380, 640, 360, 200, 200, 60, 255);
        // Scaling about the middle of the unscaled box gives y 392 to 776, so the clip cuts both
        // top and bottom.
        g->SpriteBlt3(9, 16, 320, 560, 8, 8);
        // Centred on the clip's top-left corner, so only the picture's lower right quarter shows.
        // The photo drawn after EndClip sits on the opposite corner and reaches past the old clip.
        g->DrawImage(photos_[0], 21, 404, 0, 4);
        g->EndClip();
        g->DrawImage(photos_[1], 619, 704, 0, 4);
        g->FillRectAlpha(0, 900, 640, 238, 0, 0, 0, 200);
    });
}

TEST_F(GoldenTest, TextAligns) {
    Font font;
    // g_Font borrows a local object, so it is cleared again before the test returns.
    g_Font = &font;
    Check("text", [&font] {
        g_Grp->DrawRect(320, 0, 0, 1138, 90, 90, 90, 1);
        const char* texts[2] = {"Red Apple", "A stage title that is longer"};
        int y = 100;
        for (int size : {16, 26, 40}) {
            font.SetSize(size);
            for (const char* t : texts)
                for (int align = 0; align < 3; ++align) {
                    // The colour shifts with the align to tell the rows apart: green goes 200,
                    // 140, 80 and blue 80, 160, 240.
                    font.DrawText(t, 320, static_cast<float>(y), align, 255, 200 - align * 60, 80 + align * 80, 255);
                    y += size + 12;
                }
        }
        font.DrawText("Half opacity\nand a second line", 320, static_cast<float>(y + 60), 1, 255, 255, 255, 128);
    });
    g_Font = nullptr;
}

TEST_F(GoldenTest, Depths) {
    Check("depths", [] {
        Graphics* g = g_Grp;
        Backdrop();
        const int depths[3] = {0, 370, 985};
        const float xs[3] = {60, 380, 200};
        const float ys[3] = {60, 120, 640};
        for (int i = 0; i < 3; ++i) {
            // The outline marks where the sprite would lie at depth 0: 48 * 4 = 192 pixels, from
            // the same corner because frame 16 has its centre at (0, 0).
            g->DrawRect(static_cast<int>(xs[i]), static_cast<int>(ys[i]), 192, 192, 253, 94, 41, 1);
            // Unlike rotateAngle, the depth lasts until it is reset. Depth 985 roughly halves
            // distances from the screen centre (320, 569), so the third sprite moves from (200,
            // 640) to about (260, 604).
            g->depthOffset = depths[i];
            g->SpriteBltSize(9, 16, xs[i], ys[i], 4, 4);
            g->depthOffset = 0;
        }
    });
}

// Opaque art at full opacity is drawn without blending (the same pixels)
// when it is big enough to pay for the draw call it splits off.
TEST_F(GoldenTest, OpaqueArtSkipsBlendingWhereItPays) {
    struct Case {
        const char* what;
        std::function<void()> middle;
        int calls;
    } cases[] = {
        {"big opaque", [] { g_Grp->SpriteBlt3(9, 17, 300, 300, 3, 3); }, 3},
        {"small opaque", [] { g_Grp->SpriteBlt(9, 17, 300, 300, 0); }, 1},
        {"big, border touches clear texels", [] { g_Grp->SpriteBlt3(9, 16, 300, 300, 3, 3); }, 1},
        {"big opaque at half opacity", [] { g_Grp->SpriteBltSize(9, 17, 300, 300, 3, 3, 128, 0, 0); }, 1},
    };
    engine::Renderer* r = backend_->GetRenderer();
    // The blits share one sheet and can merge into one call; an unblended middle splits them into
    // three. The half-opacity case comes last because opacity stays on frame 17, and the small
    // case draws with a form that keeps it.
    for (const Case& c : cases) {
        backend_->BeginFrame();
        r->BeginFrame();
        g_Grp->SpriteBlt(9, 0, 100, 100, 0);
        c.middle();
        g_Grp->SpriteBlt(9, 0, 100, 100, 0);
        r->EndFrame();
        EXPECT_EQ(r->DrawCallsLastFrame(), c.calls) << c.what;
    }
}

// On a back end that decodes, a picture whose header is fine but whose data
// is cut short gives nothing.
TEST_F(GoldenTest, CutShortPictureLoadsNothing) {
    const std::string bytes = Slurp(AssetRoot() + "photo.png");
    std::vector<unsigned char> png(bytes.begin(), bytes.end());
    // A PNG's signature and header fields take 29 bytes, so half of more than 60 still holds them
    // and the cut falls in later data.
    ASSERT_GT(png.size(), 60u);
    png.resize(png.size() / 2);
    WriteAsset("cut.png", png);
    // The frame table is valid, so LoadSprite can fail only on the picture.
    WriteAsset("cut.ani", FrameTable({{0, 0, 0, 8, 8, 0, 0, {}, {}}}));
    // Both failures are expected. The setting lives in a shared object, so it is switched back on
    // for later tests.
    engine::FileUtils::Get()->SetPopupNotify(false);
    EXPECT_FALSE(g_Grp->LoadSprite(3, "cut"));
    EXPECT_EQ(g_Grp->LoadImage("cut"), nullptr);
    engine::FileUtils::Get()->SetPopupNotify(true);
}

}  // namespace
