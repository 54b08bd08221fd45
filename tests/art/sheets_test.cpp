// Every shipped sheet against the catalogue, the frames the screens draw (a
// recording run of the screenshot tour), and the game's own sheet loader.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "AniFormat.h"
#include "Catalogue.h"
#include "art/ArtIds.h"
#include "engine/Backend.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ImageCodec.h"
#include "engine/Label.h"
#include "graphics/Graphics.h"

namespace {

const std::string kArt = LOOMTRAIL_SOURCE_DIR "/assets/art";
const std::string kContent = LOOMTRAIL_TEST_ASSETS;
const std::string kSource = LOOMTRAIL_SOURCE_DIR;

// One shipped sheet seen from both sides: its catalogue entry, and the frame table and texture
// size read from its files. The entry is a pointer into catalogue_.sheets, so that vector must not
// change once this is filled.
struct Shipped {
    const sheets::CatalogueSheet* sheet = nullptr;
    std::vector<sheets::AniFrame> table;
    int textureW = 0, textureH = 0;
};

struct Rect {
    int left, top, right, bottom;
    bool Overlaps(const Rect& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    bool Contains(const Rect& o) const {
        return o.left >= left && o.right <= right && o.top >= top && o.bottom <= bottom;
    }
};

// A frame placed by its centre at (x, y), as a plain blit and a button's hit test do.
Rect Placed(const sheets::AniFrame& f, int x, int y) {
    // The centre is an offset from the frame's top left corner and may lie outside the frame. A
    // 118-wide frame with centerX 59 placed at x 100 covers 41 to 159.
    int left = x - f.centerX, top = y - f.centerY;
    return {left, top, left + f.width, top + f.height};
}

Rect CatalogueRect(const sheets::CatalogueFrame& f) { return {f.rectX, f.rectY, f.rectX + f.rectW, f.rectY + f.rectH}; }

// Loads the catalogue and the files of each sheet once for the whole suite, into statics the tests
// share and only read. Tests may therefore run in any order or alone.
class ShippedArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(sheets::LoadCatalogue(kArt + "/catalogue.txt", &catalogue_, &error)) << error;
        for (const sheets::CatalogueSheet& s : catalogue_.sheets) {
            Shipped& sh = shipped_[s.name];
            sh.sheet = &s;
            std::vector<uint8_t> ani, png;
            ASSERT_TRUE(sheets::ReadFile(kContent + "/" + s.name + ".ani", &ani)) << s.name;
            ASSERT_TRUE(sheets::DecodeAni(ani.data(), ani.size(), &sh.table)) << s.name;
            ASSERT_TRUE(sheets::ReadFile(kContent + "/" + s.name + ".png", &png)) << s.name;
            ASSERT_TRUE(engine::ReadPngSize(png.data(), png.size(), &sh.textureW, &sh.textureH)) << s.name;
        }
    }
    // The frame the game finds in a slot: board sheets share slot 5, so a
    // slot-5 lookup names its sheet.
    static const sheets::AniFrame* Frame(const std::string& sheet, int frame) {
        // Null covers both an unknown sheet and an index outside its table. A gap in the numbering
        // still returns its empty record, so a non-null result alone does not prove the frame is
        // catalogued.
        auto it = shipped_.find(sheet);
        if (it == shipped_.end() || frame < 0 || frame >= int(it->second.table.size())) return nullptr;
        return &it->second.table[frame];
    }
    static std::string SlotName(int slot) {
        const sheets::CatalogueSheet* s = catalogue_.FindSlot(slot);
        return s ? s->name : "";
    }
    static sheets::Catalogue catalogue_;
    static std::map<std::string, Shipped> shipped_;
};

sheets::Catalogue ShippedArt::catalogue_;
std::map<std::string, Shipped> ShippedArt::shipped_;

