// Rectangles, the clip and text, as recorded.
#include <algorithm>
#include <string>

#include "engine/Primitives.h"
#include "graphics_fixture.h"
#include "ui/Font.h"

namespace {

using PrimitiveTest = GraphicsTest;

// Folds the record's corners into upright edges. The box starts inside out, with huge minima and
// tiny maxima, so the first corner sets all four edges and the order of the corners does not
// matter. The top is the smallest y, because recorded corners count y downward.
Box Bounds(const engine::DrawRecord& d) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const engine::Vec2& c : d.corners) {
        b.left = std::min(b.left, c.x);
        b.right = std::max(b.right, c.x);
        b.top = std::min(b.top, c.y);
        b.bottom = std::max(b.bottom, c.y);
    }
    return b;
}

// Compares edges, not sizes: want holds left, top, right and bottom. The slack of 2e-3 absorbs
// float rounding in the corners and is far below one unit.
void ExpectBounds(const engine::DrawRecord& d, Box want, const char* what) {
    const Box b = Bounds(d);
    EXPECT_NEAR(b.left, want.left, 2e-3) << what;
    EXPECT_NEAR(b.top, want.top, 2e-3) << what;
    EXPECT_NEAR(b.right, want.right, 2e-3) << what;
    EXPECT_NEAR(b.bottom, want.bottom, 2e-3) << what;
}

TEST_F(PrimitiveTest, FillsOutlinesAndLineWidth) {
    // The arguments are a position and a size, so the expected edges are 10 + 100 = 110 and 20 +
    // 50 = 70. The final 4 is the line width; DrawRect takes no alpha, and its record must be
    // opaque.
    g_Grp->DrawRect(10, 20, 100, 50, 253, 94, 41, 4);
    EXPECT_EQ(engine::GetLineWidth(), 4);
    g_Grp->FillRectAlpha(0, 0, 640, 1138, 0x1FF, 0, 0, 100);
    EXPECT_EQ(engine::GetLineWidth(), 4);  // only FillRect and DrawRect set it
    // The width was 4 until here, so reading 1 next shows that FillRect sets it. Red 0x1FF keeps
    // its low byte, 255, and alpha 0x180 keeps 0x80, which is 128.
    g_Grp->FillRect(5, 6, 7, 8, 0x1FF, 0, 0, 0x180);
    EXPECT_EQ(engine::GetLineWidth(), 1);
    ASSERT_EQ(Draws().size(), 3u);
    const engine::DrawRecord& outline = Draws()[0];
    EXPECT_EQ(outline.kind, engine::DrawRecord::kLineLoop);
    ExpectBox(outline, {10, 20, 110, 70}, "outline");
    EXPECT_EQ(outline.lineWidth, 4);
    EXPECT_NEAR(outline.rgba[0], 253 / 255.0, 1e-6);
    EXPECT_EQ(outline.rgba[3], 1);
    // Low 8 bits, premultiplied by the alpha.
    const engine::DrawRecord& dim = Draws()[1];
    EXPECT_EQ(dim.kind, engine::DrawRecord::kSolid);
    ExpectBounds(dim, {0, 0, 640, 1138}, "dim");
    // Red comes to 255/255 times 100/255, about 0.392, the same as the alpha. Unmultiplied it
    // would be 1, as it is for FillRect below.
    EXPECT_NEAR(dim.rgba[0], 255 * 100 / 255.0 / 255.0, 1e-6);
    EXPECT_NEAR(dim.rgba[3], 100 / 255.0, 1e-6);
    // FillRect is not premultiplied.
    const engine::DrawRecord& fill = Draws()[2];
    ExpectBounds(fill, {5, 6, 12, 14}, "fill");
    EXPECT_NEAR(fill.rgba[0], 1, 1e-6);
    EXPECT_NEAR(fill.rgba[3], 128 / 255.0, 1e-6);
}

TEST_F(PrimitiveTest, ClipReplacesAndEndsWithoutNesting) {
    g_Grp->SetClip(10, 10, 50, 50);
    // This clip does not overlap the first one, so an intersection would be empty. The record must
    // hold exactly this rectangle.
    g_Grp->SetClip(21, 304, 598, 598);
    g_Grp->FillRect(0, 0, 640, 1138, 0, 0, 0, 255);
    // One EndClip answers two SetClip calls. If clips were stacked, the first would come back here
    // and the second fill would still be scissored.
    g_Grp->EndClip();
    g_Grp->FillRect(0, 0, 640, 1138, 0, 0, 0, 255);
    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_TRUE(Draws()[0].scissor);
    // Engine points, y upward: bottom = 1138 - 304 - 598.
    const int want[4] = {21, 236, 598, 598};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Draws()[0].scissorRect[i], want[i]) << i;
    EXPECT_FALSE(Draws()[1].scissor);
}

