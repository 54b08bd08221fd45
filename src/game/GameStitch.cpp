// Stitch input: touches on the board become board moves, and what the board
// did becomes sounds, the clear animation, and for a hint the save.
#include <cstdlib>

#include "data/FileManager.h"
#include "data/Progress.h"
#include "game/Game.h"
#include "sound/Sound.h"
#include "ui/UICtrl.h"

void CGame::Apply(const BoardEvents& ev) {
    for (int i = 0; i < ev.grown; ++i) g_Sound->Play(SOUND_LINE, false);
    if (!ev.Has(BOARD_CHECKED)) return;
    // A checked board that is not cleared waits for the next stroke.
    if (!ev.Has(BOARD_CLEARED)) {
        phase = GAME_IDLE;
    } else if (phase != GAME_CLEARING) {
        board.StartSweep();
        phase = GAME_CLEARING;
        phaseFrame = 0;
    }
    g_Sound->Play(SOUND_CONNECT, false);
}

void CGame::BoardTouchIn(int x, int y) {
    if (ui->TouchIn(x, y)) return;
    if (phase != GAME_IDLE) return;
    int col, row;
    if (!TouchCell(x, y, &col, &row)) return;
    Apply(board.Touch(col, row));
    touch.lastX = x;
    touch.lastY = y;
    phase = GAME_DRAWING;
}

void CGame::BoardTouchMove(int x, int y) {
    if (phase == GAME_DRAWING && board.currentLine >= 1) {
        int col, row;
        if (!TouchCell(x, y, &col, &row)) return;
        const BoardEvents ev = board.Drag(col, row);
        Apply(ev);
        touch.lastX = x;
        touch.lastY = y;
        if (ev.Has(BOARD_HELD_CLOSED)) return;
    }
    ui->TouchMove(x, y);
}

void CGame::BoardTouchOut(int x, int y) {
    board.Lift();
    if (ui->TouchOut(x, y)) return;
    Apply(board.Check(false));
}

void CGame::EndStroke() {
    if (phase != GAME_DRAWING) return;
    // The finger may still be down: its later moves draw nothing until it lifts.
    board.Lift();
    Apply(board.Check(false));
}

void CGame::UseHint() {
    g_Sound->Play(SOUND_HINT, false);
    --g_Hint;
    g_FileManager->SaveData();
    // The C library's sequence, unseeded as the game has always drawn it.
    Apply(board.Hint(std::rand));
}