TEST_F(ShippedArt, EveryCataloguedFrameIsPackedInsideItsTexture) {
    for (const auto& [name, sh] : shipped_) {
        ASSERT_EQ(int(sh.table.size()), sh.sheet->FrameCount()) << name;
        EXPECT_LE(sh.textureW, sheets::kMaxSide) << name;
        EXPECT_LE(sh.textureH, sheets::kMaxSide) << name;
        std::vector<Rect> used;
        for (size_t i = 0; i < sh.table.size(); ++i) {
            const sheets::AniFrame& f = sh.table[i];
            // Gaps in the numbering stay in the table as records without area, which is what keeps
            // later indices in place. They take no texture space and skip the remaining checks.
            if (!sh.sheet->Find(int(i))) {
                EXPECT_EQ(f.width * f.height, 0) << name << " frame " << i << " is not catalogued";
                continue;
            }
            EXPECT_GT(f.width, 0) << name << " " << i;
            EXPECT_GT(f.height, 0) << name << " " << i;
            EXPECT_GE(f.srcX, 0) << name << " " << i;
            EXPECT_GE(f.srcY, 0) << name << " " << i;
            EXPECT_LE(f.srcX + f.width, sh.textureW) << name << " " << i;
            EXPECT_LE(f.srcY + f.height, sh.textureH) << name << " " << i;
            Rect r{f.srcX, f.srcY, f.srcX + f.width, f.srcY + f.height};
            for (const Rect& o : used) EXPECT_FALSE(r.Overlaps(o)) << name << " frame " << i << " overlaps";
            used.push_back(r);
        }
    }
}

TEST_F(ShippedArt, FramesCoverOnlyTheirCataloguedRectangle) {
    for (const auto& [name, sh] : shipped_) {
        for (const sheets::CatalogueFrame& cf : sh.sheet->frames) {
            const sheets::AniFrame& f = sh.table[cf.index];
            // The catalogued rectangle describes the frame at its first anchor, so that anchor is
            // the one used for the comparison.
            Rect placed = Placed(f, cf.anchors[0].x, cf.anchors[0].y);
            Rect want = CatalogueRect(cf);
            EXPECT_TRUE(want.Contains(placed)) << name << " frame " << cf.index << " leaves its rect";
            // An untrimmed frame has the size of its rectangle, and with the containment check
            // above that forces the exact same box. Vertical trimming may lower the height but
            // keeps the full width; other trims are held to containment alone.
            if (cf.trim == sheets::Trim::None) {
                EXPECT_EQ(f.width, cf.rectW) << name << " " << cf.index;
                EXPECT_EQ(f.height, cf.rectH) << name << " " << cf.index;
            }
            if (cf.trim == sheets::Trim::Vertical) {
                EXPECT_EQ(f.width, cf.rectW) << name << " " << cf.index;
            }
            EXPECT_EQ(f.hasPivot, cf.hasPivot) << name << " " << cf.index;
            if (cf.hasPivot) {
                // The pivot is stored relative to the first anchor: an anchor at 180,939 with a
                // pivot at 180,157 gives 0,-782.
                EXPECT_EQ(f.pivotX, cf.pivot.x - cf.anchors[0].x) << name << " " << cf.index;
                EXPECT_EQ(f.pivotY, cf.pivot.y - cf.anchors[0].y) << name << " " << cf.index;
            }
            // Screen art stays on screen at every place its callers draw it.
            if (cf.kind == "art" || cf.kind == "button") {
                for (const sheets::Point& a : cf.anchors) {
                    Rect r = Placed(f, a.x, a.y);
                    // The extra parentheses keep the macro from splitting the braced Rect at its
                    // commas.
                    EXPECT_TRUE((Rect{0, 0, 640, 1138}).Contains(r))
                        << name << " frame " << cf.index << " at " << a.x << "," << a.y;
                }
            }
        }
    }
}

// A sheet frame as a recording run reports it: the sheet's file name, the slot it was drawn from, the frame.
using Drawn = std::tuple<std::string, int, int>;

