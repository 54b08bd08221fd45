// The hint: take away every line that strays from the designed solution,
// then trace one colour that is not yet right exactly as designed.
#include <cstdlib>

#include "data/FileManager.h"
#include "data/Progress.h"
#include "game/Game.h"
#include "sound/Sound.h"

namespace {

constexpr int kHintPairs = 18;
constexpr int kDirs[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // up, right, down, left

}  // namespace

bool CGame::BoardGrowing() const {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (Cell(x, y).growState == GROW_GROWING) return true;
    return false;
}

void CGame::UseHint() {
    g_Sound->Play(SOUND_HINT, false);
    --g_Hint;
    g_FileManager->SaveData();
    MakeHint();
}

void CGame::MakeHint() {
    headX = headY = -1;
    filledAtStrokeStart = 0;

    CellPos pair[kHintPairs + 1][2] = {};
    int found[kHintPairs + 1] = {};
    for (int k = 1; k <= kHintPairs; ++k)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (Code(x, y) / PUZZLE_ENDPOINT_CODE == k && found[k] < 2) pair[k][found[k]++] = CellPos{x, y};
    // A line still growing: nothing to trace yet (the button waits for the board to settle).
    if (BoardGrowing()) return;

    for (int k = 1; k <= kHintPairs; ++k) {
        const bool joined = found[k] == 2 && Cell(pair[k][0].x, pair[k][0].y).lineId > 0 &&
                            Cell(pair[k][1].x, pair[k][1].y).lineId > 0;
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
            if (Cell(x, y).lineId == colour + 1) continue;
            bool listed = false;
            for (int i = 0; i < count && !listed; ++i) listed = candidates[i] == colour;
            if (!listed) candidates[count++] = colour;
        }

    if (count > 0) {
        const int colour = candidates[std::rand() % count];
        // A colour without an endpoint (a plain cell's stray code) has no line to trace.
        int startX = -1, startY = -1;
        for (int y = 0; y < height && startX < 0; ++y)
            for (int x = 0; x < width && startX < 0; ++x)
                if (Code(x, y) >= PUZZLE_ENDPOINT_CODE && Code(x, y) / PUZZLE_ENDPOINT_CODE == colour) {
                    startX = x;
                    startY = y;
                }
        if (startX >= 0) {
            ClearLine(colour + 1);
            InsertNode(colour + 1, startX, startY);
            hintCells = 0;
            int cx = startX, cy = startY;
            for (bool stepped = true; stepped;) {
                stepped = false;
                for (const auto& d : kDirs) {
                    const int nx = cx + d[0], ny = cy + d[1];
                    if (!OnBoard(nx, ny) || SolutionColor(nx, ny) != colour || Cell(nx, ny).lineId > 0) continue;
                    InsertNode(colour + 1, nx, ny);
                    ++hintCells;
                    cx = nx;
                    cy = ny;
                    stepped = true;
                    break;
                }
            }
            if (count == 1) {
                if (!CheckClear(true)) phase = GAME_IDLE;
            } else {
                moves += hintCells;
            }
        }
    }
    hintCells = 0;
    headX = headY = -1;
    strokeOpen = false;
}
