// Stage lists: both build forms, the row layout, the scroll start and the
// tile states.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "Catalogue.h"
#include "data/Progress.h"
#include "graphics/Graphics.h"
#include "title_fixture.h"
#include "ui/UICtrl.h"
#include "util/Util.h"

namespace {

using Rect4 = std::tuple<int, int, int, int, int>;  // left, top, right, bottom, large

Rect4 RectOfItem(const _LISTITEM& t) { return Rect4{t.left, t.top, t.right, t.bottom, t.large}; }

// A tab of the band along the bottom.
void TabPoint(int tab, int* x, int* y) {
    *x = 80 + 160 * tab;
    *y = 1100;
}

class ListTest : public TitleTest {
protected:
    float Pos() { return T()->ui->GetSlingPos(TITLE_SLING, 1); }
    int Max() { return T()->ui->FindSling(TITLE_SLING)->maxY; }
    std::vector<Rect4> Layout() {
        std::vector<Rect4> out;
        for (int i = 0; i < T()->mainStageCount; ++i) out.push_back(RectOfItem(T()->items[i]));
        return out;
    }
    // Normal list: main stages 4, 8, 9 and 10 have pictures over 24 cells.
    void WriteMixedNormalList() {
        for (int n : {4, 8, 9, 10}) WriteMap(1, n, PlainMap(30, 30, 10, "large"));
    }
};

// The figures the layout answers to, from the art and the screen: a tile is
// as big as its cloth in the catalogue, and three small tiles with four
// equal gaps fill the screen's 640 points to the point.
struct TileArt {
    int smallW = 0, smallH = 0, largeW = 0, largeH = 0;
    int Gap() const { return (640 - 3 * smallW) / 4; }
};

TileArt CatalogueTiles() {
    sheets::Catalogue catalogue;
    std::string error;
    EXPECT_TRUE(sheets::LoadCatalogue(LOOMTRAIL_SOURCE_DIR "/assets/art/catalogue.txt", &catalogue, &error)) << error;
    const sheets::CatalogueSheet* cloth = catalogue.FindSlot(SHEET_TILE_CLOTH);
    TileArt art;
    if (!cloth || !cloth->Find(FRAME_TILE_CLOTH_SMALL) || !cloth->Find(FRAME_TILE_CLOTH_LARGE)) {
        ADD_FAILURE() << "no tile cloth in the catalogue";
        return art;
    }
    art.smallW = cloth->Find(FRAME_TILE_CLOTH_SMALL)->rectW;
    art.smallH = cloth->Find(FRAME_TILE_CLOTH_SMALL)->rectH;
    art.largeW = cloth->Find(FRAME_TILE_CLOTH_LARGE)->rectW;
    art.largeH = cloth->Find(FRAME_TILE_CLOTH_LARGE)->rectH;
    return art;
}

TEST_F(ListTest, EasyListIsRowsOfThreeSmallTilesEndingInTwo) {
    StartTitle();
    ASSERT_EQ(g_GameType, 0);  // -1 before any pick builds the easy list
    ASSERT_EQ(T()->mainStageCount, 71);
    const TileArt art = CatalogueTiles();
    const int gap = art.Gap(), firstTop = 190;  // the list's first row, under the header band
    const std::vector<Rect4> got = Layout();
    for (int i = 0; i < 71; ++i) {
        const int left = gap + (art.smallW + gap) * (i % 3), top = firstTop + (art.smallH + gap) * (i / 3);
        EXPECT_EQ(got[i], Rect4(left, top, left + art.smallW, top + art.smallH, 0)) << i;
    }
    // 23 full rows and 2 tiles; the scroll ends where the last row shows whole in the list's 944 points.
    EXPECT_EQ(std::get<0>(got[70]), gap + art.smallW + gap);
    EXPECT_EQ(Max(), firstTop + 23 * (art.smallH + gap) + art.smallH - 944);
}

TEST_F(ListTest, MixedRowsMoveRightAndTheirSmallTilesDown) {
    WriteMixedNormalList();
    g_GameType = 1;
    StartTitle();
    ASSERT_EQ(T()->mainStageCount, 64);
    const std::vector<Rect4> got = Layout();
    const struct {
        int b;
        Rect4 want;
    } cases[] = {
        {2, {430, 190, 627, 426, 0}},  // a row of small tiles is not moved
        {3, {62, 438, 368, 786, 1}},   // large + small: both right by 50 ...
        {4, {380, 494, 577, 730, 0}},  // ... and the small one down by 56
        {5, {62, 854, 259, 1090, 0}},  // small, small, large
        {6, {271, 854, 468, 1090, 0}},  {7, {480, 798, 786, 1146, 1}},
        {8, {12, 1158, 318, 1506, 1}},                                   // two large tiles: no shift
        {9, {330, 1158, 636, 1506, 1}}, {10, {12, 1518, 209, 1754, 0}},  // rows after large ones advance by 360
    };
    for (const auto& c : cases) EXPECT_EQ(got[c.b], c.want) << c.b;
    EXPECT_EQ(std::get<3>(got[63]), 1518 + 17 * 248 + 236);
    // Whatever the row, a tile is as big as its cloth, and a mixed row's
    // small tiles stand level with the middle of its large ones.
    const TileArt art = CatalogueTiles();
    for (int b = 0; b < 64; ++b) {
        const auto [left, top, right, bottom, large] = got[b];
        EXPECT_EQ(right - left, large ? art.largeW : art.smallW) << b;
        EXPECT_EQ(bottom - top, large ? art.largeH : art.smallH) << b;
    }
    for (const auto& [smallTile, largeTile] : {std::pair<int, int>{4, 3}, {5, 7}, {6, 7}})
        EXPECT_EQ(std::get<1>(got[smallTile]) + art.smallH / 2, std::get<1>(got[largeTile]) + art.largeH / 2)
            << smallTile;
}

TEST_F(ListTest, StepByStepBuildGivesTheSameListInSixFrames) {
    WriteMixedNormalList();
    for (int list : {0, 1}) {
        SCOPED_TRACE(list);
        g_GameType = list;
        GetClearRecord(list, 30)[0] = 1;  // scroll start somewhere in the middle
        StartTitle();
        const std::vector<Rect4> whole = Layout();
        const float pos = Pos();
        const int max = Max();

        // A tab tap on the list already shown rebuilds it behind the overlay.
        int x, y;
        TabPoint(list, &x, &y);
        Tap(x, y);
        ASSERT_TRUE(T()->building);
        for (int frame = 1; frame <= 6; ++frame) {
            EXPECT_TRUE(T()->building) << frame;
            Frame();
            // Twelve main stages per frame, the rest still empty.
            const int loaded = frame * 12 < T()->mainStageCount ? frame * 12 : T()->mainStageCount;
            EXPECT_GT(T()->items[loaded - 1].map.stageCount, 0) << frame;
            if (loaded < T()->mainStageCount) {
                EXPECT_EQ(T()->items[loaded].map.stageCount, 0) << frame;
            }
        }
        EXPECT_FALSE(T()->building);
        EXPECT_EQ(Layout(), whole);
        EXPECT_EQ(Pos(), pos);
        EXPECT_EQ(Max(), max);
        T()->Free();
        delete g_Proc;
        g_Proc = nullptr;
    }
}

TEST_F(ListTest, ListOpensAtTheRowOfTheLastOpenedMainStage) {
    const int limit = 5894 + 236 - 944;
    const struct {
        int lastOpened;
        float pos;
    } cases[] = {
        {0, 0},
        {1, 0},
        {2, 0},
        {5, 0},                            // three back: main stage 2, still the first row
        {6, -248},                         // three back: main stage 3, the second row at 190
        {60, -(4902 - 190)},               // three back: 57, row 19
        {70, -static_cast<float>(limit)},  // near the end: no further than the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastOpened);
        ResetProgress();
        g_GameType = 0;
        GetClearRecord(0, c.lastOpened + 1)[0] = 1;
        StartTitle();
        EXPECT_EQ(T()->lastOpened, c.lastOpened);
        EXPECT_EQ(Pos(), c.pos);
        EXPECT_EQ(Max(), limit);
        Frames(3);  // at rest within the limits: it stays
        EXPECT_EQ(Pos(), c.pos);
        T()->Free();
        delete g_Proc;
        g_Proc = nullptr;
    }
}

TEST_F(ListTest, ListShorterThanTheViewOpensBelowAndSpringsBack) {
    StartTitle();
    CTitle* t = T();
    t->ResetLayout();
    for (int b = 0; b < 6; ++b) t->LayOut(b);  // two rows, ending at 674
    t->lastOpened = 0;
    t->SetUpScroll();
    EXPECT_EQ(Max(), 0);  // a limit of 674 - 944 is stored as 0
    EXPECT_EQ(Pos(), 270);
    std::vector<float> seen;
    for (int i = 0; i < 24; ++i) {
        Frame();
        seen.push_back(Pos());
    }
    for (int i = 0; i < 22; ++i) EXPECT_EQ(seen[i], 270 - 12 * (i + 1)) << i;
    EXPECT_EQ(seen[22], 0);
    EXPECT_EQ(seen[23], 0);
}

TEST_F(ListTest, NoTileLaidOutMeansALimitOfMinus944) {
    StartTitle();
    T()->SetCreateList(0);  // every item cleared
    T()->ResetLayout();
    T()->SetUpScroll();
    EXPECT_EQ(Pos(), 944);
    EXPECT_EQ(Max(), 0);
}

class TileTest : public ListTest {
protected:
    // The records of tile b drawn at the list's resting place.
    struct Tile {
        std::vector<engine::DrawRecord> background, highlight, frame, preview, lock, badge, title, question;
    };
    Tile TileDraws(int b) {
        const _LISTITEM& it = T()->items[b];
        const std::vector<engine::DrawRecord>& d = Draws();
        auto at = [](std::vector<engine::DrawRecord> v, int x, int y) {
            std::vector<engine::DrawRecord> out;
            for (const engine::DrawRecord& r : v)
                if (Left(r) == x && Top(r) == y) out.push_back(r);
            return out;
        };
        Tile t;
        const int cx = (it.left + it.right) / 2, cy = (it.top + it.bottom) / 2;
        t.background = at(RecordsOf(d, 10, 1), it.left, it.top);
        t.highlight = at(RecordsOf(d, 6, 19), it.left - 4, it.top - 4);
        t.frame = at(RecordsOf(d, 11, 1), it.left, it.top);
        t.preview = at(Named(d, "preview/easy/" + std::to_string(b + 1) + ".png"), cx - 8, cy - 26 - 8);
        t.lock = at(RecordsOf(d, 6, 56), cx - 4, cy - 20 - 4);
        for (const engine::DrawRecord& r : RecordsOf(d, 6, 28))
            if (Left(r) < cx && r.corners[1].x > cx - 82 && Top(r) < it.top + 40) t.badge.push_back(r);
        t.title = Named(d, "label:easy " + std::to_string(b + 1));
        t.question = Named(d, "label:?");
        return t;
    }
};

TEST_F(TileTest, StatesOfATile) {
    SetStatuses(0, 1, {3, 4, 5, 3});  // complete
    GetClearRecord(0, 2)[0] = 1;      // opened, nothing cleared
    GetClearRecord(0, 3)[0] = 1;
    SetStatuses(0, 3, {0, 5, 1, 0});  // one of four cleared (a 1 is only played)
    StartTitle();
    g_ProcTimer = 10;
    const int pulse = 100 + 4 * g_Util->GetDelay(38, 1, true);
    Frame();

    Tile complete = TileDraws(0);
    ASSERT_EQ(complete.background.size(), 1u);
    EXPECT_EQ(complete.background[0].tint.r, 255);
    EXPECT_EQ(complete.background[0].tint.g, 153);
    EXPECT_EQ(complete.background[0].tint.b, 51);
    EXPECT_TRUE(complete.highlight.empty());
    EXPECT_EQ(complete.frame.size(), 1u);
    ASSERT_EQ(complete.preview.size(), 1u);
    EXPECT_EQ(complete.preview[0].uniforms.find("colorType=1;"), std::string::npos) << "full colour";
    EXPECT_TRUE(complete.badge.empty());
    EXPECT_EQ(complete.title.size(), 1u);

    Tile fresh = TileDraws(1);
    ASSERT_EQ(fresh.background.size(), 1u);
    EXPECT_EQ(fresh.background[0].tint.r, 175);
    ASSERT_EQ(fresh.highlight.size(), 1u);
    EXPECT_EQ(fresh.highlight[0].opacity, pulse);
    ASSERT_EQ(fresh.preview.size(), 1u);
    EXPECT_NE(fresh.preview[0].uniforms.find("colorType=1;"), std::string::npos) << "greyed";
    EXPECT_EQ(fresh.badge.size(), 1u);

    Tile locked = TileDraws(3);
    ASSERT_EQ(locked.background.size(), 1u);
    EXPECT_EQ(locked.background[0].tint.r, 175);
    EXPECT_TRUE(locked.highlight.empty());
    EXPECT_EQ(locked.lock.size(), 1u);
    EXPECT_TRUE(locked.badge.empty());
    EXPECT_TRUE(locked.title.empty());
    EXPECT_FALSE(locked.question.empty());
}

TEST_F(TileTest, SizeLineAndBadgeNumbers) {
    GetClearRecord(0, 2)[0] = 1;
    SetStatuses(0, 2, {3, 0, 0, 0});
    StartTitle();
    Frame();
    const _LISTITEM& it = T()->items[1];
    const int v = it.top + 172, cx = (it.left + it.right) / 2;
    const std::vector<engine::DrawRecord>& d = Draws();
    auto leftEdges = [&](int frame, int y) {
        std::vector<int> xs;
        for (const engine::DrawRecord& r : RecordsOf(d, 6, frame))
            if (Top(r) == y - 15 && Left(r) >= it.left && Left(r) < it.right) xs.push_back(Left(r));
        return xs;
    };
    // "5 x 5" from the left edge, "4" sub-stages ending at right - 50.
    EXPECT_EQ(leftEdges(31 + 5, v), (std::vector<int>{it.left + 10, it.left + 54}));
    EXPECT_EQ(leftEdges(31 + 4, v), (std::vector<int>{it.right - 70}));
    bool times = false;
    for (const engine::DrawRecord& r : RecordsOf(d, 6, 57))
        times |= Left(r) == it.left + 30 + 12 - 4 && Top(r) == v + 1 - 4;
    EXPECT_TRUE(times);
    // 25 per cent, right-aligned at cx + 72 on the badge line.
    const int u = it.bottom - 212;
    EXPECT_EQ(leftEdges(31 + 2, u), (std::vector<int>{cx + 72 - 40}));
    EXPECT_EQ(leftEdges(31 + 5, u), (std::vector<int>{cx + 72 - 20}));
}

TEST_F(TileTest, OnlyTilesInTheVisibleBandAndWithAMapAreDrawn) {
    WriteMap(0, 2, MapSpec{});  // an empty map: no sub-stages, no tile
    StartTitle();
    Frame();
    // At rest four rows start at or above 1138; main stage 2's tile is missing.
    EXPECT_EQ(RecordsOf(Draws(), 10, 1).size(), 11u);
    EXPECT_TRUE(TileDraws(1).background.empty());
    T()->ui->SetSlingPos(TITLE_SLING, 1, -500);
    Frame();
    // Now the first row ends above 190 and rows up to a top of 1638 show.
    int want = 0;
    for (int i = 0; i < 71; ++i) {
        const _LISTITEM& it = T()->items[i];
        if (it.map.stageCount > 0 && it.bottom - 500 >= 190 && it.top - 500 <= 1138) ++want;
    }
    EXPECT_EQ(want, 12);
    EXPECT_EQ(RecordsOf(Draws(), 10, 1).size(), static_cast<size_t>(want));
}

}  // namespace
