// The sheet tool's own steps: catalogue parsing, templates, frame tables, packing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "AniFormat.h"
#include "Catalogue.h"
#include "Packer.h"
#include "Template.h"

namespace {

using sheets::Catalogue;

// One frame line carries each optional clause at once, so a clause that swallowed its neighbour's
// tokens would shift the values checked below. The asserts on sizes and pointers come before the
// indexing that relies on them.
TEST(CatalogueTest, ParsesEveryFieldOfAFrame) {
    Catalogue c;
    std::string error;
    ASSERT_TRUE(sheets::ParseCatalogue(
        "# comment\n"
        "sheet weftline_03 8 name play\n"
        "frame 14 art svg/star.svgf \"label=Two words\" fs=28 at 180,939 at 320,939 rect 142,119,76,76 "
        "pivot 180,157 name star_earned trim none id game_btn_next=27 id title_btn_play=13 : a star: it pops\n"
        "image logo svg/logo.svgf es=1 size 400,300 : the mark\n",
        &c, &error))
        << error;
    ASSERT_EQ(c.sheets.size(), 1u);
    const sheets::CatalogueSheet& s = c.sheets[0];
    EXPECT_EQ(s.name, "weftline_03");
    EXPECT_EQ(s.slot, 8);
    EXPECT_EQ(s.slotName, "play");
    // The count is the highest index plus one, not the number of frame lines: a lone frame 14
    // gives 15, leaving 0 to 13 as gaps.
    EXPECT_EQ(s.FrameCount(), 15);
    const sheets::CatalogueFrame* f = s.Find(14);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->kind, "art");
    // Only label and fs count as parameters. The id clauses also hold an equals sign, but they go
    // to the button list instead.
    ASSERT_EQ(f->params.size(), 2u);
    EXPECT_EQ(f->params[0].key, "label");
    EXPECT_EQ(f->params[0].value, "Two words");
    ASSERT_EQ(f->anchors.size(), 2u);
    EXPECT_EQ(f->anchors[1].x, 320);
    EXPECT_EQ(f->rectW, 76);
    EXPECT_TRUE(f->hasPivot);
    // The pivot is kept as written, in the same coordinates as the anchors; it is not made
    // relative to the first anchor's 180,939.
    EXPECT_EQ(f->pivot.y, 157);
    EXPECT_EQ(f->trim, sheets::Trim::None);
    // The purpose starts after the first standalone colon and runs to the end of the line, so a
    // later colon stays in the text.
    EXPECT_EQ(f->purpose, "a star: it pops");
    EXPECT_EQ(f->name, "star_earned");
    ASSERT_EQ(f->buttons.size(), 2u);
    EXPECT_EQ(f->buttons[0].name, "game_btn_next");
    EXPECT_EQ(f->buttons[0].id, 27);
    EXPECT_EQ(f->buttons[1].name, "title_btn_play");
    EXPECT_EQ(f->buttons[1].id, 13);
    ASSERT_EQ(c.images.size(), 1u);
    EXPECT_EQ(c.images[0].width, 400);
    // Compares addresses: the lookup hands back the catalogue's own element, so the pointer is
    // good only while that vector is left unchanged.
    EXPECT_EQ(c.FindSlot(8), &c.sheets[0]);
}

