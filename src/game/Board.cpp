// The board rules: stitching in straight runs from the line's head, picking a
// line up, cutting a line crossed by another, the clear check, the hint.
#include "game/Board.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kHintPairs = 18;
constexpr int kDirs[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // up, right, down, left
// Matches what ClearCells leaves behind, so a line wiped cell by cell looks like one that was
// never drawn.
constexpr _CELLDATA kEmptyCell = {-1, -1, -1, -1, -1, -1, -1, -1};

bool IsEndpointCode(int code) { return code >= PUZZLE_ENDPOINT_CODE; }
int EndpointLine(int code) { return code / PUZZLE_ENDPOINT_CODE + 1; }

}  // namespace

// Codes that are null or a size out of range give a board of 0 by 0, on which OnBoard-style scans
// and the clear check find nothing. Otherwise the codes are read as width times height consecutive
// values, row after row.
void Board::Load(int boardWidth, int boardHeight, const int16_t* codes) {
    const bool fits =
        codes && boardWidth >= 1 && boardHeight >= 1 && boardWidth <= BOARD_SIDE && boardHeight <= BOARD_SIDE;
    width = fits ? boardWidth : 0;
    height = fits ? boardHeight : 0;
    std::memset(code, 0, sizeof code);
    if (fits) std::memcpy(code, codes, sizeof(int16_t) * static_cast<size_t>(width * height));
    endpointCount = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (IsEndpointCode(Code(x, y)) && endpointCount < GAME_ENDPOINTS)
                endpoints[endpointCount++] = CellPos{x, y};
    cellCount = width * height;
    ClearCells();
    currentLine = -1;
    headX = headY = -1;
    moves = 0;
    hintCells = 0;
    strokeOpen = false;
    filledAtStrokeStart = 0;
    lineClosed = false;
}

void Board::ClearCells() { std::memset(cells, 0xFF, sizeof cells); }

// The codes and endpoints stay, so the same board can be played again without another Load.
void Board::Reset() {
    ClearCells();
    moves = 0;
    hintCells = 0;
}

// A plain cell's code is its colour already, while an endpoint's has to be divided down. The line
// that belongs on the cell is this colour plus one.
int Board::SolutionColor(int x, int y) const {
    const int c = Code(x, y);
    return IsEndpointCode(c) ? c / PUZZLE_ENDPOINT_CODE : c;
}

int Board::Filled() const {
    int filled = 0;
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            if (Cell(col, row).lineId >= 0) ++filled;
    return filled;
}

// Appends a cell to the line at the head, linking both ways, and makes it the new head. A caller
// starting a new line must first set the head to -1, or the cell is chained to the old one.
void Board::InsertNode(int lineId, int x, int y, BoardEvents* ev) {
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
        // Counted after the cell got its line id, so the stroke's first cell is free. An endpoint
        // and four more cells on an empty board go from 1 to 5 filled cells, which Check counts as
        // 4 moves.
        filledAtStrokeStart = Filled();
        strokeOpen = true;
    }
    ev->what |= BOARD_LINE_GREW;
    ++ev->grown;
    headX = x;
    headY = y;
}

// Cuts a chain at this cell. The cells after it lose their line and links, while the cell itself
// keeps its line id but no links, because the callers insert it again straight away. The part
// before the cut stays whole.
void Board::DeleteHeaderList(int x, int y) {
    if (!OnBoard(x, y)) return;
    _CELLDATA& start = Cell(x, y);
    // For the line being drawn the head steps back to the cell before the cut, so the InsertNode
    // that follows joins on there. That is how running over its own line trims off the loop.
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

void Board::ClearLine(int lineId) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (Cell(x, y).lineId == lineId) Cell(x, y) = kEmptyCell;
}

// Starts a stroke. An endpoint, whichever of the two, throws its line away and begins anew, a
// covered plain cell resumes its line from there, and an empty plain cell does nothing.
BoardEvents Board::Touch(int col, int row) {
    BoardEvents ev;
    if (!OnBoard(col, row)) return ev;
    const int c = Code(col, row);
    if (!IsEndpointCode(c)) {
        const _CELLDATA& cell = Cell(col, row);
        if (cell.lineId > 0) {
            // Pick the line up here: it keeps its cells up to this one.
            const int lineId = cell.lineId, prevX = cell.prevX, prevY = cell.prevY;
            DeleteHeaderList(col, row);
            // DeleteHeaderList has wiped this cell's prev and moves the head only for currentLine,
            // which may be another line or none after Lift. The copies taken before the cut
            // restore the link.
            headX = prevX;
            headY = prevY;
            InsertNode(lineId, col, row, &ev);
        }
        return ev;
    }
    const int lineId = EndpointLine(c);
    ClearLine(lineId);
    headX = headY = -1;  // a new line always starts at its endpoint
    InsertNode(lineId, col, row, &ev);
    for (int yy = 0; yy < height; ++yy)
        for (int xx = 0; xx < width; ++xx)
            if (Code(xx, yy) == c) Cell(xx, yy).mark = 1;
    return ev;
}

