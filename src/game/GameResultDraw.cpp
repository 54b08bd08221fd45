// The result screen: stars, progress, the main stage's picture as a
// scrolling map of sub-stage blocks, and the whole picture revealed.
#include <algorithm>
#include <cstring>

#include "data/Progress.h"
#include "engine/Sprite.h"
#include "game/Game.h"
#include "graphics/Graphics.h"
#include "sound/Sound.h"
#include "title/StageMap.h"
#include "ui/Font.h"
#include "ui/UICtrl.h"
#include "util/Util.h"

namespace {

constexpr float kTitlePlate = 470;  // inside the title plate under the picture

constexpr int kMapPixel = MAP_PIXEL;
constexpr int kClipX = MAP_WINDOW_X, kClipY = MAP_WINDOW_Y, kClipW = MAP_WINDOW_W, kClipH = MAP_WINDOW_H;
constexpr int kGreyAlpha = 100;
constexpr float kLargeScale = 1.85f;

// Both the map view and the full picture use this; they differ only in the height they pass.
void DrawTitle(const _MAPDATA& map, float y) {
    char text[STAGE_TITLE_SIZE];
    StageTitle(map, text);
    g_Font->DrawTextFit(text, 320.0f, y, 1, kTitlePlate, 255, 255, 255, 255);
}

int Grey(int r, int g, int b) { return (r + g + b) / 3; }

// A stitch of a picture pixel: growing through its six steps, then settled.
void DrawGrowingStitch(int value, float x, float y, float scale, int r, int g, int b) {
    // Each step lasts two counts, so 0 and 1 give the first frame, 5 the third and 11 the sixth;
    // from 12 on the settled stitch is drawn. Callers must hold back negative values, which would
    // select a frame before the first.
    const int frame = FRAME_STITCH_GROW_1 + value / 2;
    // Growing frames are placed 59 further right and down than the settled stitch, so the two
    // kinds need different positions for the same pixel.
    if (frame <= FRAME_STITCH_GROW_6)
        g_Grp->SpriteBltSize(SHEET_CELLS, frame, x + 59, y + 59, scale, scale, 255, 0, 0, r, g, b);
    else g_Grp->SpriteBltSize(SHEET_CELLS, FRAME_STITCH, x, y, scale, scale, 255, 0, 0, r, g, b);
}

// Reveal counters run to 100 and rest there.
void Advance(int& value) {
    if (value < 100) ++value;
}

// The elements of revealOrder are int16_t, to which the int reference above cannot bind.
void Advance(int16_t& value) {
    if (value < 100) ++value;
}

}  // namespace