TEST(CatalogueTest, RejectsMalformedLinesWithTheirNumber) {
    // Each pair is an input and a fragment its error must contain. Apart from the fault under test
    // the lines are kept well formed, since an earlier error would hide the expected one. Slot 14
    // is the first value past the range.
    const char* cases[][2] = {
        {"frame 0 art a.svgf at 0,0 rect 0,0,1,1 : x\n", "frame before any sheet"},
        {"sheet s 14\n", "slot 0..13"},
        {"sheet s 1\nsheet s 2\n", "twice"},
        {"sheet s 1\nframe 0 art a.svgf at 0,0 rect 0,0,1,1 : x\nframe 0 art a.svgf at 0,0 rect 0,0,1,1 : y\n",
         "frame 0 twice"},
        {"sheet s 1\nframe 0 odd a.svgf at 0,0 rect 0,0,1,1 : x\n", "unknown kind"},
        {"sheet s 1\nframe 600 art a.svgf at 0,0 rect 0,0,1,1 : x\n", "bad frame index"},
        {"sheet s 1\nframe 0 art a.svgf rect 0,0,1,1 : x\n", "needs at and rect"},
        {"sheet s 1\nframe 0 art a.svgf at 0,0 rect 0,0,0,5 : x\n", "out of range"},
        {"sheet s 1\nframe 0 art a.svgf at 0,0 rect 0,0,3000,5 : x\n", "out of range"},
        {"sheet s 1\nframe 0 art a.svgf at 0 rect 0,0,1,1 : x\n", "bad anchor"},
        {"sheet s 1\nframe 0 art a.svgf at 0,0 rect 0,0,1,1\n", "purpose"},
        {"sheet s 1\nframe 0 art a.svgf \"x=1 at 0,0 rect 0,0,1,1 : x\n", "unclosed quote"},
        {"sheet s 1\nframe 0 art a.svgf at 0,0 rect 0,0,1,1 trim some : x\n", "trim is"},
        {"image Bad a.svgf size 1,1 : x\n", "name"},
        {"sheet s 1 name\n", "slot name"},
        {"sheet s 1 label x\n", "slot name"},
        {"sheet s 1\nframe 0 art a.svgf at 0,0 rect 0,0,1,1 name Big : x\n", "bad frame name"},
        {"sheet s 1\nframe 0 art a.svgf at 0,0 rect 0,0,1,1 name a name b : x\n", "bad frame name"},
        {"sheet s 1\nframe 0 art a.svgf at 0,0 rect 0,0,1,1 id pause : x\n", "bad button id"},
        {"sheet s 1\nframe 0 art a.svgf at 0,0 rect 0,0,1,1 id pause=x : x\n", "bad button id"},
        {"sheet s 1\nframe 0 art a.svgf at 0,0 rect 0,0,1,1 id =3 : x\n", "bad button id"},
        {"sheet s 1\nframe 0 art a.svgf at 0,0 rect 0,0,1,1 id pause=-1 : x\n", "bad button id"},
    };
    for (const auto& c : cases) {
        // A fresh catalogue per case keeps sheets from an earlier input from causing a "twice"
        // error in a later one.
        Catalogue cat;
        std::string error;
        EXPECT_FALSE(sheets::ParseCatalogue(c[0], &cat, &error)) << c[0];
        EXPECT_NE(error.find(c[1]), std::string::npos) << c[0] << " -> " << error;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
    }
}

// Writes small template files to a scratch directory and expands them from there, so includes are
// resolved through real files.
class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files.
        // Within one process the tests share the directory, which mkdir -p accepts when it already
        // exists.
        dir_ = ::testing::TempDir() + "/art-template-" + std::to_string(::getpid());
        std::string mk = "mkdir -p " + dir_;
        ASSERT_EQ(std::system(mk.c_str()), 0);
        Write("inner.svgf", "<g>${label}:${w*2}</g>");
        // With the parameter self set to @deep.svgf, this file includes itself without end, which
        // is how the nesting limit is reached.
        Write("deep.svgf", "${self}");
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before a template reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ + "/" + name) << text; }
    bool Expand(const std::string& text, std::vector<sheets::Param> params, std::string* out, std::string* error) {
        Write("t.svgf", text);
        return sheets::Template(dir_).ExpandFile("t.svgf", params, out, error);
    }
    std::string dir_;
};

TEST_F(TemplateTest, ExpandsTextArithmeticAndIncludes) {
    // With w = 100, (100+20)/3 prints as 40 and -100*0.5+1 as -49, without decimals, while 100/3
    // is cut to three. Parameter text is escaped for XML, but an included file's markup is not,
    // and the label inside it is escaped just once. Braces without a dollar sign pass through.
    struct Case {
        const char* text;
        const char* want;
    } cases[] = {
        {"x=${w-12}", "x=88"},
        {"${(w+20)/3} ${-w*0.5+1}", "40 -49"},
        {"${w/3}", "33.333"},
        {"[${label}]", "[Fish &amp; &lt;chips&gt;]"},
        {"${body}", "<g>Fish &amp; &lt;chips&gt;:200</g>"},
        {"no placeholders {here}", "no placeholders {here}"},
    };
    // A value starting with @ names a file to include; that file sees the same parameters, so its
    // ${w*2} gives 200.
    std::vector<sheets::Param> params = {{"w", "100"}, {"label", "Fish & <chips>"}, {"body", "@inner.svgf"}};
    for (const Case& c : cases) {
        std::string out, error;
        ASSERT_TRUE(Expand(c.text, params, &out, &error)) << c.text << ": " << error;
        EXPECT_EQ(out, c.want) << c.text;
    }
}