// Plays a harness script (or just `frames` frames) on the recording back end
// and adds what it drew to *drawn; false with the command in *error.
bool RecordRun(const std::string& work, const std::string& name, const std::string& options, std::set<Drawn>* drawn,
               std::string* error) {
    const std::string list = work + "/" + name + ".drawn";
    const std::string cmd = LOOMTRAIL_BINARY_DIR "/loomtrail --recording --simulate-ads " + options + " --data-dir " +
                            work + "/" + name + "-data/ --drawn " + list + " >" + work + "/" + name + ".log 2>&1";
    if (std::system(cmd.c_str()) != 0) {
        *error = "run " + name + " failed: " + cmd;
        return false;
    }
    std::ifstream in(list);
    int slot = 0, frame = 0;
    for (std::string texture; in >> slot >> frame >> texture;)
        drawn->insert({texture.substr(0, texture.rfind(".png")), slot, frame});
    return true;
}

// The sheet frames the screenshot tour draws (tools/screens/compose.sh, the
// walk through every screen and overlay) on the recording back end, and
// those of one board of every other size the content has.
std::set<Drawn> TourDraws(std::string* error) {
    const std::string work = ::testing::TempDir() + "/art-tour-" + std::to_string(getpid());
    const std::string scripts = work + "/scripts";
    if (std::system(("rm -rf " + work + " && mkdir -p " + scripts + " && " + kSource + "/tools/screens/compose.sh " +
                     LOOMTRAIL_BINARY_DIR + " " + scripts + " >" + work + "/compose.txt 2>&1")
                        .c_str()) != 0) {
        *error = "compose.sh failed; see " + work + "/compose.txt";
        return {};
    }
    std::set<Drawn> drawn;
    std::ifstream runs(scripts + "/runs.txt");
    int count = 0;
    for (std::string name, stage; runs >> name >> stage; ++count) {
        // The recording back end takes no screenshots; the rest of the script is the tour's.
        const std::string script = work + "/" + name + ".txt";
        if (std::system(("awk '$2 != \"shot\"' " + scripts + "/" + name + ".txt > " + script).c_str()) != 0) {
            *error = "cannot write " + script;
            return {};
        }
        const std::string options = (stage == "-" ? std::string() : "--stage " + stage + " ") + "--script " + script;
        if (!RecordRun(work, name, options, &drawn, error)) return {};
    }
    if (count == 0) *error = "the tour has no runs";
    // The tour plays two board sizes; every size has a mat of its own.
    std::map<int, std::string> sizes;
    for (const char* list : {"easy", "normal", "hard", "mania"})
        for (int main = 1;; ++main) {
            int sub = 1;
            for (;; ++sub) {
                // A board's width is its file's first two bytes.
                std::ifstream file(kContent + "/data/" + list + "/" + std::to_string(main) + "_" + std::to_string(sub) +
                                   ".plz");
                unsigned char head[2];
                if (!file.read(reinterpret_cast<char*>(head), 2)) break;
                sizes.emplace(head[0] | head[1] << 8,
                              std::string(list) + ":" + std::to_string(main) + ":" + std::to_string(sub));
            }
            if (sub == 1) break;  // the list's main stages end here
        }
    for (const auto& [width, stage] : sizes)
        if (!RecordRun(work, "board" + std::to_string(width), "--stage " + stage + " --frames 10", &drawn, error))
            return {};
    return drawn;
}

