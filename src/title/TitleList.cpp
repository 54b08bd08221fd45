// The stage lists: building them from the map files and previews, laying the
// tiles out in rows, setting up the scroll and drawing one tile.
#include <algorithm>
#include <cstring>

#include "data/Progress.h"
#include "graphics/Graphics.h"
#include "title/StageMap.h"
#include "title/Title.h"
#include "ui/Font.h"
#include "ui/UICtrl.h"
#include "util/Util.h"

namespace {

// The list's top edge on screen: a tile's top is here when the list rests at 0.
constexpr int kListTop = 190;
// Height of the list view; a list whose tiles end above it cannot scroll.
constexpr int kListView = 944;
// The detail view has its own limit of 25: a picture 25 wide gets a large tile here but is not
// panned there.
constexpr int kLargeSide = 24;    // a picture wider or taller than this has a large tile
constexpr int kTitleMargin = 28;  // a tile's frame on both sides of its title plate

}  // namespace

void CTitle::SetListCount(int d) {
    g_GameType = d;
    mainStageCount = d == 0 ? TITLE_EASY_COUNT : TITLE_LIST_COUNT;
}

// Builds the whole list in one call. The items are loaded before the first is laid out, because
// LayOut needs the tile size that LoadMainStage sets.
void CTitle::CreateListInfo(int d) {
    SetListCount(d);
    FreeListMaps();
    lastOpened = 0;
    ResetLayout();
    for (int b = 0; b < mainStageCount; ++b) LoadMainStage(b);
    for (int b = 0; b < mainStageCount; ++b) LayOut(b);
    SetUpScroll();
}

// Only prepares a rebuild; CreateListInfo(d, s) then loads the items in batches. The maps are
// freed before the memset wipes their pointers. Zeroed items have stageCount 0, which DrawList
// skips, so tiles appear as their batch is loaded.
void CTitle::SetCreateList(int d) {
    rebuildDifficulty = d;
    buildStep = -1;
    building = true;
    lastOpened = 0;
    FreeListMaps();
    std::memset(items, 0, sizeof items);
}

// Loads batch s of the list. The steps must run in order from 0, since the cursor goes on where
// the last batch stopped. With 71 main stages step 5 covers items 60 to 70: 60 + 12 = 72 is cut to
// 71 and building ends.
void CTitle::CreateListInfo(int d, int s) {
    SetListCount(d);
    if (s == 0) ResetLayout();
    const int first = TITLE_BUILD_STEP * s;
    int last = first + TITLE_BUILD_STEP;
    if (last >= mainStageCount) {
        last = mainStageCount;
        building = false;
    }
    for (int b = first; b < last; ++b) LoadMainStage(b);
    for (int b = first; b < last; ++b) LayOut(b);
    SetUpScroll();
}

void CTitle::LoadMainStage(int b) {
    if (b < 0 || b >= TITLE_LIST_ITEMS) return;
    char mapName[DATA_NAME_SIZE];
    char previewName[DATA_NAME_SIZE];
    FormatMapName(mapName, sizeof mapName, g_GameType, b + 1);
    FormatPreviewName(previewName, sizeof previewName, g_GameType, b + 1);
    // Items load in ascending order, so the highest opened one stays.
    if (IsOpened(b)) lastOpened = b;
    _LISTITEM& item = items[b];
    mapLoader->LoadMapData(&item.map, mapName);
    // A reference, so the assignments below change g_Image itself; a sprite left from the previous
    // list is unloaded first.
    engine::Sprite*& preview = g_Image[IMAGE_PREVIEW + b];
    if (preview) {
        g_Grp->UnloadImage(preview);
        preview = nullptr;
    }
    preview = g_Grp->LoadImage(previewName);
    item.large = item.map.pictureWidth > kLargeSide || item.map.pictureHeight > kLargeSide ? 1 : 0;
}

void CTitle::ResetLayout() {
    std::memset(&cursor, 0, sizeof cursor);
    cursor.x = 12;
    cursor.y = kListTop;
}

// Places the tile at the cursor and closes the row once x passes 430. Small tiles start at 12, 221
// and 430, and only the third takes x past the limit, to 639; large ones start at 12 and 330. A
// row thus holds at most three tiles, which fits row[4].
void CTitle::LayOut(int b) {
    if (b < 0 || b >= TITLE_LIST_ITEMS) return;
    _LISTITEM& item = items[b];
    item.left = static_cast<int16_t>(cursor.x);
    item.top = static_cast<int16_t>(cursor.y);
    if (item.large) {
        item.right = static_cast<int16_t>(cursor.x + 306);
        item.bottom = static_cast<int16_t>(cursor.y + 348);
        cursor.x += 318;
        cursor.rowLarge = true;
    } else {
        item.right = static_cast<int16_t>(cursor.x + 197);
        item.bottom = static_cast<int16_t>(cursor.y + 236);
        cursor.x += 209;
        cursor.rowSmall = true;
    }
    cursor.row[cursor.rowCount++] = b;
    if (cursor.x > 430) {
        if (cursor.rowLarge && cursor.rowSmall) {
            // A mixed row: the small tiles sit level with the large ones' middles.
            for (int n = 0; n < cursor.rowCount; ++n) {
                // A large and a small tile span 12 to 527; moved by 50 they span 62 to 577, about
                // centred in 640. The small one drops by half the height difference, (348 - 236) /
                // 2 = 56.
                _LISTITEM& t = items[cursor.row[n]];
                t.left = static_cast<int16_t>(t.left + 50);
                t.right = static_cast<int16_t>(t.right + 50);
                if (!t.large) {
                    t.top = static_cast<int16_t>(t.top + 56);
                    t.bottom = static_cast<int16_t>(t.bottom + 56);
                }
            }
        }
        cursor.y += cursor.rowLarge ? 360 : 248;
        cursor.x = 12;
        cursor.rowCount = 0;
        cursor.rowLarge = cursor.rowSmall = false;
    }
    // Updated for rows not yet full too, so the scroll range covers a short last row.
    cursor.maxBottom = std::max(cursor.maxBottom, static_cast<int>(item.bottom));
}

