// Touch routing of the play screen: the first finger down owns the screen
// until it is lifted; then the open overlay, the reward notice (its tap is
// swallowed whole), the board (phases 0 and 1) or the result screen (phase 5).
#include "data/Progress.h"
#include "game/Game.h"
#include "ui/UICtrl.h"

namespace {

constexpr int kPauseButtons[] = {GAME_BTN_PAUSE_STAGES, GAME_BTN_RESTART, GAME_BTN_RESUME};
constexpr int kShopButtons[] = {GAME_BTN_SHOP_CLOSE, GAME_BTN_AD};

}  // namespace

void CGame::TouchIn(int x, int y, int id) {
    // A second finger stops the line being drawn for the rest of its stroke.
    board.currentLine = -1;
    // The same id again means its release was lost: it still owns the screen.
    if (touch.owner != -1 && touch.owner != id) return;
    touch.owner = id;
    if (overlay.paused) {
        for (int b : kPauseButtons) ui->TouchIn(b, x, y);
        return;
    }
    // The reward notice is up: this tap only closes it, at its release.
    if (g_GetReward) return;
    if (overlay.shop) {
        for (int b : kShopButtons) ui->TouchIn(b, x, y);
        return;
    }
    if (phase == GAME_IDLE || phase == GAME_DRAWING) BoardTouchIn(x, y);
    else if (phase == GAME_RESULT) ResultTouchIn(x, y);
}

void CGame::TouchMove(int x, int y, int id) {
    if (id != touch.owner) return;
    if (overlay.paused) {
        for (int b : kPauseButtons) ui->TouchMove(b, x, y);
        return;
    }
    if (overlay.shop) {
        for (int b : kShopButtons) ui->TouchMove(b, x, y);
        return;
    }
    if (phase == GAME_IDLE || phase == GAME_DRAWING) BoardTouchMove(x, y);
    else if (phase == GAME_RESULT) ResultTouchMove(x, y);
}

void CGame::TouchOut(int x, int y, int id) {
    board.Release();
    if (id != touch.owner) return;
    touch.owner = -1;
    if (overlay.paused) {
        for (int b : kPauseButtons) ui->TouchOut(b, x, y);
        return;
    }
    if (g_GetReward) {
        g_GetReward = false;
        // A touch already down when the notice came ends without effect: no click, no open stroke.
        ui->CancelPresses();
        EndStroke();
        return;
    }
    if (overlay.shop) {
        for (int b : kShopButtons) ui->TouchOut(b, x, y);
        return;
    }
    if (phase == GAME_IDLE || phase == GAME_DRAWING) BoardTouchOut(x, y);
    else if (phase == GAME_RESULT) ResultTouchOut(x, y);
}
