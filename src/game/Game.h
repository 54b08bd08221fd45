// The play screen (process state 4): one sub-stage's board of endpoint pairs,
// the lines the player draws between them, the clear animation, the result
// screen with the main stage's picture, and the pause and hint-shop overlays.
//
// A line is a doubly linked chain of cells whose first cell is an endpoint of
// its colour; every cell of it carries the line id (colour number + 1).
#pragma once

#include <cstdint>

#include "art/ArtIds.h"
#include "data/PuzzleData.h"
#include "frame/Process.h"

class CUICtrl;

constexpr int BOARD_SIDE = 12;
constexpr int BOARD_CELLS = BOARD_SIDE * BOARD_SIDE;
constexpr int GAME_ENDPOINTS = 40;
constexpr int SWEEP_CURSORS = 40;
constexpr int SWEEP_ACTIVE = 18;  // cursors the clear animation walks
constexpr int REVEAL_ORDER_SIDE = 100;
constexpr int GROW_FRAMES = 12;

enum {
    GAME_IDLE = 0,
    GAME_DRAWING = 1,
    GAME_CLEARING = 3,
    GAME_RESULT = 5,
};

enum {
    GROW_GROWING = 1,
    GROW_SETTLED = 2,
    GROW_SWEPT = 4,
};

// The result screen's map window (its clip rectangle). A picture and its
// block frames (4 px lines centred on the block edges) stay inside it by
// half a line; the map scrolls down to MAP_SCROLL_H below its top.
constexpr int MAP_WINDOW_X = 21, MAP_WINDOW_Y = 304, MAP_WINDOW_W = 598, MAP_WINDOW_H = 580;
constexpr int MAP_FRAME_HALF = 2;
constexpr int MAP_SCROLL_H = 502;
constexpr int MAP_PIXEL = 24;

// The result screen's buttons, in the order they are drawn and take touches;
// the whole picture's close button (GAME_BTN_CLOSE_PICTURE) stands alone.
constexpr int GAME_RESULT_BUTTONS[] = {GAME_BTN_RESULT_BACK, GAME_BTN_SHOW_PICTURE, GAME_BTN_RETRY, GAME_BTN_NEXT};

// Marks the end of the clear fade in the phase frame.
constexpr int FADE_DONE = -100;

// One board cell; every field is -1 when the cell is empty.
struct _CELLDATA {
    int32_t lineId;
    int32_t nextX, nextY;
    int32_t prevX, prevY;
    int32_t growState;
    int32_t growFrame;
    int32_t mark;
};

struct CellPos {
    int32_t x, y;
};

class CGame : public IProcess {
public:
    CGame();
    ~CGame() override;

    void Draw() override;
    void Process() override;
    void Init() override;
    void Free() override;
    int BackKey() override;
    void TouchIn(int x, int y, int id) override;
    void TouchOut(int x, int y, int id) override;
    void TouchMove(int x, int y, int id) override;
    int SendMess(int kind, int a, int b, int c) override;

    // Board set-up and the per-frame settling and sweep.
    void SetBoard();
    void ProcessBoard();
    void ClearCells();

    // Lines.
    void InsertNode(int lineId, int x, int y);
    void DeleteHeaderList(int x, int y);
    void ClearLine(int lineId);
    // Ends a stroke that no release will end (the pause, a reset or a hint
    // under the finger) as a release does.
    void EndStroke();

    // Clear check, score, hints.
    bool CheckClear(bool byHint);
    void MakeHint();
    // Pays for a hint and traces it.
    void UseHint();
    bool BoardGrowing() const;
    int RateStars() const;
    int GaugeFill() const;

    // Drawing.
    void DrawBoard();
    void DrawClearBoard();
    void DrawLine(int x, int y);
    void DrawUI();

    // Results.
    void SetResult();
    void DrawResult();

    // Overlays and the full-screen ad counter.
    void CreatePause();
    void ClosePause();
    void CreateShop();
    void CloseShop();
    void CountScreenChange();
    void AddButton(int id, int x, int y, int sheet, int frame);