// Moves the result screen on by one frame. With the picture open, the map offset and the block's
// cells hold still; while stageComplete is set, only the zoom and the picture's reveal run, and
// the stars wait.
void CGame::AdvanceResult() {
    // From 990 this takes seven frames: six steps down to 30, then 0. RevealCellsShown lets no
    // cell appear before that.
    view.revealZoom = std::max(view.revealZoom - 160, 0);
    if (!overlay.picture) {
        if (!stageComplete) {
            // The map keeps to its window however far it was dragged.
            if (!MapScrolls()) {
                // Clears the offset that LayoutResult aimed at the current block; a map that fits
                // is placed by mapX and mapY alone.
                view.mapOffsetX = view.mapOffsetY = 0;
            } else {
                // At the limits the first or last column shows whole inside the window, its block frame
                // included; a map shorter than the window along an axis keeps its place along it.
                const int pw = std::min<int>(map.pictureWidth, REVEAL_ORDER_SIDE);
                const int ph = std::min<int>(map.pictureHeight, REVEAL_ORDER_SIDE);
                // The offset at which the first column or row sits just inside the window. Taking
                // mapX and mapY off cancels the shift that CentreBorders put into them.
                const int homeX = kClipX + MAP_FRAME_HALF - view.mapX, homeY = kClipY + MAP_FRAME_HALF - view.mapY;
                // The offset at which the last column ends inside the right edge. It lies above
                // homeX when the map is narrower than the window.
                const int farX = kClipX + kClipW - MAP_FRAME_HALF - view.mapX - pw * kMapPixel;
                const int farY = kClipY + MAP_SCROLL_H - view.mapY - ph * kMapPixel;
                // With home at 0 and far at -200, an offset of -350 becomes -200 and 40 becomes 0.
                // With far at 60 both limits are 0, so a short axis cannot move.
                view.mapOffsetX = std::max(std::min(view.mapOffsetX, homeX), std::min(homeX, farX));
                view.mapOffsetY = std::max(std::min(view.mapOffsetY, homeY), std::min(homeY, farY));
            }
        }
        AdvanceRevealCells();
    }
    if (stageComplete) {
        const int pw = std::min<int>(map.pictureWidth, REVEAL_ORDER_SIDE);
        const int ph = std::min<int>(map.pictureHeight, REVEAL_ORDER_SIDE);
        // Must choose the same branch as BuildRevealOrder, which filled revealOrder by pixel or by
        // block according to the same test.
        if (SmallPicture()) {
            for (int y = 0; y < ph; ++y)
                for (int x = 0; x < pw; ++x)
                    if (!IsKeyColor(map.picture[x + map.pictureWidth * y])) Advance(view.revealOrder[y][x]);
        } else if (g_Image[IMAGE_PREVIEW] && view.revealBlock > 0) {
            for (int by = 0; by < view.revealRows; ++by)
                for (int bx = 0; bx < view.revealCols; ++bx) Advance(view.revealOrder[by][bx]);
        }
        // The star counters stay at their start values until the picture is closed, so the stars
        // still land in full afterwards.
        return;
    }
    // The stars land 15 frames apart; each is heard as it comes down.
    for (int& c : view.starPop)
        if (c < 50) c += 2;
    // Counters start even and rise by 2, so each passes 34 in exactly one frame: the 18th, 33rd
    // and 48th. An odd start or step would miss the value and leave the star silent.
    for (int i = 0, stars = board.Stars(); i < stars && i < 3; ++i)
        if (view.starPop[i] == 34) g_Sound->Play(SOUND_STAR, false);
}

// FindStageBlock takes the row before the column, hence the swapped arguments. When the zoom is
// still running or there is no block size, the outputs are not written, so callers must return on
// false before reading them.
bool CGame::RevealCellsShown(int* blockX, int* blockY) const {
    return view.revealZoom <= 0 && map.blockSize > 0 && FindStageBlock(map, g_SubStageSlot, blockY, blockX);
}

void CGame::AdvanceRevealCells() {
    int bx, by;
    if (!RevealCellsShown(&bx, &by)) return;
    // With three coloured cells at -1, -5 and -9 the last reaches 12 after 21 frames. 12 is where
    // DrawGrowingStitch changes to the settled stitch, so the two numbers belong together.
    for (int row = 0; row < board.height; ++row)
        for (int col = 0; col < board.width; ++col) {
            int r, g, b;
            if (CellColor(col, row, &r, &g, &b)) Advance(view.revealValue[row * BOARD_SIDE + col]);
        }
    // The map's block marks come once the last cell is whole.
    if (view.revealValue[view.lastRevealed.y * BOARD_SIDE + view.lastRevealed.x] >= 12) view.revealDone = true;
}

