// Results: booking the clear, the next sub-stage, completing a main stage,
// the layouts of the picture and map views, and the result-screen touches.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "data/AchieveTable.h"
#include "data/FileManager.h"
#include "data/Progress.h"
#include "engine/Sprite.h"
#include "game/Game.h"
#include "graphics/Graphics.h"
#include "platform/JniCtrl.h"
#include "sound/Sound.h"
#include "title/StageMap.h"
#include "ui/UICtrl.h"

namespace {

constexpr int kMapPixel = MAP_PIXEL;

// Both edges count as inside. A drag must start here, pauses while the finger is outside, and
// gives no tap if released outside.
bool InDragArea(int x, int y) { return x >= 11 && x <= 625 && y >= 291 && y <= 839; }

}  // namespace

bool CGame::StageCleared(int subStage) const {
    return CodeCleared(SubStageCode(g_GameType, g_MainStageSlot, subStage));
}

// Runs once per clear, and the order matters: the clear is booked first, then the walk decides
// which buttons exist, then the views are laid out, and the save comes last so that it holds both
// this clear and a newly opened main stage.
void CGame::SetResult() {
    phase = GAME_RESULT;
    view.revealZoom = 990;
    // Counters start a step before the first value drawn: the frame's advance comes first.
    view.starPop[0] = -2;
    view.starPop[1] = -32;
    view.starPop[2] = -62;
    view.revealDone = false;
    std::memset(view.revealValue, 0, sizeof view.revealValue);
    // Coloured cells start at -1, -5, -9 and so on in row order. AdvanceRevealCells adds 1 a frame
    // and a cell shows from 0, so each appears four frames after the one before.
    int revealCounter = -1;

    g_Sound->Stop(SOUND_MUSIC);
    g_Sound->Play(SOUND_CLEAR, false);

    for (int y = 0; y < board.height; ++y)
        for (int x = 0; x < board.width; ++x) {
            int r, g, b;
            int& value = view.revealValue[y * BOARD_SIDE + x];
            if (!CellColor(x, y, &r, &g, &b)) {
                // Marks a cell without a colour. It is never advanced or drawn, and the completion
                // branch below leaves it alone.
                value = -10000;
                continue;
            }
            value = revealCounter;
            // Ends as the last coloured cell, the one with the lowest counter; AdvanceRevealCells
            // watches it to know when the whole block has appeared.
            view.lastRevealed = CellPos{x, y};
            revealCounter -= 4;
        }

    // Index 0 of a record is the main stage's open mark, set in OpenNextStage, so sub-stages are
    // stored from 1 up and anything outside the range is not written.
    if (unsigned char* rec = GetClearRecord(g_GameType, g_MainStageSlot))
        if (g_SubStageSlot >= 1 && g_SubStageSlot <= CLEAR_SUBSTAGES) rec[g_SubStageSlot] = CodeForStars(board.Stars());

    // The walk runs from this sub-stage on, wrapping from n to 1.
    const int n = std::min<int>(map.stageCount, CLEAR_SUBSTAGES);
    int cleared = 0;
    nextSubStage = -1;
    int s = g_SubStageSlot >= 1 && g_SubStageSlot <= n ? g_SubStageSlot : 1;
    // With n at 5 and a start at 4 the walk visits 4, 5, 1, 2, 3. With n at 0 the body and the
    // modulo are never reached.
    for (int i = 0; i < n; ++i, s = s % n + 1) {
        // One star is enough to count as cleared. The first sub-stage without one becomes the
        // next, so later sub-stages are offered before earlier ones.
        if (StarsOfCode(SubStageCode(g_GameType, g_MainStageSlot, s)) >= 1) ++cleared;
        else if (nextSubStage == -1) nextSubStage = s;
    }

    // Without a map there is no picture to complete.
    if (n > 0 && cleared == n) {
        nextSubStage = -1;
        // The picture covers the map here, so the block's cells are set straight to their final
        // value and the map is ready when the picture closes.
        view.revealDone = true;
        view.blink = true;
        for (int y = 0; y < board.height; ++y)
            for (int x = 0; x < board.width; ++x)
                if (view.revealValue[y * BOARD_SIDE + x] != -10000) view.revealValue[y * BOARD_SIDE + x] = 100;
        overlay.picture = true;
        stageComplete = true;
        AddButton(GAME_BTN_CLOSE_PICTURE, 256, 604, SHEET_UI, FRAME_CLOSE_VIEW_BUTTON);
        // Fills the counters that AdvanceResult runs while stageComplete holds.
        BuildRevealOrder();
        AddButton(GAME_BTN_RESULT_BACK, 350, 569, SHEET_PANELS, FRAME_BACK_BUTTON);
        AddButton(GAME_BTN_SHOW_PICTURE, 256, 604, SHEET_UI, FRAME_VIEW_BUTTON);
        AddButton(GAME_BTN_RETRY, 440, 569, SHEET_PANELS, FRAME_REPLAY_BUTTON);
        // Kept hidden until the picture is closed; SendMess shows both again.
        ui->SetShow(GAME_BTN_RESULT_BACK, 0);
        ui->SetShow(GAME_BTN_RETRY, 0);
        OpenNextStage();
    } else {
        AddButton(GAME_BTN_RESULT_BACK, 350, 569, SHEET_PANELS, FRAME_BACK_BUTTON);
        AddButton(GAME_BTN_SHOW_PICTURE, 256, 604, SHEET_UI, FRAME_VIEW_BUTTON);
        AddButton(GAME_BTN_RETRY, 440, 569, SHEET_PANELS, FRAME_REPLAY_BUTTON);
        AddButton(GAME_BTN_NEXT, 576, 603, SHEET_UI, FRAME_PLAY_BUTTON);
        // Exactly one of NEXT and RETRY is visible. In this branch nextSubStage stays -1 only when
        // there are no sub-stages to walk, and then RETRY is the one offered.
        ui->SetShow(GAME_BTN_NEXT, nextSubStage != -1);
        ui->SetShow(GAME_BTN_RETRY, nextSubStage == -1);
    }

    // CentreBorders adds its shifts to the positions set by LayoutResult and reads picturePixel,
    // so it has to come second.
    LayoutResult();
    CentreBorders();
    g_JniCtrl->CheckAchieve(ACHIEVE_KIND_TOTAL_STARS, GetTotalStars(), ACHIEVE_KEY_STARS);
    g_FileManager->SaveData();
}

