// Board drawing: backgrounds, stitches, line tiles and endpoints during play,
// the fade of the clear animation, and the heads-up display.
//
// Sheet 9 holds the board pieces: 0 plain base, 1 line overlay, 2 endpoint,
// 3..14 and 31, 32 line tiles, 15 settled stitch, 16 finger marker,
// 25..30 a stitch growing, 34..36 the endpoint pulse.
#include <algorithm>

#include "data/Progress.h"
#include "game/ColorTable.h"
#include "game/Game.h"
#include "graphics/Graphics.h"
#include "ui/UICtrl.h"
#include "util/Util.h"

namespace {

// Paints one frame of the board, either in play or in the clear fade, and the display around it.
// Draw first lets AdvanceDrawnFrame move the counters on, then DrawFrame paints from them without
// changing state. The phase picks DrawBoard or DrawClearBoard; both walk the cells row by row and
// leave the thread tiles to DrawLine, which picks a tile from the directions of a cell's chain
// neighbours. FadeAt turns the phase frame into the fade's values, and its end mark in phaseFrame
// is what ProcessBoard waits for.
enum Dir { kNone, kUp, kDown, kLeft, kRight };

// Where (ox, oy) lies as seen from (x, y), with rows counted downwards. Only the four side
// neighbours have a direction; a diagonal, a distant cell or the cell itself gives kNone.
Dir DirectionOf(int x, int y, int ox, int oy) {
    if (ox == x && oy == y - 1) return kUp;
    if (ox == x && oy == y + 1) return kDown;
    if (oy == y && ox == x - 1) return kLeft;
    if (oy == y && ox == x + 1) return kRight;
    return kNone;
}

// The clear fade at phase frame f: board alpha, line alpha, endpoint and board scale.
struct Fade {
    int alpha, lineAlpha;
    float endpoint, scale;
    bool over;
};

// The wash is the last part to finish: alpha reaches 255 at frame 21, while lineAlpha is still 5
// at frame 25 and is cut to 0 at 26, so the fade is over from frame 26 on.
Fade FadeAt(int f) {
    Fade d;
    d.alpha = std::min(150 + 5 * f, 255);
    d.lineAlpha = 255 - 10 * f;
    if (d.lineAlpha < 1) d.lineAlpha = 0;
    d.endpoint = 1.0f - 0.05f * static_cast<float>(f);
    if (d.endpoint <= 0.0f || f < 0) d.endpoint = 0.0f;
    d.scale = std::min(1.0f + 0.005f * static_cast<float>(f), 1.1f);
    // Comparing floats exactly works here because std::min returns the 1.1f limit itself once the
    // sum has passed it.
    d.over = f == FADE_DONE || (d.lineAlpha == 0 && d.alpha == 255 && d.endpoint == 0.0f && d.scale == 1.1f);
    // FADE_DONE is negative and would give nonsense in the formulas above (alpha -350), so the end
    // values are set outright.
    if (d.over) d = Fade{255, 0, 0.0f, 1.1f, true};
    return d;
}

// Ignores order, so a line drawn left to right and one drawn right to left get the same tile.
bool Pair(Dir a, Dir b, Dir p, Dir q) { return (a == p && b == q) || (a == q && b == p); }

// Call this before depthOffset is set: the backgrounds are drawn at screen size, not pushed back
// with the board.
void Backgrounds() {
    g_Grp->SpriteBlt(SHEET_CANVAS, FRAME_CANVAS, 320.0f, 569.0f, 0);
    g_Grp->SpriteBlt(SHEET_QUILT, FRAME_QUILT, 320.0f, 569.0f, 0);
    g_Grp->SpriteBlt(SHEET_BOARD, FRAME_BOARD_MAT, 320.0f, 569.0f, 0);
}

}  // namespace

void CGame::AdvanceDrawnFrame() {
    if (phase == GAME_CLEARING || phase == GAME_RESULT) {
        // Replaces the running count with the end mark. ProcessBoard stops counting at this mark
        // and calls SetResult only when it is set and the sweep is done too.
        if (FadeAt(phaseFrame).over) phaseFrame = FADE_DONE;
    } else {
        board.Pulse();
    }
    if (phase == GAME_RESULT) AdvanceResult();
}