// Draws from back to front and changes no counters of the view. The finished picture goes under
// the plate and banner, while a picture opened later by button is drawn last and covers
// everything.
void CGame::DrawResult() const {
    if (!overlay.picture) g_Grp->FillRectAlpha(0, 0, 640, 1138, 0, 0, 0, 175);
    // The depth offset is shared state of g_Grp. It is set for the map or picture view only and
    // put back to 0 below, so the plates and stars do not zoom along.
    g_Grp->depthOffset = view.revealZoom;
    if (!overlay.picture) {
        if (stageComplete) DrawPictureView();
        else DrawMapView();
    }
    g_Grp->depthOffset = 0;

    // In the completion show neither stars nor result buttons are drawn; the picture draws its own
    // close button.
    if (stageComplete) {
        if (SmallPicture()) DrawSmallPicture();
        else DrawLargePicture();
        g_Grp->SpriteBlt(SHEET_PANELS, FRAME_RESULT_PLATE, 320.0f, 569.0f, 0);
        g_Grp->SpriteBlt(SHEET_HUD, FRAME_FLOWERS, 320.0f, 569.0f, 0);
        // Runs from 1 to 359 in steps of 2, one full turn in 180 frames.
        g_Grp->rotateAngle = (g_ProcTimer % 180) * 2 + 1;
        g_Grp->SpriteBlt3(SHEET_RAYS, FRAME_RAYS, 220.0f, 319.0f, 0.7f, 0.7f);
        g_Grp->SpriteBlt2(SHEET_HUD, FRAME_BANNER_COMPLETE, 320, 569, 255, COLOR_RGB, 2 * g_Util->GetDelay(10, 1, true),
                          0);
        DrawProgress();
        return;
    }
    g_Grp->SpriteBlt(SHEET_PANELS, FRAME_RESULT_PLATE, 320.0f, 569.0f, 0);
    g_Grp->SpriteBlt(SHEET_HUD, FRAME_FLOWERS, 320.0f, 569.0f, 0);
    // SetResult raises blink when the main stage is complete, and closing the picture does not
    // lower it, so the completion banner remains on the ordinary result screen.
    if (view.blink)
        g_Grp->SpriteBlt2(SHEET_HUD, FRAME_BANNER_COMPLETE, 320, 569, 255, COLOR_RGB, g_Util->GetDelay(10, 1, true), 0);
    else g_Grp->SpriteBlt(SHEET_HUD, FRAME_BANNER_CLEAR, 320.0f, 569.0f, 0);
    g_Grp->SpriteBlt(SHEET_HUD, FRAME_STAR_TRAY, 320.0f, 649.0f, 0);
    // The three empty stars stand at x 180, 320 and 460; DrawResultStars lays the earned ones over
    // them at the same places.
    for (int i = 0; i < 3; ++i) g_Grp->SpriteBlt(SHEET_HUD, FRAME_RESULT_STAR_EMPTY, 180.0f + 140.0f * i, 939.0f, 0);
    DrawResultStars();
    DrawProgress();
    for (int id : GAME_RESULT_BUTTONS) ui->Draw(id);
    // Dims the screen again and hides the plate, stars and buttons drawn so far.
    if (overlay.picture) DrawSmallPicture();
}

// The first number ends at x 380 and the second begins at 420, so extra digits grow away from the
// slash at 400.
void CGame::DrawProgress() const {
    g_Grp->SpriteBlt(SHEET_UI, FRAME_BLOCKS_LABEL, 295.0f, 569.0f, 0);
    g_Grp->DrawImageNumber(NUMBER_SET_COUNT, openCount, 380, 221, NUMBER_ALIGN_RIGHT);
    g_Grp->SpriteBlt(SHEET_UI, FRAME_SLASH, 400.0f, 221.0f, 0);
    g_Grp->DrawImageNumber(NUMBER_SET_COUNT, map.stageCount, 420, 221, NUMBER_ALIGN_LEFT);
}

void CGame::DrawResultStars() const {
    // The stars land 15 frames apart, spinning down from six times their size.
    for (int i = 0; i < 3; ++i) {
        const int c = view.starPop[i];
        // Skips stars that were not earned and those whose counter has not yet passed 0.
        if (i >= board.Stars() || c <= 0) continue;
        const float x = 180.0f + 140.0f * i;
        // At count 2 the scale is 5.6, at 24 it is 1.2, and from 26 on it is held at 1.
        const float scale = std::max(6.0f - 0.2f * static_cast<float>(c), 1.0f);
        // The exact comparison works because max hands back the literal 1.0f once the star has
        // landed.
        if (scale == 1.0f) {
            g_Grp->SpriteBlt(SHEET_HUD, FRAME_RESULT_STAR, x, 939.0f, 0);
        } else {
            // Starts at 0 for count 2 and gains 20 a frame, reaching 220 at count 24; the landed
            // star is then drawn without rotation.
            g_Grp->rotateAngle = 10 * c - 20;
            g_Grp->SpriteBlt3(SHEET_HUD, FRAME_RESULT_STAR, x, 939.0f, scale, scale, 255, 0, 0, 0);
        }
    }
}