void CGame::OpenNextStage() {
    // The last listed stage opens the record after it, which exists but is never listed.
    if (unsigned char* rec = GetClearRecord(g_GameType, g_MainStageSlot + 1)) rec[0] = 1;
}

// Gives each pixel of a small picture, or each block of a large preview, a start counter one lower
// than the last, so that one more appears every frame. Sizes are capped at REVEAL_ORDER_SIDE, the
// side of the array.
void CGame::BuildRevealOrder() {
    std::memset(view.revealOrder, 0, sizeof view.revealOrder);
    view.revealCols = view.revealRows = view.revealBlock = 0;
    const int pw = std::min<int>(map.pictureWidth, REVEAL_ORDER_SIDE);
    const int ph = std::min<int>(map.pictureHeight, REVEAL_ORDER_SIDE);
    int value = -1;  // a step before the first value drawn, as in SetResult
    if (SmallPicture()) {
        // Background pixels take no number, so they cause no gap in the reveal. The row stride
        // stays the full pictureWidth even where pw was capped.
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x)
                view.revealOrder[y][x] = IsKeyColor(map.picture[x + map.pictureWidth * y]) ? 100 : value--;
        return;
    }
    const engine::Sprite* image = g_Image[IMAGE_PREVIEW];
    // revealBlock is still 0 here, which tells AdvanceResult and DrawLargePicture that there are
    // no blocks.
    if (!image) return;
    const int w = static_cast<int>(image->GetContentSize().x), h = static_cast<int>(image->GetContentSize().y);
    // Twenty blocks along the longer side; a preview under 20 pixels still gets 1-pixel blocks.
    view.revealBlock = std::max(std::max(w, h) / 20, 1);
    // Rounded up so that a remainder gets its own narrower block: a width of 310 gives blocks of
    // 15 and 21 columns, the last 10 pixels wide.
    view.revealCols = std::min((w + view.revealBlock - 1) / view.revealBlock, REVEAL_ORDER_SIDE);
    view.revealRows = std::min((h + view.revealBlock - 1) / view.revealBlock, REVEAL_ORDER_SIDE);
    for (int y = 0; y < view.revealRows; ++y)
        for (int x = 0; x < view.revealCols; ++x) view.revealOrder[y][x] = static_cast<int16_t>(value--);
}

void CGame::LayoutResult() {
    const int pw = map.pictureWidth, ph = map.pictureHeight;
    const int longest = std::max(pw, ph);
    // The longer side fills 480 pixels. A 40 by 30 picture gets a pixel of 12, starting at x 80
    // and y 421; an empty one gets 0 instead of a division by zero.
    view.picturePixel = longest > 0 ? 480.0f / static_cast<float>(longest) : 0.0f;
    view.pictureScale = view.picturePixel / 118.0f;
    view.pictureX = static_cast<int>((640.0f - view.picturePixel * static_cast<float>(pw)) / 2.0f);
    view.pictureY = static_cast<int>((1138.0f - view.picturePixel * static_cast<float>(ph)) / 2.0f + 32.0f);
    if (!MapScrolls()) {
        view.mapX = (640 - kMapPixel * pw) / 2;
        view.mapY = (1138 - kMapPixel * ph) / 2 + 40;
    } else {
        view.mapX = MAP_WINDOW_X + MAP_FRAME_HALF;
        view.mapY = MAP_WINDOW_Y + MAP_FRAME_HALF;
    }
    int bx = 0, by = 0;
    FindStageBlock(map, g_SubStageSlot, &by, &bx);
    // Brings the current block's top left corner to about x 201, y 474. AdvanceResult then limits
    // the offset, or drops it when the map does not scroll.
    view.mapOffsetX = -(view.mapX + bx * kMapPixel * map.blockSize - 201);
    view.mapOffsetY = -(view.mapY + by * kMapPixel * map.blockSize - 474);
}