void CGame::Draw() {
    AdvanceDrawnFrame();
    DrawFrame();
}

// Painting order is stacking order: the result covers the board and buttons, and the pause panel
// comes last so that it lies over everything else.
void CGame::DrawFrame() const {
    if (phase == GAME_CLEARING || phase == GAME_RESULT) DrawClearBoard();
    else DrawBoard();
    DrawUI();
    ui->Draw(GAME_BTN_PAUSE);
    ui->Draw(GAME_BTN_HINT);
    g_Grp->SetFillZeroNumber(4);
    g_Grp->DrawImageNumber(NUMBER_SET_SMALL, g_Hint, 570, 1089, NUMBER_ALIGN_CENTRE);
    ui->Draw(GAME_BTN_RESET);
    ui->Draw(GAME_BTN_STAGES);
    if (phase == GAME_RESULT) DrawResult();
    if (overlay.shop) DrawShop();
    if (g_GetReward) DrawReward();
    if (overlay.paused) DrawPause();
}

void CGame::DrawBoard() const {
    Backgrounds();
    g_Grp->depthOffset = view.depth;
    const float s = view.drawScale;
    // CellColor reads puzzle.colors without a check; the loops stay within the loaded board, so an
    // empty board never gets there.
    for (int row = 0; row < board.height; ++row)
        for (int col = 0; col < board.width; ++col) {
            const _CELLDATA& c = board.Cell(col, row);
            float X, Y;
            DrawPos(col, row, &X, &Y);
            int r, g, b;
            const bool stitch = CellColor(col, row, &r, &g, &b);

            // An empty cell has -1 in both fields and matches none of these branches, leaving the
            // mat visible.
            if (c.lineId > 0 && c.growState <= 0) {
                g_Grp->SpriteBlt(SHEET_CELLS, FRAME_CELL_BASE, X, Y, 0);
            } else if (c.growState == GROW_GROWING) {
                // Two growth frames share a picture: growFrame 1 and 2 show the first, 11 and 12
                // the sixth, and the cap keeps a higher count on the sixth.
                const int frame = std::min(FRAME_STITCH_GROW_1 + (c.growFrame - 1) / 2, FRAME_STITCH_GROW_6);
                if (!stitch) r = g = b = 255;
                g_Grp->SpriteBlt(SHEET_CELLS, frame, X + view.drawCellW / 2, Y + view.drawCellH / 2, r, g, b);
            } else if (c.growState == GROW_SETTLED) {
                // 150 carries the top-to-bottom mirror bit.
                if (!stitch) g_Grp->SpriteBlt3(SHEET_CELLS, FRAME_CELL_BASE, X, Y, s, s);
                else g_Grp->SpriteBlt3(SHEET_CELLS, FRAME_STITCH, X, Y, s, s, 255, 0, 0, r, g, b, 150);
            }

            if (c.lineId > 0) {
                DrawLine(col, row);
                const int* lc = LineColor(c.lineId - 1);
                // The wash goes over the thread and is dropped once the stitch has settled, so
                // that the stitch shows its own colour.
                if (lc && c.growState != GROW_SETTLED) {
                    if (s == 1.0f) g_Grp->SpriteBlt(SHEET_CELLS, FRAME_CELL_WASH, X, Y, lc[0], lc[1], lc[2]);
                    else g_Grp->SpriteBlt3(SHEET_CELLS, FRAME_CELL_WASH, X, Y, s, s, 255, 0, 0, lc[0], lc[1], lc[2], 0);
                }
            }

            const int code = board.Code(col, row);
            if (code < PUZZLE_ENDPOINT_CODE) continue;
            // Code 300 gives entry 3, the same entry as line id 4 gets through lineId - 1, so an
            // endpoint and its line match.
            const int* ec = LineColor(code / PUZZLE_ENDPOINT_CODE);
            if (!ec) continue;
            g_Grp->SpriteBlt(SHEET_CELLS, FRAME_ENDPOINT, X + 59, Y + 55, ec[0], ec[1], ec[2]);
            if (c.mark >= 1)
                g_Grp->SpriteBlt(SHEET_CELLS, FRAME_PULSE_1 + g_Util->GetFrame(c.mark, 3, 6, false), X + 59, Y + 59,
                                 ec[0], ec[1], ec[2]);
        }
    // The finger marker below uses screen coordinates, so the push-back must be off before it is
    // drawn.
    g_Grp->depthOffset = 0;

    // Above 0 rules out both no line (0) and a line frozen by a second finger (-1).
    if (phase == GAME_DRAWING && board.currentLine > 0) {
        if (const int* lc = LineColor(board.currentLine - 1))
            g_Grp->SpriteBlt(SHEET_CELLS, FRAME_FINGER, static_cast<float>(touch.lastX),
                             static_cast<float>(touch.lastY), lc[0], lc[1], lc[2], 180);
    }
}