// Shows every pixel in its own colour from the start, placed by the picture layout, and then the
// played block's cells on top.
void CGame::DrawPictureView() const {
    g_Grp->FillRectAlpha(0, 0, 640, 1138, 0, 0, 0, 175);
    g_Grp->SpriteBlt(SHEET_PANELS, FRAME_PICTURE_PANEL, 320.0f, 569.0f, 0);
    DrawTitle(map, 951.0f);
    const int pw = std::min<int>(map.pictureWidth, REVEAL_ORDER_SIDE);
    const int ph = std::min<int>(map.pictureHeight, REVEAL_ORDER_SIDE);
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            const int index = map.picture[x + map.pictureWidth * y];
            if (IsKeyColor(index)) continue;
            // The palette holds three bytes for each colour: red, green, blue.
            const unsigned char* c = &g_Palette[index * 3];
            g_Grp->SpriteBltSize(SHEET_CELLS, FRAME_STITCH, view.pictureX + x * view.picturePixel,
                                 view.pictureY + y * view.picturePixel, view.pictureScale, view.pictureScale, 255, 0, 0,
                                 c[0], c[1], c[2]);
        }
    DrawRevealCells(static_cast<float>(view.pictureX), static_cast<float>(view.pictureY), view.picturePixel,
                    view.pictureScale);
}

// Origin, pitch and scale come from the caller, so the map view and the picture view can share it.
// Cells waiting below 0 are left out, and the picture already drawn shows through.
void CGame::DrawRevealCells(float originX, float originY, float pixel, float scale) const {
    int bx, by;
    if (!RevealCellsShown(&bx, &by)) return;
    for (int row = 0; row < board.height; ++row)
        for (int col = 0; col < board.width; ++col) {
            int r, g, b;
            if (!CellColor(col, row, &r, &g, &b)) continue;  // background cells never appear
            const int value = view.revealValue[row * BOARD_SIDE + col];
            if (value >= 0) {
                // Turns a board cell into a picture pixel: with blocks of 10, block 2 and column 3
                // give pixel 23, which at a pitch of 12 from 80 lies at 356.
                const float x = originX + static_cast<float>(bx * map.blockSize + col) * pixel;
                const float y = originY + static_cast<float>(by * map.blockSize + row) * pixel;
                DrawGrowingStitch(value, x, y, scale, r, g, b);
            }
        }
}

// Draws the scrolled map in layers: grey or coloured stitches, the played block's growing cells,
// then the block marks. All of it lies between SetClip and EndClip, so a return added in between
// would leave the clip on.
void CGame::DrawMapView() const {
    g_Grp->FillRectAlpha(0, 0, 640, 1138, 0, 0, 0, 175);
    g_Grp->SpriteBlt(SHEET_PANELS, FRAME_PICTURE_PANEL, 320.0f, 569.0f, 0);
    DrawTitle(map, 951.0f);
    g_Grp->SetClip(kClipX, kClipY, kClipW, kClipH);
    const int pw = std::min<int>(map.pictureWidth, REVEAL_ORDER_SIDE);
    const int ph = std::min<int>(map.pictureHeight, REVEAL_ORDER_SIDE);
    const int ox = view.mapX + view.mapOffsetX, oy = view.mapY + view.mapOffsetY;
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            const int px = ox + x * kMapPixel, py = oy + y * kMapPixel;
            // Drops pixels wholly outside the window before any lookup is made; those partly
            // inside are cut by the clip.
            if (px + kMapPixel <= kClipX || px >= kClipX + kClipW || py + kMapPixel <= kClipY || py >= kClipY + kClipH)
                continue;
            const int index = map.picture[x + map.pictureWidth * y];
            if (IsKeyColor(index)) continue;
            const unsigned char* c = &g_Palette[index * 3];
            const int s = CellStage(map, y, x);
            // The sub-stage just played stays grey although it is booked as cleared, because
            // DrawRevealCells colours it cell by cell on top.
            if (s > 0 && s != g_SubStageSlot && StageCleared(s)) {
                g_Grp->SpriteBltSize(SHEET_CELLS, FRAME_STITCH, px, py, view.mapScale, view.mapScale, 255, 0, 0, c[0],
                                     c[1], c[2]);
            } else {
                const int m = Grey(c[0], c[1], c[2]);
                g_Grp->SpriteBltSize(SHEET_CELLS, FRAME_STITCH, px, py, view.mapScale, view.mapScale, kGreyAlpha, 0, 0,
                                     m, m, m);
            }
        }
    DrawRevealCells(static_cast<float>(ox), static_cast<float>(oy), view.mapPixel, view.mapScale);
    if (view.revealDone) DrawMapBlockMarks();
    g_Grp->EndClip();
}

