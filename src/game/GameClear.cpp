// The clear check at every release, the move count and the star rating.
#include "game/Game.h"
#include "sound/Sound.h"

bool CGame::CheckClear(bool byHint) {
    moves += hintCells;
    hintCells = 0;
    // With no endpoints (no board loaded) there is nothing to clear.
    bool cleared = endpointCount > 0;
    for (int i = 0; i < endpointCount && cleared; ++i)
        if (Cell(endpoints[i].x, endpoints[i].y).lineId < 1) cleared = false;

    if (cleared && phase != GAME_CLEARING) {
        for (CellPos& p : sweep) p = CellPos{-1, -1};
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const _CELLDATA& c = Cell(x, y);
                if (c.prevX == -1 && n < SWEEP_CURSORS) sweep[n++] = CellPos{x, y};
                if (c.lineId <= 0) break;  // the row's scan ends at its first empty cell
            }
        phase = GAME_CLEARING;
        phaseFrame = 0;
        sweepTick = 0;
    }

    int filled = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            _CELLDATA& c = Cell(x, y);
            c.mark = 0;
            if (c.lineId >= 0) ++filled;
        }
    if (strokeOpen) {
        if (!byHint) moves += filled - filledAtStrokeStart;
        // A stroke can lose more cells than it added (it cut other lines); the count stays a count.
        if (moves < 0) moves = 0;
        filledAtStrokeStart = 0;
        strokeOpen = false;
    }
    g_Sound->Play(SOUND_CONNECT, false);
    return cleared;
}

namespace {

// The ideal count: each line of k cells costs k - 1 moves.
void Par(int cellCount, int endpointCount, int* par, int* half) {
    *par = cellCount - endpointCount / 2;
    *half = *par / 2;
}

}  // namespace

int CGame::RateStars() const {
    int par, half;
    Par(cellCount, endpointCount, &par, &half);
    if (moves <= par) return 3;
    return moves <= par + half ? 2 : 1;
}

int CGame::GaugeFill() const {
    int par, half;
    Par(cellCount, endpointCount, &par, &half);
    const int full = par + 2 * half;
    return full == 0 ? 0 : moves * 232 / full;
}
