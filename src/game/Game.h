// The play screen (process state 4): one sub-stage's board of endpoint pairs,
// the lines the player draws between them, the clear animation, the result
// screen with the main stage's picture, and the pause and hint-shop overlays.
//
// Four parts with their own lifetimes: the board (its rules in Board), the
// touch state, the overlays, and the view (layouts and animation counters).
// The board's events become sounds, saves and host calls here. The drawing
// methods are const: AdvanceDrawnFrame, at the top of Draw, is the one place
// where the frame being drawn moves the animation on.
#pragma once

#include <cstdint>

#include "art/ArtIds.h"
#include "data/PuzzleData.h"
#include "frame/Process.h"
#include "game/Board.h"

class CUICtrl;

constexpr int REVEAL_ORDER_SIDE = 100;
// Pictures up to this side are revealed pixel by pixel, larger ones by blocks of the preview.
constexpr int REVEAL_SMALL_SIDE = 48;

enum {
    GAME_IDLE = 0,
    GAME_DRAWING = 1,
    GAME_CLEARING = 3,
    GAME_RESULT = 5,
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

// The finger that owns the screen, where it was last seen, and the map drag.
struct PlayTouch {
    int owner = -1;
    int lastX = 0, lastY = 0;
    bool dragging = false;
    int dragBaseX = 0, dragBaseY = 0;
    int dragStartX = 0, dragStartY = 0;
};

// What lies over the board and takes the touches instead of it.
struct PlayOverlays {
    bool paused = false;
    bool shop = false;
    bool picture = false;  // the result screen's whole picture
    // A hint paid for once the board has settled: pressed while a line grew.
    bool hintWaiting = false;
};

// Layouts of the board and the result screen, and the animation counters.
// A counter holds the value the last drawn frame showed.
struct PlayView {
    // Board layout of the size class.
    int sizeClass = 0;
    int drawX = 0, drawY = 0, drawCellW = 0, drawCellH = 0;
    int touchX = 0, touchY = 0, touchCell = 0;
    float drawScale = 0;
    int depth = 0;

    // Result screen.
    int revealValue[BOARD_CELLS] = {};  // per board cell: stitched from 0, whole at 12
    CellPos lastRevealed = {};
    bool revealDone = false;
    int starPop[3] = {};
    int revealZoom = 0;
    int pictureX = 0, pictureY = 0;
    float picturePixel = 0, pictureScale = 0;
    int mapX = 0, mapY = 0;
    float mapScale = 24.0f / 118.0f, mapPixel = 24.0f;
    int mapOffsetX = 0, mapOffsetY = 0;
    int16_t revealOrder[REVEAL_ORDER_SIDE][REVEAL_ORDER_SIDE] = {};
    int revealCols = 0, revealRows = 0, revealBlock = 0;
    bool blink = false;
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

    // Ends a stroke that no release will end (the pause, a reset or a hint
    // under the finger) as a release does.
    void EndStroke();
    // Pays for a hint and traces it.
    void UseHint();

    // Drawing: AdvanceDrawnFrame moves every animation counter on to the
    // value this frame shows, then DrawFrame draws it and changes nothing.
    void AdvanceDrawnFrame();
    void DrawFrame() const;
    void DrawBoard() const;
    void DrawClearBoard() const;
    void DrawLine(int x, int y) const;
    void DrawUI() const;

    // Results.
    void SetResult();
    void DrawResult() const;

    // Overlays and the full-screen ad counter.
    void CreatePause();
    void ClosePause();
    void CreateShop();
    void CloseShop();
    void CountScreenChange();
    void AddButton(int id, int x, int y, int sheet, int frame);

    // The board cell under a screen point (touch layout), false off the board.
    bool TouchCell(int x, int y, int* column, int* row) const;
    void ApplyLayout();
    void DrawPos(int column, int row, float* x, float* y) const;
    // Palette colour of a board cell or a picture pixel; false for the key colour.
    bool CellColor(int column, int row, int* r, int* g, int* b) const;

    int phase = 0;
    int phaseFrame = 0;
    CUICtrl* ui = nullptr;
    _PUZZLEDATA puzzle = {};
    _MAPDATA map = {};
    Board board;
    PlayTouch touch;
    PlayOverlays overlay;
    PlayView view;
    int openCount = 0;
    int nextSubStage = -1;
    bool stageComplete = false;

private:
    // Turns what the board did into sounds, and a clear into the clear animation.
    void Apply(const BoardEvents& ev);
    // Board side of the touch operations (phases 0 and 1).
    void BoardTouchIn(int x, int y);
    void BoardTouchMove(int x, int y);
    void BoardTouchOut(int x, int y);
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
    // The result screen's share of AdvanceDrawnFrame.
    void AdvanceResult();
    void AdvanceRevealCells();
    // Result drawing.
    void DrawPictureView() const;
    void DrawMapView() const;
    // The board's cells stitched into the picture at the current block, by their reveal values.
    void DrawRevealCells(float originX, float originY, float pixel, float scale) const;
    bool RevealCellsShown(int* blockX, int* blockY) const;
    void DrawMapBlockMarks() const;
    void DrawSmallPicture() const;
    void DrawLargePicture() const;
    void DrawProgress() const;
    void DrawResultStars() const;
    // Overlays.
    void DrawPause() const;
    void DrawShop() const;
    void DrawReward() const;
    bool StageCleared(int subStage) const;
    bool SmallPicture() const {
        return map.pictureWidth <= REVEAL_SMALL_SIDE && map.pictureHeight <= REVEAL_SMALL_SIDE;
    }
};