void CGame::DrawMapBlockMarks() const {
    const int t = map.blockSize;
    if (t <= 0 || !map.grid) return;
    const int size = kMapPixel * t;
    const int ox = view.mapX + view.mapOffsetX, oy = view.mapY + view.mapOffsetY;
    int cx, cy;
    // Frames the block just played, also after another one has been selected by a tap.
    if (FindStageBlock(map, g_SubStageSlot, &cy, &cx))
        g_Grp->DrawRect(ox + cx * size, oy + cy * size, size, size, 0, 0, 0, 4);
    // Blocks under 120 px get their number and stars shrunk to fit.
    const bool shrink = size < 120;
    // A block of 90 pixels gives 0.75, which scales its number, its stars and their spacing alike.
    const float k = shrink ? static_cast<float>(size) / 120.0f : 1.0f;
    for (int gy = 0; gy < map.gridHeight; ++gy)
        for (int gx = 0; gx < map.gridWidth; ++gx) {
            const int s = map.grid[gx + map.gridWidth * gy];
            // A grid entry of 0 or below has no sub-stage, so it gets no number or stars.
            if (s <= 0) continue;
            const int x = ox + gx * size, y = oy + gy * size;
            const int midX = x + size / 2, midY = y + size / 2;
            if (shrink) g_Grp->DrawImageNumber(NUMBER_SET_SMALL, s, midX, midY, 255, 0, 0, k, k, NUMBER_ALIGN_CENTRE);
            else g_Grp->DrawImageNumber(NUMBER_SET_SMALL, s, midX, midY, NUMBER_ALIGN_CENTRE);
            // Placed as on the stage detail view: along the block's bottom edge.
            const int stars = StarsOfCode(SubStageCode(g_GameType, g_MainStageSlot, s));
            static const int kStarX[3] = {-58, -23, 12};
            for (int i = 0; i < 3; ++i) {
                // The block just played shows three empty stars here, whatever was earned.
                const int frame = stars >= i + 1 && s != g_SubStageSlot ? FRAME_BLOCK_STAR : FRAME_BLOCK_STAR_EMPTY;
                const float starX = static_cast<float>(midX) + static_cast<float>(kStarX[i]) * k;
                // For a shrunk block 120 * k equals its size, so the stars are anchored at its top
                // edge; at 180 pixels the anchor lies 60 below the top.
                const float starY = static_cast<float>(y + size) - 120.0f * k;
                if (shrink) g_Grp->SpriteBlt3(SHEET_UI, frame, starX, starY, k, k);
                else g_Grp->SpriteBlt(SHEET_UI, frame, starX, starY, 0);
            }
        }
}