// Gives each test a new Font, so a size, font slot or current font set by one test cannot reach
// the next. The font is made after the base set-up and deleted before the base tear-down, so it
// lives only while the graphics fixture is up.
class TextTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        g_Font = new Font();
    }
    void TearDown() override {
        delete g_Font;
        g_Font = nullptr;
        GraphicsTest::TearDown();
    }
};

TEST_F(TextTest, AlignCodesAndTheBoxBottom) {
    for (const char* text : {"Ab", "A much longer title"}) {
        // Empties the record list, so indices 0 to 2 below belong to this text alone.
        Begin();
        g_Font->DrawText(text, 320, 600, 0, 255, 255, 255, 255);
        g_Font->DrawText(text, 320, 600, 1, 255, 255, 255, 255);
        g_Font->DrawText(text, 320, 600, 2, 10, 20, 30, 128);
        ASSERT_EQ(Draws().size(), 3u) << text;
        const Box start = Bounds(Draws()[0]), middle = Bounds(Draws()[1]), end = Bounds(Draws()[2]);
        EXPECT_NEAR(start.left, 320, 2e-3) << text;
        // Code 0 puts the left edge at x, 1 the middle and 2 the right edge. The middle gets a
        // wider tolerance, enough for a start rounded to a whole unit: an odd width moves the
        // centre by 0.5.
        EXPECT_NEAR((middle.left + middle.right) / 2, 320, 0.51) << text;
        EXPECT_NEAR(end.right, 320, 2e-3) << text;
        for (const Box& b : {start, middle, end}) {
            EXPECT_NEAR(b.bottom, 598, 2e-3) << text;  // y - 2
            EXPECT_GT(b.bottom - b.top, 10) << text;
        }
        // Label colour and opacity are recorded apart. Red stays 10 and is not scaled by 128/255
        // to about 5.
        EXPECT_EQ(Draws()[2].tint.r, 10);
        EXPECT_EQ(Draws()[2].opacity, 128);
    }
}

TEST_F(TextTest, OffScreenTestAndSizeThatPersists) {
    struct Case {
        float y;
        bool drawn;
    } cases[] = {{1190, true}, {1191, false}, {-48, true}, {-49, false}};
    for (const Case& c : cases) {
        Begin();
        g_Font->DrawText("Off", 100, c.y, 0, 255, 255, 255, 255);
        EXPECT_EQ(Draws().size(), c.drawn ? 1u : 0u) << c.y;
    }
    Begin();
    g_Font->DrawText("Size", 100, 500, 0, 255, 255, 255, 255);
    // Set once, and it must hold for both later draws. The first label, drawn before it, gives the
    // height at the font's initial size to compare with.
    g_Font->SetSize(26);
    g_Font->DrawText("Size", 100, 500, 0, 255, 255, 255, 255);
    g_Font->DrawText("Size", 100, 700, 0, 255, 255, 255, 255);
    // Empty text adds no record, so four calls leave three.
    g_Font->DrawText("", 100, 700, 0, 255, 255, 255, 255);
    ASSERT_EQ(Draws().size(), 3u);
    const float small = Bounds(Draws()[0]).bottom - Bounds(Draws()[0]).top;
    const float big = Bounds(Draws()[1]).bottom - Bounds(Draws()[1]).top;
    EXPECT_GT(big, small * 1.4f);
    EXPECT_NEAR(Bounds(Draws()[2]).bottom - Bounds(Draws()[2]).top, big, 1e-3);
    // A text longer than the buffer is cut to 1023 bytes, not overrun.
    std::string huge;
    while (huge.size() < 3000) huge += std::string(63, 'i') + "\n";
    Begin();
    g_Font->DrawText(huge.c_str(), 0, 500, 0, 255, 255, 255, 255);
    ASSERT_EQ(Draws().size(), 1u);
    // The label's texture name is a prefix followed by the drawn text, so its length tells how
    // much text survived: 6 + 1023 = 1029.
    EXPECT_EQ(Draws()[0].texture.size(), std::string("label:").size() + 1023);
}