void CGame::DrawLine(int x, int y) const {
    const _CELLDATA& c = board.Cell(x, y);
    const int* lc = LineColor(c.lineId - 1);
    if (!lc) return;
    const bool hasPrev = c.prevX >= 0, hasNext = c.nextX >= 0;
    // A lone cell, such as an endpoint just touched, has no direction and gets no thread.
    if (!hasPrev && !hasNext) return;
    float X, Y;
    DrawPos(x, y, &X, &Y);
    const int cw = view.drawCellW, ch = view.drawCellH;
    int frame = -1;
    float px = X, py = Y;
    if (!hasPrev) {
        switch (DirectionOf(x, y, c.nextX, c.nextY)) {
            case kUp: frame = FRAME_THREAD_FIRST_UP, py = Y - 5; break;
            case kDown: frame = FRAME_THREAD_FIRST_DOWN, py = Y + ch / 2; break;
            case kLeft: frame = FRAME_THREAD_FIRST_LEFT, px = X - 5; break;
            case kRight: frame = FRAME_THREAD_FIRST_RIGHT, px = X + cw / 2 + 5; break;
            case kNone: break;
        }
    } else if (!hasNext) {
        switch (DirectionOf(x, y, c.prevX, c.prevY)) {
            case kUp: frame = FRAME_THREAD_END_FROM_UP, py = Y - 2; break;
            case kDown: frame = FRAME_THREAD_END_FROM_DOWN; break;
            case kLeft: frame = FRAME_THREAD_END_FROM_LEFT, px = X - 2; break;
            case kRight: frame = FRAME_THREAD_END_FROM_RIGHT; break;
            case kNone: break;
        }
    } else {
        const Dir p = DirectionOf(x, y, c.prevX, c.prevY), n = DirectionOf(x, y, c.nextX, c.nextY);
        if (Pair(p, n, kLeft, kRight)) frame = FRAME_THREAD_HORIZONTAL, px = X - 5;
        else if (Pair(p, n, kUp, kDown)) frame = FRAME_THREAD_VERTICAL, py = Y - 5;
        else if (Pair(p, n, kLeft, kDown)) frame = FRAME_THREAD_LEFT_DOWN;
        else if (Pair(p, n, kLeft, kUp)) frame = FRAME_THREAD_LEFT_UP;
        else if (Pair(p, n, kUp, kRight)) frame = FRAME_THREAD_UP_RIGHT;
        else if (Pair(p, n, kRight, kDown)) frame = FRAME_THREAD_RIGHT_DOWN;
    }
    // Still -1 when a linked neighbour is not directly beside the cell; nothing is drawn then.
    if (frame >= 0) g_Grp->SpriteBlt(SHEET_CELLS, frame, px, py, lc[0], lc[1], lc[2]);
}

