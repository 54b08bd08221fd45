// The detail view of one main stage (its picture cell by cell, the sub-stage
// blocks with numbers and stars, the blinking selection) and the magnified
// picture of the whole main stage.
#include <algorithm>
#include <cmath>

#include "data/Progress.h"
#include "graphics/Graphics.h"
#include "title/StageMap.h"
#include "title/Title.h"
#include "ui/Font.h"
#include "ui/UICtrl.h"

namespace {

constexpr float kTitlePlate = 470;  // inside the title plate under the picture

// The picture area: the clip rectangle of the detail view.
constexpr int kAreaLeft = 21;
constexpr int kAreaTop = 304;
constexpr int kAreaSide = 598;
constexpr int kAreaBottom = 902;  // the last cell row that can show starts above this
constexpr int kPanSpan = 602;     // the magnified picture's side
// Block frames are 4 px lines centred on the block edges: the picture keeps
// half a line inside the area so that every frame shows whole.
constexpr int kFrameHalf = 2;
constexpr int kInnerSide = kAreaSide - 2 * kFrameHalf;
constexpr int kCellSprite = 118;  // width of the cell sprite, slot 9 frame 15
constexpr int kLargeSide = 25;    // a picture wider or taller than this is panned
// Where a large picture's selected block is brought to.
constexpr int kSelectX = 201;
constexpr int kSelectY = 474;

bool IsKey(const unsigned char* rgb) { return rgb[0] == 254 && rgb[1] == 0 && rgb[2] == 255; }

// A pan along one axis that keeps the picture's near edge (at origin, length
// long) inside the area from areaStart: at most its first cells at the near
// edge, at least its last at the far edge; a picture shorter than the area
// along this axis is centred in it.
int LimitPan(int pan, int areaStart, int origin, float length) {
    const int home = areaStart + kFrameHalf - origin;
    const int far = areaStart + kFrameHalf + kInnerSide - origin - static_cast<int>(std::ceil(length));
    if (far > home) return (far + home) / 2;
    return std::max(far, std::min(pan, home));
}

}  // namespace

void CTitle::ShowStartButton(int status) {
    // Cleared sub-stages get the replay button, the others the play button.
    const bool cleared = CodeCleared(status);
    ui->SetShow(TITLE_BTN_REPLAY, cleared ? 1 : 0);
    ui->SetShow(TITLE_BTN_PLAY, cleared ? 0 : 1);
}

void CTitle::SetSellectImage(int b) {
    if (b < 0 || b >= TITLE_LIST_ITEMS) return;
    magnify = false;
    g_MainStageSlot = 0;
    selectedMain = b;

    struct {
        int id, x, y, sheet, frame;
    } const buttons[] = {
        {TITLE_BTN_CLOSE, 350, 569, SHEET_PANELS, FRAME_BACK_BUTTON},
        {TITLE_BTN_MAGNIFY, 256, 604, SHEET_UI, FRAME_VIEW_BUTTON},
        {TITLE_BTN_REPLAY, 440, 569, SHEET_PANELS, FRAME_REPLAY_BUTTON},
        {TITLE_BTN_PLAY, 576, 603, SHEET_UI, FRAME_PLAY_BUTTON},
    };
    for (const auto& s : buttons) {
        ui->Create(UI_BUTTON, s.id, s.x, s.y, 0, 0);
        ui->SetImage(s.id, s.sheet, s.frame);
    }

    const _MAPDATA& map = items[b].map;
    const int w = map.pictureWidth, h = map.pictureHeight;
    cellSize = 24;
    if (h > kLargeSide || w > kLargeSide) {
        originX = kAreaLeft + kFrameHalf;
        originY = kAreaTop + kFrameHalf;
        largePicture = true;
    } else {
        // A small picture is not panned: one too wide for the area at 24 px a cell gets smaller cells.
        const int side = std::max(std::max(w, h), 1);
        cellSize = std::min(24.0f, static_cast<float>(kInnerSide) / static_cast<float>(side));
        originX = static_cast<int>((640 - w * cellSize) * 0.5);
        originY = static_cast<int>((1138 - h * cellSize) * 0.5 + 40);
        largePicture = false;
    }

    // The first sub-stage not yet cleared; the first one when all are.
    int r = 1;
    const unsigned char* rec = StageRecord(b);
    const int last = std::min(static_cast<int>(map.stageCount), CLEAR_SUBSTAGES);
    for (int k = 0; rec && k <= last; ++k) {
        if (rec[k] == 0) {
            r = k;
            break;
        }
    }
    ShowStartButton(SubStageCode(g_GameType, b + 1, r));
    selectedSub = std::min(r, static_cast<int>(map.stageCount));

    panX = panY = 0;
    for (int i = 0; i < BlockRows(map); ++i) {
        for (int j = 0; j < BlockCols(map); ++j) {
            if (BlockStage(map, i, j) != selectedSub || selectedSub < 1) continue;
            panX = -(originX + static_cast<int>(j * 24 * map.blockSize - kSelectX));
            panY = -(originY + static_cast<int>(i * 24 * map.blockSize - kSelectY));
        }
    }

    originX = static_cast<int>(originX + cellSize * 0.5f * BorderShiftX(map));
    originY = static_cast<int>(originY + cellSize * 0.5f * BorderShiftY(map));
    if (!largePicture) {
        // Centred, but never past the area's edges.
        const int low = kAreaLeft + kFrameHalf, highX = low + kInnerSide - static_cast<int>(std::ceil(w * cellSize));
        const int top = kAreaTop + kFrameHalf, highY = top + kInnerSide - static_cast<int>(std::ceil(h * cellSize));
        originX = std::max(low, std::min(originX, highX));
        originY = std::max(top, std::min(originY, highY));
    }
    cellScale = cellSize / kCellSprite;
    panStartX = panStartY = 0;
    tapStartX = tapStartY = 0;
}