void CGame::CentreBorders() {
    const int pw = map.pictureWidth, ph = map.pictureHeight;
    if (pw <= 0 || ph <= 0 || !map.picture) return;
    // A border on one side only would put the picture off centre by half a pixel.
    const int half = static_cast<int>(view.picturePixel / 2.0f);
    const int shiftX = BorderShiftX(map), shiftY = BorderShiftY(map);
    view.pictureX += shiftX * half;
    view.mapX += shiftX * kMapPixel / 2;
    view.pictureY += shiftY * half;
    view.mapY += shiftY * kMapPixel / 2;
    if (MapScrolls()) return;
    // A map that fits its window shows whole, block frames and all.
    const int firstX = MAP_WINDOW_X + MAP_FRAME_HALF, firstY = MAP_WINDOW_Y + MAP_FRAME_HALF;
    // The outer max wins, so the first column never starts left of the window's inner edge.
    view.mapX = std::max(firstX, std::min(view.mapX, MAP_WINDOW_X + MAP_WINDOW_W - MAP_FRAME_HALF - kMapPixel * pw));
    view.mapY = std::max(firstY, std::min(view.mapY, MAP_WINDOW_Y + MAP_WINDOW_H - MAP_FRAME_HALF - kMapPixel * ph));
}

// One axis too long is enough to make the map scroll. The frame's half width is taken off both
// sides, since a block's frame reaches beyond its pixels.
bool CGame::MapScrolls() const {
    const int inner = 2 * MAP_FRAME_HALF;
    return map.pictureWidth * kMapPixel > MAP_WINDOW_W - inner || map.pictureHeight * kMapPixel > MAP_WINDOW_H - inner;
}

void CGame::ResultTouchIn(int x, int y) {
    if (overlay.picture) {
        ui->TouchIn(GAME_BTN_CLOSE_PICTURE, x, y);
        return;
    }
    int took = 0;
    // Uses |= so that every button sees the press, even after one has taken it.
    for (int id : GAME_RESULT_BUTTONS) took |= ui->TouchIn(id, x, y);
    // A press on a button is not also a tap on the picture under it.
    touch.dragging = !took && InDragArea(x, y);
    if (!touch.dragging) return;
    touch.dragStartX = x;
    touch.dragStartY = y;
    // Moves are measured from this base and not from the last position, so steps add up to no
    // drift. AdvanceResult limits the offset but leaves the base alone.
    touch.dragBaseX = view.mapOffsetX;
    touch.dragBaseY = view.mapOffsetY;
}

void CGame::ResultTouchMove(int x, int y) {
    for (int id : GAME_RESULT_BUTTONS) ui->TouchMove(id, x, y);
    ui->TouchMove(GAME_BTN_CLOSE_PICTURE, x, y);
    if (overlay.picture || !touch.dragging || !InDragArea(x, y)) return;
    view.mapOffsetX = touch.dragBaseX + (x - touch.dragStartX);
    view.mapOffsetY = touch.dragBaseY + (y - touch.dragStartY);
}

void CGame::ResultTouchOut(int x, int y) {
    if (overlay.picture) {
        ui->TouchOut(GAME_BTN_CLOSE_PICTURE, x, y);
        return;
    }
    for (int id : GAME_RESULT_BUTTONS) ui->TouchOut(id, x, y);
    // A tap may end up to 4 pixels from its start on each axis: 4 across and 3 down still counts,
    // 5 across does not.
    const bool tap = touch.dragging && InDragArea(x, y) && std::abs(x - touch.dragStartX) <= 4 &&
                     std::abs(y - touch.dragStartY) <= 4;
    touch.dragging = false;
    if (tap) SelectBlock(x, y);
}

void CGame::SelectBlock(int x, int y) {
    // Zero for a map without blocks; the check below keeps it from being a divisor.
    const int blockPixels = kMapPixel * map.blockSize;
    if (blockPixels <= 0 || !map.grid) return;
    const int lx = x - view.mapX - view.mapOffsetX, ly = y - view.mapY - view.mapOffsetY;
    // Tested before dividing, because integer division rounds towards zero and -5 would otherwise
    // land in block 0.
    if (lx < 0 || ly < 0) return;
    const int bx = lx / blockPixels, by = ly / blockPixels;
    if (bx >= map.gridWidth || by >= map.gridHeight) return;
    const int s = map.grid[bx + map.gridWidth * by];
    if (s <= 0) return;
    // The first tap selects a block and a second on the same block starts it. The sub-stage
    // offered by SetResult is already selected, so one tap starts that one.
    if (s == nextSubStage) {
        g_SubStageSlot = s;
        CountScreenChange();
        SetProcess(PROC_GAME);
        return;
    }
    nextSubStage = s;
    const bool cleared = StageCleared(s);
    ui->SetShow(GAME_BTN_RETRY, cleared);
    ui->SetShow(GAME_BTN_NEXT, !cleared);
}