// A fitted text keeps within its width, and the same text, width and size
// give the same box every time, whatever was fitted in between.
TEST_F(TextTest, FittedTextKeepsItsWidthWhateverWasFittedBefore) {
    const char* longTitle = "A much longer title";
    g_Font->SetSize(30);
    // The order matters. Entries 3 and 4 repeat 0 and 1 after other fits have run, so a result
    // left over from an earlier fit would show. Entry 5 repeats the text and width from a smaller
    // starting size.
    struct Case {
        const char* text;
        float maxWidth;
        int size;
    } cases[] = {{longTitle, 1000, 30}, {longTitle, 120, 30}, {"Ab", 120, 30},
                 {longTitle, 1000, 30}, {longTitle, 120, 30}, {longTitle, 120, 20}};
    std::vector<float> widths;
    for (const Case& c : cases) {
        Begin();
        g_Font->SetSize(c.size);
        g_Font->DrawTextFit(c.text, 320, 600, 1, c.maxWidth, 255, 255, 255, 255);
        ASSERT_EQ(Draws().size(), 1u) << c.text;
        const Box box = Bounds(Draws()[0]);
        widths.push_back(box.right - box.left);
        EXPECT_LE(widths.back(), c.maxWidth + 1) << c.text << " in " << c.maxWidth;
        // Fitting may draw at a smaller size, but the size the caller set must survive the call.
        EXPECT_EQ(g_Font->size, c.size) << "the size is put back";
    }
    EXPECT_GT(widths[0], 200) << "room enough: drawn at the size set";
    EXPECT_LT(widths[1], widths[0]);
    EXPECT_EQ(widths[3], widths[0]);
    EXPECT_EQ(widths[4], widths[1]);
    EXPECT_LE(widths[5], widths[4]);
    // If size 30 fitted to a width of 118, starting from 20 must land above 94.4 and no wider than
    // 118.
    EXPECT_GT(widths[5], widths[4] * 0.8f) << "from a smaller size it shrinks less, not to another answer";
}

TEST_F(TextTest, BitmapFontKindAndUnknownKinds) {
    // One glyph "A", 10 x 12 at (0, 0) of the page, advance 11.
    const std::string fnt =
        "info face=\"t\" size=32\ncommon lineHeight=32 base=26 scaleW=64 scaleH=64 pages=1\n"
        "page id=0 file=\"t.png\"\nchars count=1\n"
        "char id=65 x=0 y=0 width=10 height=12 xoffset=0 yoffset=0 xadvance=11 page=0\n";
    WriteAsset("fnt/t.fnt", std::vector<unsigned char>(fnt.begin(), fnt.end()));
    WriteAssetPng("fnt/t.png", 64, 64, nullptr);
    // Slot 2 is the one a new Font draws with; currentFont is not touched until later in this
    // test. Kind 1 makes DrawText read the slot's name as a bitmap font, which adds one record per
    // glyph instead of one per label.
    std::snprintf(g_Font->fonts[2].name, sizeof g_Font->fonts[2].name, "%s", "fnt/t.fnt");
    g_Font->fonts[2].kind = 1;
    g_Font->SetSize(64);  // scale 2
    g_Font->DrawText("AA", 100, 500, 2, 255, 255, 255, 255);
    ASSERT_EQ(Draws().size(), 2u);
    EXPECT_EQ(Draws()[0].texture, "fnt/t.png");
    // The box (2 x 11 advance, 32 high, times 2) ends at x with its bottom at y - 2.
    ExpectBox(Draws()[0], {56, 434, 76, 458}, "first glyph");
    // This is x plus the text width, 100 + 44, even though the right-aligned box itself ends at
    // 100.
    EXPECT_NEAR(g_Font->lastRight, 144, 1e-3);
    g_Font->fonts[2].kind = 2;
    Begin();
    g_Font->DrawText("AA", 100, 500, 0, 255, 255, 255, 255);
    // No Begin is needed between these two draws: neither the unknown kind nor slot 4 may add a
    // record, so one check at the end covers both.
    g_Font->currentFont = 4;
    g_Font->DrawText("AA", 100, 500, 0, 255, 255, 255, 255);
    EXPECT_TRUE(Draws().empty());
}

}  // namespace