namespace {

// The cell's palette colour, grey while its sub-stage of main stage
// mainStage is not cleared; false for a background cell, which is not drawn.
bool CellRgb(int mainStage, const _MAPDATA& map, int row, int col, int* r, int* g, int* b) {
    const unsigned char* rgb = g_Palette + 3 * CellColor(map, row, col);
    if (IsKey(rgb)) return false;
    *r = rgb[0];
    *g = rgb[1];
    *b = rgb[2];
    const int k = CellStage(map, row, col);
    if (k >= 1 && !CodeCleared(SubStageCode(g_GameType, mainStage, k))) *r = *g = *b = (*r + *g + *b) / 3;
    return true;
}

void DrawVeilAndPanel(const _MAPDATA& map) {
    g_Grp->FillRectAlpha(0, 0, 640, 1138, 0, 0, 0, 175);
    g_Grp->SpriteBlt(SHEET_PANELS, FRAME_PICTURE_PANEL, 320, 569, 0);
    char title[STAGE_TITLE_SIZE];
    StageTitle(map, title);
    g_Font->DrawTextFit(title, 320, 951, 1, kTitlePlate, 255, 255, 255, 255);
}

}  // namespace

void CTitle::DrawSelectImage() {
    if (selectedMain < 0 || selectedMain >= TITLE_LIST_ITEMS) return;
    const _MAPDATA& map = items[selectedMain].map;
    const int w = map.pictureWidth, h = map.pictureHeight;
    if (largePicture) {
        // At the limits the first or last column and row show whole, frames included.
        panX = LimitPan(panX, kAreaLeft, originX, w * cellSize);
        panY = LimitPan(panY, kAreaTop, originY, h * cellSize);
    } else {
        panX = panY = 0;
    }
    DrawVeilAndPanel(map);
    g_Grp->SetClip(kAreaLeft, kAreaTop, kAreaSide, kAreaSide);

    const float side = cellScale * kCellSprite;
    for (int i = 0; i < h; ++i) {
        const float y = originY + i * cellSize + panY;
        if (y > kAreaBottom || y + side < kAreaTop) continue;
        for (int j = 0; j < w; ++j) {
            const float x = originX + j * cellSize + panX;
            if (x > 640 || x + side < 0) continue;
            int r, g, b;
            if (CellRgb(selectedMain + 1, map, i, j, &r, &g, &b))
                g_Grp->SpriteBltSize(SHEET_CELLS, FRAME_STITCH, x, y, cellScale, cellScale, 255, 0, 0, r, g, b);
        }
    }

    bool selectionShown = false;
    int selX = 0, selY = 0, selSide = 0;
    const int m = static_cast<int>(cellSize * map.blockSize);
    for (int i = 0; i < BlockRows(map); ++i) {
        for (int j = 0; j < BlockCols(map); ++j) {
            const int k = BlockStage(map, i, j);
            if (k < 1) continue;
            const int bx = static_cast<int>(originX + j * cellSize * map.blockSize);
            const int by = static_cast<int>(originY + i * cellSize * map.blockSize);
            const int sx = bx + panX, sy = by + panY;
            if (sx > 640 || sx + m < 0 || sy > kAreaBottom || sy + m < kAreaTop) continue;
            g_Grp->DrawRect(sx, sy, m, m, 0, 0, 0, 4);
            g_Grp->DrawImageNumber(NUMBER_SET_SMALL, k, bx + m / 2 + panX, by + m / 2 + panY, NUMBER_ALIGN_CENTRE);
            const int stars = StarsOfCode(SubStageCode(g_GameType, selectedMain + 1, k));
            const int starY = by + m - 120 + panY;
            const int offsets[3] = {-58, -23, 12};
            for (int n = 0; n < 3; ++n)
                g_Grp->SpriteBlt(SHEET_UI, stars >= n + 1 ? FRAME_BLOCK_STAR : FRAME_BLOCK_STAR_EMPTY,
                                 bx + m / 2 + panX + offsets[n], starY, 0);
            if (k == selectedSub) {
                selectionShown = true;
                selX = sx;
                selY = sy;
                selSide = m;
            }
        }
    }
    // Blinks: 15 frames on, 5 off; drawn last so no neighbour's outline covers it.
    if (selectionShown && g_ProcTimer % 20 <= 14) g_Grp->DrawRect(selX, selY, selSide, selSide, 253, 94, 41, 4);
    g_Grp->EndClip();
    for (int id : TITLE_DETAIL_BUTTONS) ui->Draw(id);
}

