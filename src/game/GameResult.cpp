// Results: booking the clear, the next sub-stage, completing a main stage,
// the layouts of the picture and map views, and the result-screen touches.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "data/FileManager.h"
#include "data/Progress.h"
#include "engine/Sprite.h"
#include "game/Game.h"
#include "graphics/Graphics.h"
#include "platform/JniCtrl.h"
#include "sound/Sound.h"
#include "ui/UICtrl.h"

namespace {

constexpr int kMapPixel = MAP_PIXEL;
constexpr int kBorderIndex = 2;  // the pictures' border colour
constexpr int kSmallPictureSide = 48;

bool InDragArea(int x, int y) { return x >= 11 && x <= 625 && y >= 291 && y <= 839; }

}  // namespace

int CGame::SubStageCode(int subStage) const {
    const unsigned char* rec = GetClearRecord(g_GameType, g_MainStageSlot);
    return rec && subStage >= 1 && subStage <= CLEAR_SUBSTAGES ? rec[subStage] : 0;
}

bool CGame::FindBlock(int subStage, int* blockX, int* blockY) const {
    if (!map.grid) return false;
    for (int y = 0; y < map.gridHeight; ++y)
        for (int x = 0; x < map.gridWidth; ++x)
            if (map.grid[x + map.gridWidth * y] == subStage) {
                *blockX = x;
                *blockY = y;
                return true;
            }
    return false;
}

bool CGame::BlockCleared(int pixelX, int pixelY) const {
    const int t = map.blockSize;
    if (t <= 0 || !map.grid) return false;
    const int bx = pixelX / t, by = pixelY / t;
    if (bx >= map.gridWidth || by >= map.gridHeight) return false;
    const int s = map.grid[bx + map.gridWidth * by];
    return s > 0 && SubStageCode(s) >= 2;
}

void CGame::SetResult() {
    phase = GAME_RESULT;
    revealZoom = 990;
    starPop[0] = 0;
    starPop[1] = -30;
    starPop[2] = -60;
    resultFrame = 0;
    revealDone = false;
    std::memset(revealValue, 0, sizeof revealValue);
    revealCounter = 0;

    g_Sound->Stop(SOUND_MUSIC);
    g_Sound->Play(SOUND_CLEAR, false);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int r, g, b;
            int& value = revealValue[y * BOARD_SIDE + x];
            if (!CellColor(x, y, &r, &g, &b)) {
                value = -10000;
                continue;
            }
            value = revealCounter;
            lastRevealed = CellPos{x, y};
            revealCounter -= 4;
        }

    stars = RateStars();  // moves do not change after the clear: the rating last drawn
    if (unsigned char* rec = GetClearRecord(g_GameType, g_MainStageSlot))
        if (g_SubStageSlot >= 1 && g_SubStageSlot <= CLEAR_SUBSTAGES) rec[g_SubStageSlot] = stars + 2;

    // The walk runs from this sub-stage on, wrapping from n to 1.
    const int n = std::min<int>(map.stageCount, CLEAR_SUBSTAGES);
    int cleared = 0;
    nextSubStage = -1;
    int s = g_SubStageSlot >= 1 && g_SubStageSlot <= n ? g_SubStageSlot : 1;
    for (int i = 0; i < n; ++i, s = s % n + 1) {
        if (SubStageCode(s) >= 3) ++cleared;
        else if (nextSubStage == -1) nextSubStage = s;
    }

    // Without a map there is no picture to complete.
    if (n > 0 && cleared == n) {
        nextSubStage = -1;
        revealDone = true;
        blink = true;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (revealValue[y * BOARD_SIDE + x] != -10000) revealValue[y * BOARD_SIDE + x] = 100;
        pictureShown = true;
        stageComplete = true;
        AddButton(GAME_BTN_CLOSE_PICTURE, 256, 604, SHEET_UI, FRAME_CLOSE_VIEW_BUTTON);
        BuildRevealOrder();
        AddButton(GAME_BTN_RESULT_BACK, 350, 569, SHEET_PANELS, FRAME_BACK_BUTTON);
        AddButton(GAME_BTN_SHOW_PICTURE, 256, 604, SHEET_UI, FRAME_VIEW_BUTTON);
        AddButton(GAME_BTN_RETRY, 440, 569, SHEET_PANELS, FRAME_REPLAY_BUTTON);
        ui->SetShow(GAME_BTN_RESULT_BACK, 0);
        ui->SetShow(GAME_BTN_RETRY, 0);
        OpenNextStage();
    } else {
        AddButton(GAME_BTN_RESULT_BACK, 350, 569, SHEET_PANELS, FRAME_BACK_BUTTON);
        AddButton(GAME_BTN_SHOW_PICTURE, 256, 604, SHEET_UI, FRAME_VIEW_BUTTON);
        AddButton(GAME_BTN_RETRY, 440, 569, SHEET_PANELS, FRAME_REPLAY_BUTTON);
        AddButton(GAME_BTN_NEXT, 576, 603, SHEET_UI, FRAME_PLAY_BUTTON);
        ui->SetShow(GAME_BTN_NEXT, nextSubStage != -1);
        ui->SetShow(GAME_BTN_RETRY, nextSubStage == -1);
    }

    LayoutResult();
    CentreBorders();
    g_JniCtrl->CheckAchieve(5, GetTotalStars(), 1);
    g_FileManager->SaveData();
}