    // Cell access, bounded to the board.
    bool OnBoard(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    _CELLDATA& Cell(int x, int y) { return cells[y * BOARD_SIDE + x]; }
    const _CELLDATA& Cell(int x, int y) const { return cells[y * BOARD_SIDE + x]; }
    int Code(int x, int y) const { return puzzle.codes[x + width * y]; }
    int SolutionColor(int x, int y) const;
    // The board cell under a screen point (touch layout), false off the board.
    bool TouchCell(int x, int y, int* column, int* row) const;
    void ApplyLayout();
    void DrawPos(int column, int row, float* x, float* y) const;
    // Palette colour of a board cell or a picture pixel; false for the key colour.
    bool CellColor(int column, int row, int* r, int* g, int* b) const;

    int phase = 0;
    int phaseFrame = 0;
    bool paused = false;
    int boardTouch = -1;
    CUICtrl* ui = nullptr;
    _PUZZLEDATA puzzle = {};
    _MAPDATA map = {};
    int sizeClass = 0;
    int width = 0, height = 0;
    int drawX = 0, drawY = 0, drawCellW = 0, drawCellH = 0;
    int touchX = 0, touchY = 0, touchCell = 0;
    float drawScale = 0;
    int depth = 0;
    _CELLDATA cells[BOARD_CELLS] = {};
    int currentLine = -1;
    int headX = -1, headY = -1;
    CellPos endpoints[GAME_ENDPOINTS] = {};
    int endpointCount = 0;
    int cellCount = 0;
    CellPos sweep[SWEEP_CURSORS] = {};
    int sweepTick = 0;  // frames of the clear animation: the cursors step on even ones
    int lastTouchX = 0, lastTouchY = 0;
    int moves = 0;
    int hintCells = 0;
    int stars = 0;
    int openCount = 0;
    bool strokeOpen = false;
    int filledAtStrokeStart = 0;
    bool lineClosed = false;
    CellPos closedAt = {};
    bool shopShown = false;
    // A hint paid for once the board has settled: pressed while a line grew.
    bool hintWaiting = false;

    // Result screen.
    int revealValue[BOARD_CELLS] = {};
    int revealCounter = 0;
    CellPos lastRevealed = {};
    bool revealDone = false;
    int starPop[3] = {};
    int resultFrame = 0;
    int revealZoom = 0;
    int pictureX = 0, pictureY = 0;
    float picturePixel = 0, pictureScale = 0;
    int mapX = 0, mapY = 0;
    float mapScale = 24.0f / 118.0f, mapPixel = 24.0f;
    int mapOffsetX = 0, mapOffsetY = 0;
    int dragBaseX = 0, dragBaseY = 0;
    int dragStartX = 0, dragStartY = 0;
    bool dragging = false;
    CellPos selectedBlock = {};
    int nextSubStage = -1;
    bool pictureShown = false;
    bool stageComplete = false;
    int16_t revealOrder[REVEAL_ORDER_SIDE][REVEAL_ORDER_SIDE] = {};
    int revealCols = 0, revealRows = 0, revealBlock = 0;
    bool blink = false;

private:
    // Board side of the touch operations (phases 0 and 1).
    void BoardTouchIn(int x, int y);
    void BoardTouchMove(int x, int y);
    void BoardTouchOut(int x, int y);
    void RunLine(int column, int row);
    // Result screen side.
    void ResultTouchIn(int x, int y);
    void ResultTouchMove(int x, int y);
    void ResultTouchOut(int x, int y);
    void SelectBlock(int x, int y);
    void LayoutResult();
    void CentreBorders();
    // The map is larger than its window and scrolls.
    bool MapScrolls() const;
    void BuildRevealOrder();
    void OpenNextStage();
    // Result drawing.
    void DrawPictureView();
    void DrawMapView();
    // The board's cells stitched into the picture at the current block, by their reveal values.
    void DrawRevealCells(float originX, float originY, float pixel, float scale);
    void DrawMapBlockMarks();
    void DrawSmallPicture();
    void DrawLargePicture();
    void DrawProgress();
    void DrawResultStars();
    // Overlays.
    void DrawPause();
    void DrawShop();
    void DrawReward();
    bool FindBlock(int subStage, int* blockX, int* blockY) const;
    int SubStageCode(int subStage) const;
    bool BlockCleared(int pixelX, int pixelY) const;
};