TEST_F(TemplateTest, ReportsWhatCannotBeExpanded) {
    struct Case {
        const char* text;
        const char* why;
    } cases[] = {
        {"${missing}", "no parameter missing"},
        {"${w/0}", "division by zero"},
        {"${label+1}", "not a number"},
        {"${w", "unclosed"},
        {"${(w+1}", "missing )"},
        {"${gone}", "cannot read"},
        {"${self}", "nest too deep"},
    };
    // Here label is text that arithmetic must refuse, and nowhere.svgf is never written, so
    // including it fails on reading.
    std::vector<sheets::Param> params = {{"w", "4"}, {"label", "x"}, {"gone", "@nowhere.svgf"}, {"self", "@deep.svgf"}};
    for (const Case& c : cases) {
        std::string out, error;
        EXPECT_FALSE(Expand(c.text, params, &out, &error)) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(AniFormatTest, RoundTripsAndReadsBothOptionalBlocks) {
    // Frame 1 stays at its defaults: an empty frame still takes a full entry, so the frames after
    // it keep their indices.
    std::vector<sheets::AniFrame> frames(4);
    frames[0] = {1, 2, 30, 40, -42, 824, true, 0, -784};
    frames[2] = {100, 200, 5, 6, 2, 3, false, 0, 0};
    frames[3] = {7, 8, 9, 10, 11, 12, true, 1, 2, {3, -4}, true, {-5, 6, -7, 8}};
    std::vector<uint8_t> bytes = sheets::EncodeAni(frames);
    // An entry is one flag byte and six 16-bit values, 13 bytes. The pivot block adds four more
    // values (8 bytes), as does the second block: 21 with a pivot, 29 with both.
    EXPECT_EQ(bytes.size(), 2u + 21 + 13 + 13 + 29);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 4);                    // big-endian count
    EXPECT_EQ(bytes[2 + 21 + 13 + 13], 0x11);  // both blocks flagged
    std::vector<sheets::AniFrame> back;
    ASSERT_TRUE(sheets::DecodeAni(bytes.data(), bytes.size(), &back));
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back[0].centerX, -42);
    EXPECT_EQ(back[0].pivotY, -784);
    EXPECT_TRUE(back[0].hasPivot);
    EXPECT_EQ(back[1].width, 0);
    EXPECT_EQ(back[2].srcY, 200);
    EXPECT_EQ(back[3].pivotReserved[1], -4);
    EXPECT_TRUE(back[3].hasSecond);
    EXPECT_EQ(back[3].second[2], -7);

    // A second block (flag 0x10) alone; a cut table is refused.
    std::vector<uint8_t> second = {0, 1, 0x10, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_TRUE(sheets::DecodeAni(second.data(), second.size(), &back));
    // The sixth value is 6. Since back still held the four-frame table, this also shows that
    // decoding replaces the old contents.
    EXPECT_EQ(back[0].centerY, 6);
    // Dropping one byte cuts into the optional block; the next call gives a single byte, too short
    // even for the count.
    EXPECT_FALSE(sheets::DecodeAni(second.data(), second.size() - 1, &back));
    EXPECT_FALSE(sheets::DecodeAni(bytes.data(), 1, &back));
}

TEST(PackerTest, PlacesEveryItemApartWithinTheLimit) {
    std::vector<sheets::PackItem> items;
    // The multipliers share no factor with 90 or 70, so the 40 widths (17 to 106) are all
    // different, as are the heights (11 to 80). The mix is the same on each run.
    for (int i = 0; i < 40; ++i) items.push_back({17 + (i * 37) % 90, 11 + (i * 53) % 70, 0, 0});
    items.push_back({300, 20, 0, 0});
    int w = 0, h = 0;
    ASSERT_TRUE(sheets::Pack(&items, 2, 2048, &w, &h));
    for (size_t i = 0; i < items.size(); ++i) {
        const sheets::PackItem& a = items[i];
        EXPECT_LE(a.x + a.width, w);
        EXPECT_LE(a.y + a.height, h);
        for (size_t j = i + 1; j < items.size(); ++j) {
            const sheets::PackItem& b = items[j];
            // A gap of 2 on one axis is enough. An item 17 wide at x = 0 allows a neighbour at x =
            // 19, but at 18 the two must be apart vertically.
            bool apart = a.x + a.width + 2 <= b.x || b.x + b.width + 2 <= a.x || a.y + a.height + 2 <= b.y ||
                         b.y + b.height + 2 <= a.y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
    // Each item fits alone, but two need 4002 across or 3002 down with the gap, both over 2048, so
    // packing has to report failure.
    std::vector<sheets::PackItem> huge = {{2000, 1500, 0, 0}, {2000, 1500, 0, 0}};
    EXPECT_FALSE(sheets::Pack(&huge, 2, 2048, &w, &h));
}

}  // namespace
