// Timing and edges of the stage selection screen through the real frame:
// clicks that arrive frames after their release, tile taps at the list's
// edges, a cloud load under an open detail view, pictures and titles that
// must show whole in their windows.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/Progress.h"
#include "platform/NativeEntry.h"
#include "title_fixture.h"
#include "ui/UICtrl.h"

namespace {

class EdgesTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        StartTitle();
    }
    // A finger's tap on a button: held for two frames, so that its click comes frames after the release.
    void Press(int id) {
        const ButtonRect r = RectOf(id);
        Down(r.CenterX(), r.CenterY());
        Frames(2);
        Up(r.CenterX(), r.CenterY());
    }
    int OverlaysOpen() const { return T()->exitOpen + T()->shopOpen + T()->infoOpen; }
    // The first tile (in index order) under a screen point of the list at rest, or -1.
    int TileAt(int x, int y) const {
        const int p = static_cast<int>(T()->ui->GetSlingPos(TITLE_SLING, 1));
        for (int i = 0; i < T()->mainStageCount; ++i) {
            const _LISTITEM& t = T()->items[i];
            if (x > t.left && x < t.right && y - p > t.top && y - p < t.bottom) return i;
        }
        return -1;
    }
    struct Box {
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    };
    // Screen bounds (y downward) of the picture's cells and of its block frames in the last frame.
    void PictureBounds(Box* cells, Box* frames) const {
        const float side = T()->cellSize;
        for (const engine::DrawRecord& d : Draws()) {
            if (!d.scissor) continue;  // the picture area is clipped; the rest of the screen is not
            if (d.kind == engine::DrawRecord::kLineLoop) {
                // A line is as wide as its width, half on each side of the edge.
                const float half = d.lineWidth / 2;
                for (const engine::Vec2& c : d.corners) {
                    frames->left = std::min(frames->left, c.x - half);
                    frames->right = std::max(frames->right, c.x + half);
                    frames->top = std::min(frames->top, c.y - half);  // lines are recorded y downward
                    frames->bottom = std::max(frames->bottom, c.y + half);
                }
            } else if (d.kind == engine::DrawRecord::kQuad && d.sheet == SHEET_CELLS && d.frame == FRAME_STITCH) {
                // A cell is placed by its top-left corner and covers one cell of the grid.
                const float x = Left(d), y = Top(d);
                cells->left = std::min(cells->left, x);
                cells->right = std::max(cells->right, x + side);
                cells->top = std::min(cells->top, y);
                cells->bottom = std::max(cells->bottom, y + side);
            }
        }
    }
};

TEST_F(EdgesTest, AClickArrivingWhileAnotherOverlayIsOpenIsDropped) {
    // Help, then Back before Help's click arrives; Help, then Hints with a second finger.
    const struct {
        int second;  // a button, or 0 for the back key
    } cases[] = {{0}, {TITLE_BTN_SHOP}};
    for (const auto& c : cases) {
        Press(TITLE_BTN_INFO);
        if (c.second) Press(c.second);
        else Native_BackKey();
        Frames(6);
        EXPECT_EQ(OverlaysOpen(), 1) << c.second;
        // The card's own close button closes what is shown, and nothing stays behind it.
        while (OverlaysOpen() > 0) {
            Native_BackKey();
            Frames(6);
        }
        EXPECT_EQ(OverlaysOpen(), 0);
        host_.calls.clear();
    }
}

TEST_F(EdgesTest, AVisibleTileTakesItsTapsAndACoveredOneNone) {
    const struct {
        int x, y;
        bool opens;
    } cases[] = {
        {320, 1000, true},                       // the lower part of a middle-column tile
        {100, 1000, true},  {100, 1040, false},  // under the tab frame
        {320, 1040, false}, {320, 1025, true},
    };
    for (const auto& c : cases) {
        const int tile = TileAt(c.x, c.y);
        ASSERT_GE(tile, 0) << c.x << "," << c.y;
        GetClearRecord(0, tile + 1)[0] = 1;
        Tap(c.x, c.y);
        Frame();
        EXPECT_EQ(T()->selectedMain, c.opens ? tile : -1) << c.x << "," << c.y;
        if (T()->selectedMain >= 0) {
            Native_BackKey();
            Frames(6);
        }
    }
}

TEST_F(EdgesTest, ACloudLoadClosesAnOpenDetailViewOfAnotherList) {
    Tap(240, 1100);  // the normal tab
    Frames(10);
    ASSERT_EQ(g_GameType, 1);
    GetClearRecord(1, 1)[0] = 1;
    TapTile(0);
    Frame();
    ASSERT_EQ(T()->selectedMain, 0);
    T()->SendMess(500, 8, 0, 0);
    Frames(10);
    EXPECT_EQ(T()->selectedMain, -1) << "the easy list's data would show in the normal list's view";
    EXPECT_EQ(T()->ui->Find(TITLE_BTN_CLOSE), nullptr);
}

TEST_F(EdgesTest, EveryPictureShowsWholeInTheDetailView) {
    // Area (21, 304, 598 x 598); small pictures centred, large ones at both pan limits.
    const struct {
        int w, h, block;
        int pan;  // 0 at rest, else panned far that way
    } cases[] = {{25, 25, 5, 0},  {24, 24, 4, 0},  {20, 25, 5, 0},  {30, 30, 6, 1},
                 {30, 30, 6, -1}, {40, 26, 8, -1}, {26, 39, 13, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " pan " + std::to_string(c.pan));
        WriteMap(0, 1, PlainMap(c.w, c.h, c.block, "Fits"));
        Tap(60, 1100);  // rebuild the easy list with the new map
        Frames(10);
        TapTile(0);
        Frame();
        ASSERT_EQ(T()->selectedMain, 0);
        if (c.pan) T()->panX = T()->panY = c.pan * 100000;
        Frame();
        Box cells, frames;
        PictureBounds(&cells, &frames);
        const float want[4] = {21 - 0.5f, 304 - 0.5f, 619 + 0.5f, 902 + 0.5f};
        // A large picture runs on under the clip past the side it is panned away from.
        for (const Box& b : {cells, frames}) {
            if (c.pan >= 0) {
                EXPECT_GE(b.left, want[0]);
            }
            if (c.pan >= 0) {
                EXPECT_GE(b.top, want[1]);
            }
            if (c.pan <= 0) {
                EXPECT_LE(b.right, want[2]);
            }
            if (c.pan <= 0) {
                EXPECT_LE(b.bottom, want[3]);
            }
        }
        // Panned home the first cells show; at the far limit the last column and row do.
        if (c.pan > 0) {
            EXPECT_LE(cells.left, 21 + 4);
        }
        if (c.pan < 0) {
            EXPECT_GE(cells.right, 619 - 4);
            EXPECT_GE(cells.bottom, 902 - 4);
        }
        Native_BackKey();
        Frames(2);
    }
}

TEST_F(EdgesTest, EveryTileTitleFitsItsPlate) {
    const char* titles[] = {"Ice Cream Cone", "Crescent Moon", "A Very Long Title Indeed"};
    for (const char* title : titles) {
        WriteMap(0, 1, PlainMap(5, 5, 5, title));
        Tap(60, 1100);
        Frames(10);
        const std::vector<engine::DrawRecord> labels = Named(Draws(), std::string("label:") + title);
        ASSERT_EQ(labels.size(), 1u) << title;
        const _LISTITEM& t = T()->items[0];
        EXPECT_GE(labels[0].corners[0].x, t.left + 10) << title;
        EXPECT_LE(labels[0].corners[2].x, t.right - 10) << title;
    }
}

}  // namespace