void CGame::OpenNextStage() {
    // The last listed stage opens the record after it, which exists but is never listed.
    if (unsigned char* rec = GetClearRecord(g_GameType, g_MainStageSlot + 1)) rec[0] = 1;
}

void CGame::BuildRevealOrder() {
    std::memset(revealOrder, 0, sizeof revealOrder);
    revealCols = revealRows = revealBlock = 0;
    const int pw = std::min<int>(map.pictureWidth, REVEAL_ORDER_SIDE);
    const int ph = std::min<int>(map.pictureHeight, REVEAL_ORDER_SIDE);
    int value = 0;
    if (pw <= kSmallPictureSide && ph <= kSmallPictureSide) {
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x)
                revealOrder[y][x] = IsKeyColor(map.picture[x + map.pictureWidth * y]) ? 100 : value--;
        return;
    }
    const engine::Sprite* image = g_Image[IMAGE_PREVIEW];
    if (!image) return;
    const int w = static_cast<int>(image->GetContentSize().x), h = static_cast<int>(image->GetContentSize().y);
    // Twenty blocks along the longer side; a preview under 20 pixels still gets 1-pixel blocks.
    revealBlock = std::max(std::max(w, h) / 20, 1);
    revealCols = std::min((w + revealBlock - 1) / revealBlock, REVEAL_ORDER_SIDE);
    revealRows = std::min((h + revealBlock - 1) / revealBlock, REVEAL_ORDER_SIDE);
    for (int y = 0; y < revealRows; ++y)
        for (int x = 0; x < revealCols; ++x) revealOrder[y][x] = static_cast<int16_t>(value--);
}

void CGame::LayoutResult() {
    const int pw = map.pictureWidth, ph = map.pictureHeight;
    const int longest = std::max(pw, ph);
    picturePixel = longest > 0 ? 480.0f / static_cast<float>(longest) : 0.0f;
    pictureScale = picturePixel / 118.0f;
    pictureX = static_cast<int>((640.0f - picturePixel * static_cast<float>(pw)) / 2.0f);
    pictureY = static_cast<int>((1138.0f - picturePixel * static_cast<float>(ph)) / 2.0f + 32.0f);
    if (!MapScrolls()) {
        mapX = (640 - kMapPixel * pw) / 2;
        mapY = (1138 - kMapPixel * ph) / 2 + 40;
    } else {
        mapX = MAP_WINDOW_X + MAP_FRAME_HALF;
        mapY = MAP_WINDOW_Y + MAP_FRAME_HALF;
    }
    int bx = 0, by = 0;
    FindBlock(g_SubStageSlot, &bx, &by);
    mapOffsetX = -(mapX + bx * kMapPixel * map.blockSize - 201);
    mapOffsetY = -(mapY + by * kMapPixel * map.blockSize - 474);
    selectedBlock = CellPos{bx, by};
}

