// Stitch input: touches on the board build lines cell by cell in straight
// runs from the line's head; touching a line picks it up, crossing one cuts it.
#include <cstdlib>

#include "game/Game.h"
#include "sound/Sound.h"
#include "ui/UICtrl.h"

namespace {

bool IsEndpointCode(int code) { return code >= PUZZLE_ENDPOINT_CODE; }
int EndpointLine(int code) { return code / PUZZLE_ENDPOINT_CODE + 1; }

}  // namespace

void CGame::InsertNode(int lineId, int x, int y) {
    if (!OnBoard(x, y)) return;
    currentLine = lineId;
    _CELLDATA& c = Cell(x, y);
    c.prevX = headX;
    c.prevY = headY;
    c.lineId = lineId;
    if (OnBoard(headX, headY)) {
        Cell(headX, headY).nextX = x;
        Cell(headX, headY).nextY = y;
    }
    c.growState = GROW_GROWING;
    c.growFrame = 0;
    if (!strokeOpen) {
        int filled = 0;
        for (int row = 0; row < height; ++row)
            for (int col = 0; col < width; ++col)
                if (Cell(col, row).lineId >= 0) ++filled;
        strokeOpen = true;
        filledAtStrokeStart = filled;
    }
    g_Sound->Play(SOUND_LINE, false);
    headX = x;
    headY = y;
}

void CGame::DeleteHeaderList(int x, int y) {
    if (!OnBoard(x, y)) return;
    _CELLDATA& start = Cell(x, y);
    if (start.lineId == currentLine) {
        headX = start.prevX;
        headY = start.prevY;
    } else if (OnBoard(start.prevX, start.prevY)) {
        Cell(start.prevX, start.prevY).nextX = -1;
        Cell(start.prevX, start.prevY).nextY = -1;
    }
    // A chain never holds more cells than the board; the bound keeps a broken one finite.
    int cx = x, cy = y;
    for (int steps = 0; steps < BOARD_CELLS && OnBoard(cx, cy); ++steps) {
        _CELLDATA& c = Cell(cx, cy);
        if (c.prevX >= 0) {
            if (OnBoard(c.prevX, c.prevY)) {
                Cell(c.prevX, c.prevY).nextX = -1;
                Cell(c.prevX, c.prevY).nextY = -1;
            }
            c.prevX = c.prevY = -1;
        }
        if (c.nextX < 0) break;
        const int nx = c.nextX, ny = c.nextY;
        if (OnBoard(nx, ny)) {
            Cell(nx, ny).lineId = -1;
            Cell(nx, ny).growState = 0;
        }
        cx = nx;
        cy = ny;
    }
}

void CGame::ClearLine(int lineId) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (Cell(x, y).lineId == lineId) Cell(x, y) = _CELLDATA{-1, -1, -1, -1, -1, -1, -1, -1};
}

void CGame::BoardTouchIn(int x, int y) {
    if (ui->TouchIn(x, y)) return;
    if (phase != GAME_IDLE) return;
    int col, row;
    if (!TouchCell(x, y, &col, &row)) return;
    const int code = Code(col, row);
    if (!IsEndpointCode(code)) {
        const _CELLDATA& c = Cell(col, row);
        if (c.lineId > 0) {
            // Pick the line up here: it keeps its cells up to this one.
            const int lineId = c.lineId, prevX = c.prevX, prevY = c.prevY;
            DeleteHeaderList(col, row);
            headX = prevX;
            headY = prevY;
            InsertNode(lineId, col, row);
        }
    } else {
        const int lineId = EndpointLine(code);
        bool present = Cell(col, row).lineId > 0;
        for (int yy = 0; yy < height && !present; ++yy)
            for (int xx = 0; xx < width && !present; ++xx) present = Cell(xx, yy).lineId == lineId;
        if (present) ClearLine(lineId);
        headX = headY = -1;  // a new line always starts at its endpoint
        InsertNode(lineId, col, row);
        for (int yy = 0; yy < height; ++yy)
            for (int xx = 0; xx < width; ++xx)
                if (Code(xx, yy) == code) Cell(xx, yy).mark = 1;
    }
    lastTouchX = x;
    lastTouchY = y;
    phase = GAME_DRAWING;
}

void CGame::BoardTouchMove(int x, int y) {
    if (phase == GAME_DRAWING && currentLine >= 1) {
        int col, row;
        if (!TouchCell(x, y, &col, &row)) return;
        if (lineClosed) {
            if (Cell(col, row).lineId != currentLine) {
                lastTouchX = x;
                lastTouchY = y;
                return;
            }
            if (col != closedAt.x || row != closedAt.y) lineClosed = false;
        }
        const int code = Code(col, row);
        const int target = IsEndpointCode(code) ? EndpointLine(code) : -1;
        if (target == -1 || target == currentLine) RunLine(col, row);
        lastTouchX = x;
        lastTouchY = y;
    }
    ui->TouchMove(x, y);
}

void CGame::RunLine(int col, int row) {
    // A line grows only from its own head: a head emptied under the finger starts nothing.
    if (!OnBoard(headX, headY) || Cell(headX, headY).lineId != currentLine) return;
    const int dx = std::abs(headX - col), dy = std::abs(headY - row);
    int stepX = 0, stepY = 0;
    if (dx == 0 && dy > 0) stepY = row > headY ? 1 : -1;
    else if (dy == 0 && dx > 0) stepX = col > headX ? 1 : -1;
    else return;  // not in the head's row or column: nothing until the finger is back
    for (int x = headX + stepX, y = headY + stepY;; x += stepX, y += stepY) {
        const int code = Code(x, y);
        if (IsEndpointCode(code) && EndpointLine(code) != currentLine) break;
        if (Cell(x, y).lineId > 0) {
            DeleteHeaderList(x, y);
            InsertNode(currentLine, x, y);
            break;
        }
        InsertNode(currentLine, x, y);
        if (IsEndpointCode(code)) {
            // The pair is joined: the line ends here, whatever lies further on.
            lineClosed = true;
            closedAt = CellPos{x, y};
            break;
        }
        if (x == col && y == row) break;
    }
}

void CGame::BoardTouchOut(int x, int y) {
    currentLine = 0;
    headX = headY = -1;
    if (ui->TouchOut(x, y)) return;
    if (!CheckClear(false)) phase = GAME_IDLE;
}

void CGame::EndStroke() {
    if (phase != GAME_DRAWING) return;
    // The finger may still be down: its later moves draw nothing until it lifts.
    currentLine = 0;
    headX = headY = -1;
    if (!CheckClear(false)) phase = GAME_IDLE;
}