// Every frame a screen draws is one of its sheet's catalogued frames, in the
// sheet's slot, and every catalogued frame is drawn or named here with the
// reason nothing draws it.
TEST_F(ShippedArt, ScreensDrawOnlyCataloguedFramesAndEveryFrameIsDrawnOrKnownUnused) {
#ifdef LOOMTRAIL_CONTENT_MADE_ELSEWHERE
    GTEST_SKIP() << "the tour's scripts are composed by this build's own tools, which a build on content made "
                    "elsewhere does not run";
#endif
    std::string error;
    const std::set<Drawn> drawn = TourDraws(&error);
    ASSERT_TRUE(error.empty()) << error;
    std::set<std::pair<std::string, int>> frames;
    for (const auto& [sheet, slot, frame] : drawn) {
        const sheets::CatalogueSheet* s = catalogue_.FindSheet(sheet);
        ASSERT_NE(s, nullptr) << "sheet " << sheet << " is drawn, but the catalogue lacks it";
        EXPECT_EQ(s->slot, slot) << sheet << " is drawn from another slot than its catalogue's";
        EXPECT_NE(s->Find(frame), nullptr) << sheet << " frame " << frame << " is drawn but not catalogued";
        frames.insert({sheet, frame});
    }
    const std::map<std::pair<std::string, int>, const char*> unused = {
        {{"loading", 0}, "the studio mark: kept loaded from start-up, drawn by no screen"},
    };
    for (const sheets::CatalogueSheet& s : catalogue_.sheets)
        for (const sheets::CatalogueFrame& f : s.frames) {
            const std::pair<std::string, int> key{s.name, f.index};
            const bool isDrawn = frames.count(key) > 0, listed = unused.count(key) > 0;
            EXPECT_TRUE(isDrawn || listed)
                << s.name << " frame " << f.index << " (" << f.purpose << ") is drawn nowhere";
            EXPECT_FALSE(isDrawn && listed) << s.name << " frame " << f.index << " is drawn, but listed unused";
        }
}

// The header the code names its art by says what the catalogue says: every
// named frame and button id once, with its slot and index.
TEST_F(ShippedArt, TheGeneratedIdsAreTheCataloguesOwn) {
    std::map<std::string, std::pair<int, int>> frames;
    std::map<std::string, int> buttons;
    for (const sheets::CatalogueSheet& s : catalogue_.sheets)
        for (const sheets::CatalogueFrame& f : s.frames) {
            if (!f.name.empty()) {
                auto [it, added] = frames.emplace(f.name, std::make_pair(s.slot, f.index));
                EXPECT_TRUE(added || it->second == std::make_pair(s.slot, f.index))
                    << f.name << " names two frames (line " << f.line << ")";
            }
            for (const sheets::ButtonId& b : f.buttons) {
                auto [it, added] = buttons.emplace(b.name, b.id);
                EXPECT_TRUE(added || it->second == b.id) << b.name << " has two ids (line " << f.line << ")";
            }
        }
    std::map<std::string, std::pair<int, int>> generatedFrames;
    for (const ArtFrameId& g : ART_FRAME_IDS)
        EXPECT_TRUE(generatedFrames.emplace(g.name, std::make_pair(g.slot, g.frame)).second) << g.name;
    EXPECT_EQ(generatedFrames, frames);
    std::map<std::string, int> generatedButtons;
    for (const ArtButtonId& g : ART_BUTTON_IDS) EXPECT_TRUE(generatedButtons.emplace(g.name, g.id).second) << g.name;
    EXPECT_EQ(generatedButtons, buttons);
    // Spot checks of the constants themselves, against the catalogue's text.
    EXPECT_EQ(SHEET_BOARD, 5);
    EXPECT_EQ(SHEET_HUD, catalogue_.FindSheet("weftline_03")->slot);
    EXPECT_EQ(frames.at("spinner"), std::make_pair(SHEET_HUD, FRAME_SPINNER));
    EXPECT_EQ(buttons.at("game_btn_hint"), GAME_BTN_HINT);
    EXPECT_EQ(buttons.at("title_btn_magnify"), TITLE_BTN_MAGNIFY);
}

// Sizes and handles that callers rely on beyond placement.
TEST_F(ShippedArt, FramesKeepTheSizesTheirCallersAssume) {
    // A negative centre here means that the centre is left unchecked, as for the gauge, where only
    // the size is pinned.
    struct Contract {
        int slot, frame, width, height, centerX, centerY;
        const char* why;
    } contracts[] = {
        // The picture views scale the stitch by cell size / 118 from its corner.
        {9, 15, 118, 118, 0, 0, "settled stitch"},
        {9, 25, 118, 118, 59, 59, "grow frames are drawn at +59 in the picture views"},
        {9, 30, 118, 118, 59, 59, "last grow frame"},
        // The gauge shows a window of (232 - fill) x 40 from the frame's corner.
        {8, 1, 232, 40, -1, -1, "gauge"},
    };
    for (const Contract& c : contracts) {
        const sheets::AniFrame* f = Frame(SlotName(c.slot), c.frame);
        ASSERT_NE(f, nullptr) << c.why;
        EXPECT_EQ(f->width, c.width) << c.why;
        EXPECT_EQ(f->height, c.height) << c.why;
        if (c.centerX >= 0) {
            EXPECT_EQ(f->centerX, c.centerX) << c.why;
            EXPECT_EQ(f->centerY, c.centerY) << c.why;
        }
    }
    for (int g = 25; g <= 30; ++g) EXPECT_EQ(Frame("weftline_04", g)->width, 118) << g;
}