void CGame::DrawClearBoard() const {
    Backgrounds();
    g_Grp->depthOffset = view.depth;
    const Fade fade = FadeAt(phaseFrame);
    const int a = fade.alpha, lineAlpha = fade.lineAlpha;
    const float e = fade.endpoint, s = fade.scale;
    for (int row = 0; row < board.height; ++row)
        for (int col = 0; col < board.width; ++col) {
            const _CELLDATA& c = board.Cell(col, row);
            float X, Y;
            DrawPos(col, row, &X, &Y);
            int r, g, b;
            const bool stitch = CellColor(col, row, &r, &g, &b);
            // Up to frame 20 the stitch is translucent, so a plain base goes under it; from 21 on
            // it is opaque.
            if (a < 255) g_Grp->SpriteBlt(SHEET_CELLS, FRAME_CELL_BASE, X, Y, 0);
            if (!stitch) g_Grp->SpriteBlt3(SHEET_CELLS, FRAME_CELL_BASE, X, Y, s, s, a, 0, 0, 0);
            else g_Grp->SpriteBlt3(SHEET_CELLS, FRAME_STITCH, X, Y, s, s, a, 0, 0, r, g, b, 0);
            if (c.lineId > 0) {
                // A swept cell loses its thread at once, while its wash goes on fading with
                // lineAlpha.
                if (c.growState != GROW_SWEPT) DrawLine(col, row);
                if (const int* lc = LineColor(c.lineId - 1))
                    g_Grp->SpriteBlt(SHEET_CELLS, FRAME_CELL_WASH, X, Y, lc[0], lc[1], lc[2], lineAlpha);
            }
            const int code = board.Code(col, row);
            if (code < PUZZLE_ENDPOINT_CODE) continue;
            // The endpoint shrinks through its scale, not its alpha: half size at frame 10, gone
            // by about frame 20.
            if (const int* ec = LineColor(code / PUZZLE_ENDPOINT_CODE))
                g_Grp->SpriteBlt3(SHEET_CELLS, FRAME_ENDPOINT, X + 59, Y + 55, e, e, 255, 0, 0, ec[0], ec[1], ec[2], 0);
        }
    g_Grp->depthOffset = 0;
}

void CGame::DrawUI() const {
    g_Grp->SpriteBlt(SHEET_HUD, FRAME_HUD, 320.0f, 569.0f, 0);
    // Passes what is left of the 232 pixels. With a par of 20 the gauge is full at 40 moves, so 10
    // moves fill 58 and 174 is passed.
    g_Grp->SpriteBlt4(SHEET_HUD, FRAME_GAUGE_FILL, 320, 569, 0, 0, 232 - board.GaugeFill(), 40, 255, 0, 0, 0);
    for (int frame : {FRAME_GAUGE_FRAME, FRAME_STAR_SLOTS, FRAME_GAUGE_TICKS})
        g_Grp->SpriteBlt(SHEET_HUD, frame, 320.0f, 569.0f, 0);
    // Rated afresh each frame from the current move count, so stars go out during play as the
    // moves pass each limit.
    for (int i = 0, stars = board.Stars(); i < stars; ++i)
        g_Grp->SpriteBlt(SHEET_HUD, FRAME_HUD_STAR_1 + i, 320.0f, 569.0f, 0);
    g_Grp->SpriteBlt(SHEET_UI, FRAME_MOVES_WORD, 320.0f, 569.0f, 0);
    g_Grp->SpriteBlt(SHEET_UI, FRAME_BLOCKS_WORD, 280.0f, 569.0f, 0);
    g_Grp->DrawImageNumber(NUMBER_SET_COUNT, board.moves, 396, 187, NUMBER_ALIGN_CENTRE);
    // Right-aligned before the slash, with the total left-aligned after it, so extra digits grow
    // away from the slash on both sides.
    g_Grp->DrawImageNumber(NUMBER_SET_COUNT, openCount, 380, 225, NUMBER_ALIGN_RIGHT);
    g_Grp->SpriteBlt(SHEET_UI, FRAME_SLASH, 396.0f, 225.0f, 0);
    g_Grp->DrawImageNumber(NUMBER_SET_COUNT, map.stageCount, 414, 225, NUMBER_ALIGN_LEFT);
}