void CTitle::SetUpScroll() {
    const int limit = cursor.maxBottom - kListView;
    // Starts three items earlier: with small tiles only, last opened 10 gives k = 7 in the third
    // row, whose top is 190 + 2 * 248 = 686, so the list is scrolled by 496 unless limit is
    // smaller.
    const int k = lastOpened > 2 ? lastOpened - 3 : lastOpened;
    // Open with the last opened main stage's row near the top, but never past the end.
    ui->SetSlingPos(TITLE_SLING, 1, static_cast<float>(-std::min(items[k].top - kListTop, limit)));
    ui->SetSlingMax(TITLE_SLING, 1, limit);
}

void CTitle::DrawList(int i) {
    if (i < 0 || i >= TITLE_LIST_ITEMS) return;
    const _LISTITEM& item = items[i];
    const _MAPDATA& map = item.map;
    // Also keeps the percentage below from dividing by zero.
    if (map.stageCount <= 0) return;

    const bool opened = IsOpened(i);
    int cleared = 0;
    for (int k = 1; k <= map.stageCount; ++k)
        if (CodeCleared(SubStageCode(g_GameType, i + 1, k))) ++cleared;
    // Rounds down, so 100 means that no sub-stage is left: 2 of 3 gives 66.
    const int percent = cleared * 100 / map.stageCount;
    const bool complete = percent == 100;

    g_Font->SetSize(26);
    // SetUpScroll stores the scrolled distance negated, so adding p turns list coordinates into
    // screen ones.
    const int p = static_cast<int>(ui->GetSlingPos(TITLE_SLING, 1));
    if (item.bottom + p < kListTop || item.top + p > 1138) return;

    const bool large = item.large != 0;
    const int cx = (item.left + item.right) / 2;
    const int cy = (item.top + item.bottom) / 2;
    const int cloth = large ? FRAME_TILE_CLOTH_LARGE : FRAME_TILE_CLOTH_SMALL;
    const int ty = item.top + p;

    if (complete) g_Grp->SpriteBlt(SHEET_TILE_CLOTH, cloth, item.left, ty, 255, 153, 51);
    else g_Grp->SpriteBlt(SHEET_TILE_CLOTH, cloth, item.left, ty, 175, 175, 175);
    if (opened && !complete)
        g_Grp->SpriteBlt2(SHEET_UI, large ? FRAME_GLOW_LARGE : FRAME_GLOW_SMALL, item.left, ty,
                          100 + 4 * g_Util->GetDelay(38, 1, true), 0, 0, 0);
    g_Grp->SpriteBlt(SHEET_TILE_FRAME, large ? FRAME_TILE_FRAME_LARGE : FRAME_TILE_FRAME_SMALL, item.left, ty, 0);

    engine::Sprite* preview = g_Image[IMAGE_PREVIEW + i];
    if (complete && opened) g_Grp->DrawImage(preview, cx, cy + p - 26, 0, 4);
    else g_Grp->DrawImage2(preview, cx, cy + p - 26, 100, COLOR_GREY, 0, 0, 4);

    if (!opened) {
        g_Font->DrawText("?", cx, item.bottom + p - 12, 1, 0, 0, 0, 255);
        g_Grp->SpriteBlt(SHEET_UI, FRAME_LOCK, cx, cy + p - 20, 0);
        return;
    }

    char title[STAGE_TITLE_SIZE];
    StageTitle(map, title);
    // The title plate spans the tile inside its frame.
    g_Font->DrawTextFit(title, cx, item.bottom + p - 12, 1, item.right - item.left - kTitleMargin, 0, 0, 0, 255);
    // "block size x block size" and the sub-stage count.
    const int v = ty + (large ? 282 : 172);
    g_Grp->DrawImageNumber(NUMBER_SET_SMALL, map.blockSize, item.left + (large ? 40 : 10), v, NUMBER_ALIGN_LEFT);
    // Read before the next number is drawn: the times sign and the second number are placed from
    // it.
    const int q = g_Grp->GetBackNumberPos();
    g_Grp->SpriteBlt(SHEET_UI, FRAME_TIMES, q + 12, v + 1, 0);
    g_Grp->DrawImageNumber(NUMBER_SET_SMALL, map.blockSize, q + 24, v, NUMBER_ALIGN_LEFT);
    g_Grp->DrawImageNumber(NUMBER_SET_SMALL, map.stageCount, item.right - (large ? 80 : 50), v, NUMBER_ALIGN_RIGHT);
    g_Grp->SpriteBlt(SHEET_UI, FRAME_BLOCKS_ICON, item.right - (large ? 60 : 30), v + 1, 0);

    if (!complete) {
        // Puts the badge near the tile's top: bottom - 326 is 22 below the top of a large tile,
        // bottom - 212 is 24 below that of a small one.
        const int u = item.bottom + p - (large ? 326 : 212);
        g_Grp->SpriteBlt3(SHEET_UI, FRAME_BADGE, cx - 41, u, 0.9f, 1.0f);
        g_Grp->SpriteBlt(SHEET_UI, FRAME_PERCENT, cx + 80, u + 1, 0);
        g_Grp->DrawImageNumber(NUMBER_SET_SMALL, percent, cx + 72, u, NUMBER_ALIGN_RIGHT);
    }
}