void CGame::CentreBorders() {
    const int pw = map.pictureWidth, ph = map.pictureHeight;
    if (pw <= 0 || ph <= 0 || !map.picture) return;
    auto at = [&](int x, int y) { return map.picture[x + pw * y] == kBorderIndex; };
    bool left = true, right = true, top = true, bottom = true;
    for (int y = 0; y < ph; ++y) {
        left = left && at(0, y);
        right = right && at(pw - 1, y);
    }
    for (int x = 0; x < pw; ++x) {
        top = top && at(x, 0);
        bottom = bottom && at(x, ph - 1);
    }
    // A border on one side only would put the picture off centre by half a pixel.
    const int half = static_cast<int>(picturePixel / 2.0f);
    const int shiftX = left && !right ? -1 : right && !left ? 1 : 0;
    const int shiftY = top && !bottom ? -1 : bottom && !top ? 1 : 0;
    pictureX += shiftX * half;
    mapX += shiftX * kMapPixel / 2;
    pictureY += shiftY * half;
    mapY += shiftY * kMapPixel / 2;
    if (MapScrolls()) return;
    // A map that fits its window shows whole, block frames and all.
    const int firstX = MAP_WINDOW_X + MAP_FRAME_HALF, firstY = MAP_WINDOW_Y + MAP_FRAME_HALF;
    mapX = std::max(firstX, std::min(mapX, MAP_WINDOW_X + MAP_WINDOW_W - MAP_FRAME_HALF - kMapPixel * pw));
    mapY = std::max(firstY, std::min(mapY, MAP_WINDOW_Y + MAP_WINDOW_H - MAP_FRAME_HALF - kMapPixel * ph));
}

bool CGame::MapScrolls() const {
    const int inner = 2 * MAP_FRAME_HALF;
    return map.pictureWidth * kMapPixel > MAP_WINDOW_W - inner || map.pictureHeight * kMapPixel > MAP_WINDOW_H - inner;
}

void CGame::ResultTouchIn(int x, int y) {
    if (pictureShown) {
        ui->TouchIn(GAME_BTN_CLOSE_PICTURE, x, y);
        return;
    }
    int took = 0;
    for (int id : GAME_RESULT_BUTTONS) took |= ui->TouchIn(id, x, y);
    // A press on a button is not also a tap on the picture under it.
    dragging = !took && InDragArea(x, y);
    if (!dragging) return;
    dragStartX = x;
    dragStartY = y;
    dragBaseX = mapOffsetX;
    dragBaseY = mapOffsetY;
}

void CGame::ResultTouchMove(int x, int y) {
    for (int id : GAME_RESULT_BUTTONS) ui->TouchMove(id, x, y);
    ui->TouchMove(GAME_BTN_CLOSE_PICTURE, x, y);
    if (pictureShown || !dragging || !InDragArea(x, y)) return;
    mapOffsetX = dragBaseX + (x - dragStartX);
    mapOffsetY = dragBaseY + (y - dragStartY);
}

void CGame::ResultTouchOut(int x, int y) {
    if (pictureShown) {
        ui->TouchOut(GAME_BTN_CLOSE_PICTURE, x, y);
        return;
    }
    for (int id : GAME_RESULT_BUTTONS) ui->TouchOut(id, x, y);
    const bool tap = dragging && InDragArea(x, y) && std::abs(x - dragStartX) <= 4 && std::abs(y - dragStartY) <= 4;
    dragging = false;
    if (tap) SelectBlock(x, y);
}

void CGame::SelectBlock(int x, int y) {
    const int blockPixels = kMapPixel * map.blockSize;
    if (blockPixels <= 0 || !map.grid) return;
    const int lx = x - mapX - mapOffsetX, ly = y - mapY - mapOffsetY;
    if (lx < 0 || ly < 0) return;
    const int bx = lx / blockPixels, by = ly / blockPixels;
    if (bx >= map.gridWidth || by >= map.gridHeight) return;
    const int s = map.grid[bx + map.gridWidth * by];
    if (s <= 0) return;
    if (s == nextSubStage) {
        g_SubStageSlot = s;
        CountScreenChange();
        SetProcess(PROC_GAME);
        return;
    }
    nextSubStage = s;
    const bool cleared = SubStageCode(s) >= 2;
    ui->SetShow(GAME_BTN_RETRY, cleared);
    ui->SetShow(GAME_BTN_NEXT, !cleared);
}