void CTitle::SetMagnifyImage(int b) {
    if (b < 0 || b >= TITLE_LIST_ITEMS) return;
    magnify = true;
    ui->SetImage(TITLE_BTN_MAGNIFY, SHEET_UI, FRAME_CLOSE_VIEW_BUTTON);
    const _MAPDATA& map = items[b].map;
    const int w = map.pictureWidth, h = map.pictureHeight;
    // A main stage without a picture has nothing to magnify (and no size to divide by).
    magCell = std::max(w, h) > 0 ? static_cast<float>(kPanSpan) / std::max(w, h) : 0.0f;
    magScale = magCell / kCellSprite;
    magOriginX = static_cast<int>((640 - magCell * w) * 0.5);
    magOriginY = static_cast<int>((1138 - magCell * h) * 0.5 + 40 - 8);
    magOriginX = static_cast<int>(magOriginX + magCell * 0.5f * BorderShiftX(map));
    magOriginY = static_cast<int>(magOriginY + magCell * 0.5f * BorderShiftY(map));
}

void CTitle::DrawMagnifyImage() {
    if (selectedMain < 0 || selectedMain >= TITLE_LIST_ITEMS) return;
    const _MAPDATA& map = items[selectedMain].map;
    DrawVeilAndPanel(map);
    for (int i = 0; i < map.pictureHeight; ++i) {
        for (int j = 0; j < map.pictureWidth; ++j) {
            int r, g, b;
            if (CellRgb(selectedMain + 1, map, i, j, &r, &g, &b))
                g_Grp->SpriteBltSize(SHEET_CELLS, FRAME_STITCH, magOriginX + j * magCell, magOriginY + i * magCell,
                                     magScale, magScale, 255, 0, 0, r, g, b);
        }
    }
    ui->Draw(TITLE_BTN_MAGNIFY);
}

void CTitle::TouchInSelectImage(int x, int y) {
    if (selectedMain < 0 || selectedMain >= TITLE_LIST_ITEMS) return;
    const _MAPDATA& map = items[selectedMain].map;
    const int m = static_cast<int>(cellSize * map.blockSize);
    for (int i = 0; i < BlockRows(map); ++i) {
        for (int j = 0; j < BlockCols(map); ++j) {
            const int k = BlockStage(map, i, j);
            const int top = static_cast<int>(originY + i * cellSize * map.blockSize);
            const int left = static_cast<int>(originX + j * cellSize * map.blockSize);
            if (k < 1 || x <= left || x >= left + m || y <= top || y >= top + m) continue;
            // The second tap on the selected sub-stage plays it.
            if (k == selectedSub) {
                g_MainStageSlot = selectedMain + 1;
                g_SubStageSlot = k;
            }
            selectedSub = k;
            ShowStartButton(SubStageCode(g_GameType, selectedMain + 1, k));
        }
    }
}

void CTitle::PanSelectImage(int x, int y) {
    panX = x + panStartX - tapStartX;
    panY = y + panStartY - tapStartY;
}
