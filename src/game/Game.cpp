// The play screen's life: construction, Init and Free, the board set-up from
// the puzzle and map files, and the per-frame settling and sweep.
#include "game/Game.h"

#include <cstdio>
#include <cstring>

#include "data/Progress.h"
#include "game/BoardLayout.h"
#include "graphics/Graphics.h"
#include "platform/JniCtrl.h"
#include "sound/Sound.h"
#include "ui/UICtrl.h"

CGame::CGame() {
    ClearCells();

    g_JniCtrl->SetAdmobBanner(1);
    ui = new CUICtrl();
    AddButton(GAME_BTN_PAUSE, 320, 569, SHEET_UI, FRAME_PAUSE_BUTTON);
    AddButton(GAME_BTN_STAGES, 320, 569, SHEET_UI, FRAME_STAGES_BUTTON);
    AddButton(GAME_BTN_HINT, 320, 569, SHEET_PANELS, FRAME_HINT_BUTTON);
    AddButton(GAME_BTN_RESET, 320, 569, SHEET_PANELS, FRAME_RESET_BUTTON);
    g_Sound->Unload(SOUND_MUSIC);
    g_Sound->Load2(SOUND_MUSIC, "bg_game");
    g_Sound->Play(SOUND_MUSIC, true);
}

CGame::~CGame() {
    delete ui;
    CPuzzleDataCtrl data;
    data.FreePuzzleData(&puzzle);
    data.FreeMapData(&map);
}

void CGame::Init() {
    paused = false;
    phase = GAME_IDLE;
    phaseFrame = 0;
    boardTouch = -1;
    SetBoard();
    ClearCells();
    currentLine = -1;
    headX = headY = -1;
    moves = 0;
    hintCells = 0;
    hintWaiting = false;
    pictureShown = false;
}

void CGame::Free() {
    delete ui;
    ui = nullptr;
    CPuzzleDataCtrl data;
    data.FreePuzzleData(&puzzle);
    data.FreeMapData(&map);
    g_Sound->Unload(SOUND_MUSIC);
    // The stage picture is this screen's own; the title fills the slot anew.
    g_Grp->UnloadImage(g_Image[IMAGE_PREVIEW]);
    g_Image[IMAGE_PREVIEW] = nullptr;
}

void CGame::ClearCells() { std::memset(cells, 0xFF, sizeof cells); }

void CGame::SetBoard() {
    if (g_Image[IMAGE_PREVIEW]) {
        g_Grp->UnloadImage(g_Image[IMAGE_PREVIEW]);
        g_Image[IMAGE_PREVIEW] = nullptr;
    }
    char puzzleName[DATA_NAME_SIZE] = "", mapName[DATA_NAME_SIZE] = "", previewName[DATA_NAME_SIZE] = "";
    FormatPuzzleName(puzzleName, sizeof puzzleName, g_GameType, g_MainStageSlot, g_SubStageSlot);
    FormatMapName(mapName, sizeof mapName, g_GameType, g_MainStageSlot);
    FormatPreviewName(previewName, sizeof previewName, g_GameType, g_MainStageSlot);
    if (previewName[0]) g_Image[IMAGE_PREVIEW] = g_Grp->LoadImage(previewName);

    CPuzzleDataCtrl data;
    data.FreePuzzleData(&puzzle);
    if (puzzleName[0]) data.LoadPuzzleData(&puzzle, puzzleName);
    // A board the cell grid cannot hold is no board at all.
    if (puzzle.width < 1 || puzzle.height < 1 || puzzle.width > BOARD_SIDE || puzzle.height > BOARD_SIDE ||
        !puzzle.colors || !puzzle.codes)
        data.FreePuzzleData(&puzzle);
    width = puzzle.width;
    height = puzzle.height;
    sizeClass = width - BOARD_MIN_WIDTH;

    char sheetName[DATA_NAME_SIZE];
    std::snprintf(sheetName, sizeof sheetName, "board_%d", width);
    g_Grp->LoadSprite(SHEET_BOARD, sheetName);
    ApplyLayout();

    endpointCount = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (Code(x, y) >= PUZZLE_ENDPOINT_CODE && endpointCount < GAME_ENDPOINTS)
                endpoints[endpointCount++] = CellPos{x, y};
    cellCount = width * height;

    data.FreeMapData(&map);
    if (mapName[0]) data.LoadMapData(&map, mapName);
    openCount = GetStageProgress(g_GameType, g_MainStageSlot, map.stageCount);
}

void CGame::ApplyLayout() {
    const BoardLayout* l = BoardLayoutOf(sizeClass);
    if (!l) return;
    touchX = l->touchX;
    touchY = l->touchY;
    touchCell = l->touchCell;
    drawX = l->drawX;
    drawY = l->drawY;
    drawCellW = l->drawW;
    drawCellH = l->drawH;
    drawScale = l->drawScale;
    depth = l->depthOffset;
}

bool CGame::TouchCell(int x, int y, int* column, int* row) const {
    if (touchCell <= 0) return false;
    // Truncation toward zero: a touch just left of the origin still maps to column 0.
    *column = (x - touchX) / touchCell;
    *row = (y - touchY) / touchCell;
    return OnBoard(*column, *row);
}

void CGame::DrawPos(int column, int row, float* x, float* y) const {
    *x = static_cast<float>(drawX + column * drawCellW);
    *y = static_cast<float>(drawY + row * drawCellH);
}

int CGame::SolutionColor(int x, int y) const {
    const int code = Code(x, y);
    return code >= PUZZLE_ENDPOINT_CODE ? code / PUZZLE_ENDPOINT_CODE : code;
}

bool CGame::CellColor(int column, int row, int* r, int* g, int* b) const {
    const int index = puzzle.colors[column + width * row];
    *r = g_Palette[index * 3];
    *g = g_Palette[index * 3 + 1];
    *b = g_Palette[index * 3 + 2];
    return !IsKeyColor(index);
}

void CGame::Process() {
    ui->Process();
    if (paused) return;
    ProcessBoard();
}

void CGame::ProcessBoard() {
    if (phase != GAME_CLEARING) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                _CELLDATA& c = Cell(x, y);
                if (c.growState != GROW_GROWING) continue;
                if (++c.growFrame >= GROW_FRAMES) {
                    c.growState = GROW_SETTLED;
                    c.growFrame = 0;
                }
            }
        // A hint pressed while a line grew is traced once the board is still and no stroke is open.
        if (hintWaiting && phase == GAME_IDLE && !BoardGrowing()) {
            hintWaiting = false;
            if (g_Hint > 0) UseHint();
        }
        return;
    }
    hintWaiting = false;  // the board was cleared before the hint could run
    const bool step = (sweepTick++ & 1) == 0;
    bool moved = false;
    if (step) {
        for (int i = 0; i < SWEEP_ACTIVE; ++i) {
            CellPos& p = sweep[i];
            if (p.x == -1 && p.y == -1) continue;
            moved = true;
            if (!OnBoard(p.x, p.y)) {
                p = CellPos{-1, -1};
                continue;
            }
            _CELLDATA& c = Cell(p.x, p.y);
            c.growState = GROW_SWEPT;
            p = CellPos{c.nextX, c.nextY};
        }
    }
    if (step && !moved) {
        if (phaseFrame < FADE_DONE + 1) {
            SetResult();
            return;
        }
        ++phaseFrame;
    } else if (phaseFrame != FADE_DONE && phaseFrame < 200) {
        // Once the fade is over its end mark is held until the sweep is done.
        ++phaseFrame;
    }
}