// Works in two ways. Before or after the completion show, cleared sub-stages appear in colour and
// the rest in faint grey; during it, every pixel has a grey base over which the coloured stitches
// grow in reveal order.
void CGame::DrawSmallPicture() const {
    g_Grp->FillRectAlpha(0, 0, 640, 1138, 0, 0, 0, 200);
    g_Grp->SpriteBlt(SHEET_PANELS, FRAME_PICTURE_PANEL, 320.0f, 569.0f, 0);
    const int pw = std::min<int>(map.pictureWidth, REVEAL_ORDER_SIDE);
    const int ph = std::min<int>(map.pictureHeight, REVEAL_ORDER_SIDE);
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            const int index = map.picture[x + map.pictureWidth * y];
            if (IsKeyColor(index)) continue;
            const unsigned char* c = &g_Palette[index * 3];
            const float px = view.pictureX + x * view.picturePixel, py = view.pictureY + y * view.picturePixel;
            const int m = Grey(c[0], c[1], c[2]);
            if (!stageComplete) {
                const float k = view.pictureScale;
                if (StageCleared(CellStage(map, y, x)))
                    g_Grp->SpriteBltSize(SHEET_CELLS, FRAME_STITCH, px, py, k, k, 255, 0, 0, c[0], c[1], c[2]);
                else g_Grp->SpriteBltSize(SHEET_CELLS, FRAME_STITCH, px, py, k, k, kGreyAlpha, 0, 0, m, m, m);
                continue;
            }
            // Drawn even under a settled stitch, so that a pixel still waiting or growing has its
            // grey beneath it.
            g_Grp->SpriteBltSize(SHEET_CELLS, FRAME_STITCH, px, py, view.pictureScale, view.pictureScale, kGreyAlpha, 0,
                                 0, m, m, m);
            const int value = view.revealOrder[y][x];
            if (value >= 0) DrawGrowingStitch(value, px, py, view.pictureScale, c[0], c[1], c[2]);
        }
    ui->Draw(GAME_BTN_CLOSE_PICTURE);
    DrawTitle(map, 965.0f);
}

// Shows the preview image block by block. Without an image or with no blocks built, only the
// panel, close button and title appear.
void CGame::DrawLargePicture() const {
    g_Grp->FillRectAlpha(0, 0, 640, 1138, 0, 0, 0, 200);
    g_Grp->SpriteBlt(SHEET_PANELS, FRAME_PICTURE_PANEL, 320.0f, 569.0f, 0);
    engine::Sprite* image = g_Image[IMAGE_PREVIEW];
    if (image && view.revealBlock > 0) {
        const int w = static_cast<int>(image->GetContentSize().x), h = static_cast<int>(image->GetContentSize().y);
        // Centred where the small picture's view is centred.
        const float left = 320.0f - w * kLargeScale / 2.0f, top = 601.0f - h * kLargeScale / 2.0f;
        for (int by = 0; by < view.revealRows; ++by)
            for (int bx = 0; bx < view.revealCols; ++bx) {
                const int sx = bx * view.revealBlock, sy = by * view.revealBlock;
                // The last column and row take only what is left of the image, so no block reads
                // past its edge.
                const int sw = std::min(view.revealBlock, w - sx), sh = std::min(view.revealBlock, h - sy);
                const int x = static_cast<int>(left + sx * kLargeScale), y = static_cast<int>(top + sy * kLargeScale);
                // Blocks sit on whole pixels: each is stretched by under a pixel to meet the next, so no seam shows.
                const int nextX = static_cast<int>(left + (sx + sw) * kLargeScale);
                const int nextY = static_cast<int>(top + (sy + sh) * kLargeScale);
                // With left at 10 and blocks of 15, the first spans 10 to 37 and needs 1.8, so it
                // keeps 1.85; the second spans 37 to 65 and is raised to about 1.867. The larger
                // need of the two axes serves both.
                const float scale = std::max({kLargeScale, static_cast<float>(nextX - x) / static_cast<float>(sw),
                                              static_cast<float>(nextY - y) / static_cast<float>(sh)});
                const int value = view.revealOrder[by][bx];
                // A block turns from dimmed grey to full colour in one frame once its counter
                // reaches 0; it has no growing steps.
                if (value >= 0) g_Grp->DrawImage5(image, x, y, sx, sy, sw, sh, 255, 0, 0, scale, 0);
                else g_Grp->DrawImage5(image, x, y, sx, sy, sw, sh, 175, COLOR_GREY_ALPHA, 0, scale, 0);
            }
    }
    ui->Draw(GAME_BTN_CLOSE_PICTURE);
    DrawTitle(map, 965.0f);
}