BoardEvents Board::Drag(int col, int row) {
    BoardEvents ev;
    // Below 1 covers both the -1 from Load and the 0 from Lift, so a drag without a touched line
    // is ignored.
    if (currentLine < 1 || !OnBoard(col, row)) return ev;
    // A closed line refuses cells outside itself. Moving back onto one of its own cells other than
    // the closing one opens it again, and the same drag can then shorten it.
    if (lineClosed) {
        if (Cell(col, row).lineId != currentLine) {
            ev.what = BOARD_HELD_CLOSED;
            return ev;
        }
        if (col != closedAt.x || row != closedAt.y) lineClosed = false;
    }
    const int c = Code(col, row);
    const int target = IsEndpointCode(c) ? EndpointLine(c) : -1;
    // With the finger on another line's endpoint nothing grows at all, not even over free cells on
    // the way.
    if (target == -1 || target == currentLine) RunLine(col, row, &ev);
    return ev;
}

void Board::RunLine(int col, int row, BoardEvents* ev) {
    // A line grows only from its own head: a head emptied under the finger starts nothing.
    if (!OnBoard(headX, headY) || Cell(headX, headY).lineId != currentLine) return;
    const int dx = std::abs(headX - col), dy = std::abs(headY - row);
    int stepX = 0, stepY = 0;
    if (dx == 0 && dy > 0) stepY = row > headY ? 1 : -1;
    else if (dy == 0 && dx > 0) stepX = col > headX ? 1 : -1;
    else return;  // not in the head's row or column: nothing until the finger is back
    // Fills the cells a fast finger skipped: with the head at (1,2) and the finger at (4,2) it
    // visits (2,2), (3,2) and (4,2). The step points at the target, so the loop stays on the board
    // and ends there at the latest.
    for (int x = headX + stepX, y = headY + stepY;; x += stepX, y += stepY) {
        const int c = Code(x, y);
        if (IsEndpointCode(c) && EndpointLine(c) != currentLine) break;
        // Tested before the endpoint check, so running back onto the line's own start trims the
        // line instead of closing it. The run stops at the crossed cell, and the next drag goes on
        // from there.
        if (Cell(x, y).lineId > 0) {
            DeleteHeaderList(x, y);
            InsertNode(currentLine, x, y, ev);
            break;
        }
        InsertNode(currentLine, x, y, ev);
        if (IsEndpointCode(c)) {
            // The pair is joined: the line ends here, whatever lies further on.
            lineClosed = true;
            closedAt = CellPos{x, y};
            ev->what |= BOARD_LINE_CLOSED;
            break;
        }
        if (x == col && y == row) break;
    }
}

// Leaves strokeOpen alone, so a Check after the lift still counts the stroke.
void Board::Lift() {
    currentLine = 0;
    headX = headY = -1;
}

bool Board::Joined() const {
    // With no endpoints (no board loaded) there is nothing to clear.
    bool joined = endpointCount > 0;
    // An endpoint is entered only by its own line, and a cut frees everything after it, so covered
    // endpoints mean joined pairs. Empty cells elsewhere do not matter.
    for (int i = 0; i < endpointCount && joined; ++i)
        if (Cell(endpoints[i].x, endpoints[i].y).lineId < 1) joined = false;
    return joined;
}

// Ends a stroke: judges the board, stops the endpoint pulse and books the moves. With byHint the
// stroke's cells are not counted, since hintCells has them already.
BoardEvents Board::Check(bool byHint) {
    BoardEvents ev;
    ev.what = BOARD_CHECKED;
    moves += hintCells;
    hintCells = 0;
    if (Joined()) ev.what |= BOARD_CLEARED;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) Cell(x, y).mark = 0;
    if (strokeOpen) {
        if (!byHint) moves += Filled() - filledAtStrokeStart;
        // A stroke can lose more cells than it added (it cut other lines); the count stays a count.
        if (moves < 0) moves = 0;
        filledAtStrokeStart = 0;
        strokeOpen = false;
    }
    return ev;
}

bool Board::Growing() const {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (Cell(x, y).growState == GROW_GROWING) return true;
    return false;
}

// Marks of 1 to 18 go round, 18 being followed by 1. Marks of 0 or -1 stay off until Touch sets
// them.
void Board::Pulse() {
    for (_CELLDATA& c : cells)
        if (c.mark >= 1) c.mark = c.mark >= 18 ? 1 : c.mark + 1;
}

// A new cell settles on its GROW_FRAMES-th call. Until then Growing holds back Hint.
void Board::Settle() {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            _CELLDATA& c = Cell(x, y);
            if (c.growState != GROW_GROWING) continue;
            if (++c.growFrame >= GROW_FRAMES) {
                c.growState = GROW_SETTLED;
                c.growFrame = 0;
            }
        }
}

