// The board of one sub-stage and its rules, with no services: cells, the
// lines drawn between endpoint pairs, the move count, the clear check, the
// hint and the star rating. Every operation returns what happened; the play
// screen turns that into sounds, saves and host calls.
//
// A line is a doubly linked chain of cells whose first cell is an endpoint of
// its colour; every cell of it carries the line id (colour number + 1).
// Codes are the puzzle's stitch codes: 100 x k is an endpoint of colour k.
#pragma once

#include <cstdint>

#include "data/PuzzleData.h"

constexpr int BOARD_SIDE = 12;
constexpr int BOARD_CELLS = BOARD_SIDE * BOARD_SIDE;
constexpr int GAME_ENDPOINTS = 40;
constexpr int SWEEP_CURSORS = 40;
constexpr int SWEEP_ACTIVE = 18;  // cursors the clear animation walks
constexpr int GROW_FRAMES = 12;

enum {
    GROW_GROWING = 1,
    GROW_SETTLED = 2,
    GROW_SWEPT = 4,
};

// One board cell; every field is -1 when the cell is empty.
struct _CELLDATA {
    int32_t lineId;
    int32_t nextX, nextY;
    int32_t prevX, prevY;
    int32_t growState;
    int32_t growFrame;
    int32_t mark;  // 1 and up while its colour's line is in hand: the endpoint pulse
};

struct CellPos {
    int32_t x, y;
};

// What an operation did, as bits of BoardEvents::what.
enum : unsigned {
    BOARD_LINE_GREW = 1u << 0,    // cells were stitched; grown says how many
    BOARD_LINE_CLOSED = 1u << 1,  // a run reached the partner endpoint
    BOARD_CHECKED = 1u << 2,      // a stroke ended and the board was checked
    BOARD_CLEARED = 1u << 3,      // ...and every endpoint is joined
    BOARD_HINT_TRACED = 1u << 4,  // a hint traced a colour as designed
    BOARD_HELD_CLOSED = 1u << 5,  // a drag off the closed line in hand, ignored
};

struct BoardEvents {
    unsigned what = 0;
    int grown = 0;  // cells stitched, in order; each one is heard
    bool Has(unsigned e) const { return (what & e) != 0; }
    void Add(const BoardEvents& o) {
        what |= o.what;
        grown += o.grown;
    }
};

// Where the clear animation's cursors are after one tick.
enum SweepStep { SWEEP_IDLE_TICK, SWEEP_MOVED, SWEEP_DONE };

class Board {
public:
    // A board of width x height codes, row-major; a size outside the cell grid
    // or no codes gives the empty board (no cells, no endpoints).
    void Load(int boardWidth, int boardHeight, const int16_t* codes);
    // Every line taken away, the move count back to 0.
    void Reset();
    void ClearCells();

    // A finger down on a cell: an endpoint starts its colour's line anew, a
    // cell of a line picks that line up there; any other cell does nothing.
    BoardEvents Touch(int col, int row);
    // The finger dragged onto a cell while a line is in hand.
    BoardEvents Drag(int col, int row);
    // The line in hand is let go (the finger lifted or the stroke was ended).
    void Lift();
    // Any finger lifted: a closed line holds no more.
    void Release() { lineClosed = false; }
    // The check at the end of a stroke: books its moves and reports a clear.
    BoardEvents Check(bool byHint);
    // Takes away every stray line, then traces one colour not yet right;
    // random() picks the colour among those left, in board order.
    BoardEvents Hint(int (*random)());

    // One frame of settling: growing stitches move on a step.
    void Settle();
    // One drawn frame of the pulse of the line in hand's endpoints (18 steps).
    void Pulse();
    bool Growing() const;
    // The clear animation: cursors from every line's first cell walk the lines.
    void StartSweep();
    SweepStep StepSweep();

    // The ideal move count: each line of k cells costs k - 1 moves.
    int Par() const;
    // 3 stars within par, 2 within half as much again, else 1.
    int Stars() const;
    // The move gauge, 0..232 pixels at twice the par allowance.
    int GaugeFill() const;
    bool Joined() const;

    bool OnBoard(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    _CELLDATA& Cell(int x, int y) { return cells[y * BOARD_SIDE + x]; }
    const _CELLDATA& Cell(int x, int y) const { return cells[y * BOARD_SIDE + x]; }
    int Code(int x, int y) const { return code[x + width * y]; }
    int SolutionColor(int x, int y) const;

    int width = 0, height = 0;
    int16_t code[BOARD_CELLS] = {};
    _CELLDATA cells[BOARD_CELLS] = {};
    CellPos endpoints[GAME_ENDPOINTS] = {};
    int endpointCount = 0;
    int cellCount = 0;
    // The line in hand: its id (0 none, -1 frozen by a second finger) and head.
    int currentLine = -1;
    int headX = -1, headY = -1;
    int moves = 0;
    int hintCells = 0;
    bool strokeOpen = false;
    int filledAtStrokeStart = 0;
    // The line in hand reached its partner at closedAt; cells off it are ignored.
    bool lineClosed = false;
    CellPos closedAt = {};
    CellPos sweep[SWEEP_CURSORS] = {};
    int sweepTick = 0;  // ticks of the clear animation: the cursors step on even ones

private:
    void InsertNode(int lineId, int x, int y, BoardEvents* ev);
    void DeleteHeaderList(int x, int y);
    void ClearLine(int lineId);
    void RunLine(int col, int row, BoardEvents* ev);
    int Filled() const;
};