// One row places a frame: {7, 6, 53, 320, 569} is button 7, drawn with frame 53 of slot 6 at
// 320,569. Many rows share that point, the middle of the 640 by 1138 screen, because the frame's
// centre offset carries the box to its real place.
struct Button {
    int id, slot, frame, x, y;
};

// The buttons of every screen at the places the screens create them.
const Button kButtons[] = {
    {7, 6, 53, 320, 569},  {8, 6, 54, 320, 569},  {9, 6, 55, 320, 569},  {11, 7, 4, 350, 569},  {12, 6, 59, 256, 604},
    {12, 6, 60, 256, 604}, {13, 6, 58, 576, 603}, {14, 7, 7, 440, 569},  {16, 6, 0, 320, 569},  {17, 7, 1, 320, 569},
    {18, 7, 0, 320, 569},  {19, 6, 1, 320, 569},  {20, 7, 16, 320, 569}, {21, 7, 18, 320, 569}, {23, 7, 17, 320, 569},
    {24, 7, 4, 350, 569},  {25, 6, 59, 256, 604}, {26, 7, 7, 440, 569},  {27, 6, 58, 576, 603}, {28, 6, 60, 256, 604},
    {34, 7, 12, 320, 569}, {35, 7, 14, 320, 569}, {36, 7, 13, 320, 569}, {39, 6, 66, 320, 569}, {42, 6, 66, 320, 569},
    {43, 9, 23, 320, 569},
};

TEST_F(ShippedArt, ButtonsAreWhereTheirTouchRectanglesAreAndApart) {
    std::map<int, Rect> touch;
    for (const Button& b : kButtons) {
        const std::string sheet = SlotName(b.slot);
        const sheets::AniFrame* f = Frame(sheet, b.frame);
        ASSERT_NE(f, nullptr) << b.id;
        const sheets::CatalogueFrame* cf = catalogue_.FindSheet(sheet)->Find(b.frame);
        ASSERT_NE(cf, nullptr) << b.id;
        EXPECT_EQ(cf->kind, "button") << b.id;
        EXPECT_EQ(cf->anchors[0].x, b.x) << b.id;
        EXPECT_EQ(cf->anchors[0].y, b.y) << b.id;
        // The touch rectangle is the frame's box; it must be the catalogued one, on screen.
        Rect r = Placed(*f, b.x, b.y);
        EXPECT_EQ(r.left, cf->rectX) << b.id;
        EXPECT_EQ(r.top, cf->rectY) << b.id;
        EXPECT_EQ(r.right, cf->rectX + cf->rectW) << b.id;
        EXPECT_EQ(r.bottom, cf->rectY + cf->rectH) << b.id;
        EXPECT_TRUE((Rect{0, 0, 640, 1138}).Contains(r)) << b.id;
        touch[b.id] = r;
    }
    // Buttons shown at the same time (13/14 and 26/27 take turns).
    const std::vector<std::vector<int>> together = {
        {7, 8, 9},    {11, 12, 13}, {11, 12, 14}, {16, 17, 18, 19}, {20, 21, 23},
        {24, 25, 26}, {24, 25, 27}, {34, 35, 36}, {42, 43},
    };
    for (const auto& group : together)
        for (size_t i = 0; i < group.size(); ++i)
            for (size_t j = i + 1; j < group.size(); ++j)
                EXPECT_FALSE(touch[group[i]].Overlaps(touch[group[j]])) << group[i] << " and " << group[j];
    // The hints owned are drawn on the hint button.
    EXPECT_TRUE(touch[17].Contains(Rect{540, 1075, 600, 1103}));
    // The title's buttons stay out of the list's scroll area and tab band.
    for (int id : {7, 8, 9}) EXPECT_LE(touch[id].bottom, 182) << id;
}