// Removes unfinished and wrong lines, lists the colours not fully covered, then traces one of them
// at random. The caller's random must not return a negative number, as its remainder is used as an
// index.
BoardEvents Board::Hint(int (*random)()) {
    BoardEvents ev;
    headX = headY = -1;
    filledAtStrokeStart = 0;

    CellPos pair[kHintPairs + 1][2] = {};
    int found[kHintPairs + 1] = {};
    for (int k = 1; k <= kHintPairs; ++k)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (Code(x, y) / PUZZLE_ENDPOINT_CODE == k && found[k] < 2) pair[k][found[k]++] = CellPos{x, y};
    // A line still growing: nothing to trace yet (the button waits for the board to settle).
    if (Growing()) return ev;

    // Ids of colours this board lacks match no cell, so clearing them changes nothing.
    for (int k = 1; k <= kHintPairs; ++k) {
        const bool joined =
            found[k] == 2 && Cell(pair[k][0].x, pair[k][0].y).lineId > 0 && Cell(pair[k][1].x, pair[k][1].y).lineId > 0;
        if (!joined) ClearLine(k + 1);
    }
    // Every line that covers a cell of another solution colour goes.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int lineId = Cell(x, y).lineId;
            if (lineId > 0 && lineId != SolutionColor(x, y) + 1) ClearLine(lineId);
        }

    int candidates[BOARD_CELLS];
    int count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int colour = SolutionColor(x, y);
            // A line that joins its pair but misses a cell of its colour still puts that colour on
            // the list, to be traced again in full.
            if (Cell(x, y).lineId == colour + 1) continue;
            bool listed = false;
            for (int i = 0; i < count && !listed; ++i) listed = candidates[i] == colour;
            if (!listed) candidates[count++] = colour;
        }

    if (count > 0) {
        const int colour = candidates[random() % count];
        // A colour without an endpoint (a plain cell's stray code) has no line to trace.
        int startX = -1, startY = -1;
        for (int y = 0; y < height && startX < 0; ++y)
            for (int x = 0; x < width && startX < 0; ++x)
                if (IsEndpointCode(Code(x, y)) && Code(x, y) / PUZZLE_ENDPOINT_CODE == colour) {
                    startX = x;
                    startY = y;
                }
        if (startX >= 0) {
            ClearLine(colour + 1);
            InsertNode(colour + 1, startX, startY, &ev);
            hintCells = 0;
            int cx = startX, cy = startY;
            // Each step takes the first free neighbour of the colour in kDirs order and never
            // backtracks. Inserted cells count as taken, so the walk cannot turn round and must
            // end.
            for (bool stepped = true; stepped;) {
                stepped = false;
                for (const auto& d : kDirs) {
                    const int nx = cx + d[0], ny = cy + d[1];
                    if (!OnBoard(nx, ny) || SolutionColor(nx, ny) != colour || Cell(nx, ny).lineId > 0) continue;
                    InsertNode(colour + 1, nx, ny, &ev);
                    // The start cell is left out, as in a drawn stroke: a line of six cells costs
                    // five moves.
                    ++hintCells;
                    cx = nx;
                    cy = ny;
                    stepped = true;
                    break;
                }
            }
            ev.what |= BOARD_HINT_TRACED;
            // The last colour left completes the board: checked as a stroke's end is.
            if (count == 1) ev.Add(Check(true));
            else moves += hintCells;
        }
    }
    hintCells = 0;
    // The traced line is still currentLine, but without a head RunLine adds nothing until the next
    // Touch. Closing the stroke keeps the traced cells from being counted a second time.
    headX = headY = -1;
    strokeOpen = false;
    return ev;
}

void Board::StartSweep() {
    for (CellPos& p : sweep) p = CellPos{-1, -1};
    int n = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const _CELLDATA& c = Cell(x, y);
            // A cell without a predecessor is where a chain begins, and its cursor follows the
            // next links from there.
            if (c.prevX == -1 && n < SWEEP_CURSORS) sweep[n++] = CellPos{x, y};
            if (c.lineId <= 0) break;  // the row's scan ends at its first empty cell
        }
    sweepTick = 0;
}

// Works on every second call, moving each active cursor one cell along its line. For a single line
// of three cells, calls 1, 3 and 5 sweep a cell each and call 7 reports SWEEP_DONE.
SweepStep Board::StepSweep() {
    if ((sweepTick++ & 1) != 0) return SWEEP_IDLE_TICK;
    bool moved = false;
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
    return moved ? SWEEP_MOVED : SWEEP_DONE;
}

// One free starting cell per pair: 25 cells with 10 endpoints give a par of 20.
int Board::Par() const { return cellCount - endpointCount / 2; }

// With a par of 20, up to 20 moves earn three stars, 21 to 30 two, and more than that one.
int Board::Stars() const {
    const int par = Par(), half = par / 2;
    if (moves <= par) return 3;
    return moves <= par + half ? 2 : 1;
}

int Board::GaugeFill() const {
    const int par = Par(), half = par / 2;
    const int full = par + 2 * half;
    // With a par of 20 full is 40, so 20 moves give 116 and 30 give 174. An empty board has a full
    // of 0 and must not reach the division.
    return full == 0 ? 0 : moves * 232 / full;
}
