// The play screen's life: construction, Init and Free, the board set-up from
// the puzzle and map files, and the per-frame settling and sweep.
#include "game/Game.h"

#include <cstdio>
#include <cstring>

#include "data/Progress.h"
#include "game/BoardLayout.h"
#include "graphics/Graphics.h"
#include "platform/HostMethods.h"
#include "platform/JniCtrl.h"
#include "sound/Sound.h"
#include "ui/UICtrl.h"

CGame::CGame() {
    board.ClearCells();

    g_JniCtrl->SetAdmobBanner(AD_SHOW_BANNER);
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
    // After Free the pointer is null, so this delete does nothing then.
    delete ui;
    CPuzzleDataCtrl data;
    data.FreePuzzleData(&puzzle);
    data.FreeMapData(&map);
}

void CGame::Init() {
    overlay.paused = false;
    phase = GAME_IDLE;
    phaseFrame = 0;
    touch.owner = -1;
    SetBoard();
    overlay.hintWaiting = false;
    overlay.picture = false;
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
    board.Load(puzzle.width, puzzle.height, puzzle.codes);
    view.sizeClass = board.width - BOARD_MIN_WIDTH;

    char sheetName[DATA_NAME_SIZE];
    std::snprintf(sheetName, sizeof sheetName, "board_%d", board.width);
    g_Grp->LoadSprite(SHEET_BOARD, sheetName);
    ApplyLayout();

    data.FreeMapData(&map);
    if (mapName[0]) data.LoadMapData(&map, mapName);
    openCount = GetStageProgress(g_GameType, g_MainStageSlot, map.stageCount);
}

void CGame::ApplyLayout() {
    const BoardLayout* l = BoardLayoutOf(view.sizeClass);
    if (!l) return;
    view.touchX = l->touchX;
    view.touchY = l->touchY;
    view.touchCell = l->touchCell;
    view.drawX = l->drawX;
    view.drawY = l->drawY;
    view.drawCellW = l->drawW;
    view.drawCellH = l->drawH;
    view.drawScale = l->drawScale;
    view.depth = l->depthOffset;
}

bool CGame::TouchCell(int x, int y, int* column, int* row) const {
    if (view.touchCell <= 0) return false;
    // Truncation toward zero: a touch just left of the origin still maps to column 0.
    *column = (x - view.touchX) / view.touchCell;
    *row = (y - view.touchY) / view.touchCell;
    return board.OnBoard(*column, *row);
}

void CGame::DrawPos(int column, int row, float* x, float* y) const {
    *x = static_cast<float>(view.drawX + column * view.drawCellW);
    *y = static_cast<float>(view.drawY + row * view.drawCellH);
}

bool CGame::CellColor(int column, int row, int* r, int* g, int* b) const {
    const int index = puzzle.colors[column + board.width * row];
    *r = g_Palette[index * 3];
    *g = g_Palette[index * 3 + 1];
    *b = g_Palette[index * 3 + 2];
    return !IsKeyColor(index);
}

void CGame::Process() {
    ui->Process();
    if (overlay.paused) return;
    ProcessBoard();
}

void CGame::ProcessBoard() {
    if (phase != GAME_CLEARING) {
        board.Settle();
        // A hint pressed while a line grew is traced once the board is still and no stroke is open.
        if (overlay.hintWaiting && phase == GAME_IDLE && !board.Growing()) {
            overlay.hintWaiting = false;
            if (g_Hint > 0) UseHint();
        }
        return;
    }
    overlay.hintWaiting = false;  // the board was cleared before the hint could run
    const SweepStep step = board.StepSweep();
    if (step == SWEEP_DONE) {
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