TEST_F(ShippedArt, DigitSetsLineUpAndFitTheirRows) {
    // The index of digit 0 in each set: one runs from frame 4 to 13, the other from 31 to 40.
    for (int zero : {4, 31}) {
        const sheets::AniFrame* d0 = Frame("weftline_01", zero);
        ASSERT_NE(d0, nullptr);
        for (int d = 0; d < 10; ++d) {
            const sheets::AniFrame* f = Frame("weftline_01", zero + d);
            ASSERT_NE(f, nullptr) << zero << "+" << d;
            EXPECT_GT(f->width, 0);
            // Drawn with their centres on the row's y: the digit's own middle.
            EXPECT_NEAR(f->centerY * 2, f->height, 2) << zero << "+" << d;
            // Equal widths let one digit replace another without moving its neighbours. The
            // doubled centre above may miss the height by 2, so the middle may be off by one
            // pixel.
            EXPECT_EQ(f->width, d0->width) << zero << "+" << d;
        }
        // The play screen's two counter rows are 38 apart.
        EXPECT_LT(d0->height, 38) << zero;
    }
}

TEST_F(ShippedArt, BoardMatsCoverTheirTouchLayout) {
    struct Touch {
        int width, x, y, cell;
    } layouts[] = {{5, 8, 278, 126}, {6, 8, 278, 105}, {7, 8, 278, 89},  {8, 8, 278, 78},
                   {9, 6, 274, 70},  {10, 5, 274, 63}, {11, 1, 274, 58}, {12, 1, 273, 53}};
    for (const Touch& t : layouts) {
        const sheets::AniFrame* f = Frame("board_" + std::to_string(t.width), 0);
        ASSERT_NE(f, nullptr) << t.width;
        Rect mat = Placed(*f, 320, 569);
        Rect area{t.x, t.y, std::min(640, t.x + t.width * t.cell), t.y + t.width * t.cell};
        EXPECT_TRUE(mat.Contains(area)) << t.width;
    }
}

TEST_F(ShippedArt, LooseImagesHaveTheirSize) {
    for (const sheets::CatalogueImage& img : catalogue_.images) {
        std::vector<uint8_t> png;
        ASSERT_TRUE(sheets::ReadFile(kContent + "/" + img.name + ".png", &png)) << img.name;
        int w = 0, h = 0;
        ASSERT_TRUE(engine::ReadPngSize(png.data(), png.size(), &w, &h)) << img.name;
        EXPECT_EQ(w, img.width) << img.name;
        EXPECT_EQ(h, img.height) << img.name;
    }
}

// The sheet tool makes the same bytes again.
TEST_F(ShippedArt, SheetsRebuildToTheSameBytes) {
#ifdef LOOMTRAIL_CONTENT_MADE_ELSEWHERE
    GTEST_SKIP() << "this build takes its content from another and has no sheet tool";
#endif
    const std::string tool = LOOMTRAIL_BINARY_DIR "/tools/sheets/loomtrail_sheets";
    const std::string out = ::testing::TempDir() + "/art-rebuild-" + std::to_string(getpid());
    const std::string cmd =
        "mkdir -p " + out + " && " + tool + " --root " + kArt + " --out " + out + " --sheet weftline_04 --sheet hint";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (const char* name : {"weftline_04.png", "weftline_04.ani", "hint.png", "hint.ani"}) {
        std::vector<uint8_t> again, shipped;
        ASSERT_TRUE(sheets::ReadFile(out + "/" + name, &again)) << name;
        ASSERT_TRUE(sheets::ReadFile(kContent + "/" + name, &shipped)) << name;
        EXPECT_TRUE(again == shipped) << name;
    }
}

// A pill button's label (bold, centred at lc) keeps clear of its icon's disc
// and of the stitched outline 6 px inside the edge, measured in the face the
// sheet tool renders it with. The clearance covers what the advance widths
// leave out: the glyphs' overhang and the outline's dashes.
TEST_F(ShippedArt, PillLabelsFitBetweenTheIconAndTheStitching) {
    const std::string face = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
    engine::LabelTTF* label = engine::LabelTTF::Create();
    label->SetFontName(face.c_str());
    bool replayChecked = false;
    for (const sheets::CatalogueSheet& sheet : catalogue_.sheets)
        for (const sheets::CatalogueFrame& f : sheet.frames) {
            if (f.source != "svg/pill.svgf") continue;
            std::map<std::string, std::string> p;
            for (const sheets::Param& q : f.params) p[q.key] = q.value;
            if (p["label"].empty()) continue;
            label->SetString(p["label"].c_str());
            label->SetFontSize(std::stof(p["fs"]));
            const float width = label->GetContentSize().x;
            ASSERT_GT(width, 0) << face;
            const float centre = std::stof(p["lc"]);
            const float iconRight = std::stof(p["ic"]) + 34 * std::stof(p["isc"]);
            const float stitching = f.rectW - 6 - 1.25f;  // the dashed line's inner edge
            constexpr float kClear = 6;
            EXPECT_GE(centre - width / 2, iconRight + kClear) << sheet.name << " " << f.index << " " << p["label"];
            EXPECT_LE(centre + width / 2, stitching - kClear) << sheet.name << " " << f.index << " " << p["label"];
            replayChecked = replayChecked || p["label"] == "Replay";
        }
    label->Release();
    EXPECT_TRUE(replayChecked) << "the pills were found in the catalogue";
}

// The game's loader reads every sheet and reports the catalogued frames.
TEST_F(ShippedArt, TheGameLoaderReadsEverySheet) {
    std::unique_ptr<engine::Backend> backend = engine::CreateRecordingBackend();
    std::string error;
    ASSERT_TRUE(backend->Init(&error)) << error;
    // Director is given a bare pointer while the local unique_ptr keeps ownership, so the pointer
    // is cleared again at the end, before the backend is destroyed.
    engine::Director::Get()->SetBackend(backend.get());
    engine::FileUtils::Get()->SetAssetRoot(kContent + "/");
    g_Grp = new Graphics();
    for (const auto& [name, sh] : shipped_) {
        const int slot = sh.sheet->slot;
        // Boards are loaded one after another into slot 5, so each sheet is compared right after
        // its own load, before the next takes the slot.
        ASSERT_TRUE(g_Grp->LoadSprite(slot, name.c_str())) << name;
        for (const sheets::CatalogueFrame& cf : sh.sheet->frames) {
            const sheets::AniFrame& f = sh.table[cf.index];
            EXPECT_EQ(g_Grp->GetSpriteSizeX(slot, cf.index), f.width) << name << " " << cf.index;
            EXPECT_EQ(g_Grp->GetSpriteSizeY(slot, cf.index), f.height) << name << " " << cf.index;
            EXPECT_EQ(g_Grp->GetSpriteCenterX(slot, cf.index), f.centerX) << name << " " << cf.index;
            EXPECT_EQ(g_Grp->GetSpriteCenterY(slot, cf.index), f.centerY) << name << " " << cf.index;
        }
        // The index just past the table has to answer 0 instead of reading beyond it.
        EXPECT_EQ(g_Grp->GetSpriteSizeX(slot, sh.sheet->FrameCount()), 0) << name;
    }
    for (const sheets::CatalogueImage& img : catalogue_.images) {
        engine::Sprite* s = g_Grp->LoadImage(img.name.c_str());
        EXPECT_NE(s, nullptr) << img.name;
        g_Grp->UnloadImage(s);
    }
    // Graphics is deleted while its backend is still registered, and g_Grp is reset so that later
    // code does not see a dangling pointer.
    delete g_Grp;
    g_Grp = nullptr;
    engine::Director::Get()->SetBackend(nullptr);
}

}  // namespace
