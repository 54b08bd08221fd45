#include "app/ProcessFactory.h"

#include "frame/Process.h"
#include "game/Game.h"
#include "title/Title.h"

namespace {

// The frame switch builds the title (2) and play (4) screens.
IProcess* GameFactory(int state) {
    if (state == PROC_TITLE) return new CTitle();
    return state == PROC_GAME ? new CGame() : nullptr;
}

ProcessFactory g_factory = GameFactory;

}  // namespace

void SetProcessFactory(ProcessFactory factory) { g_factory = factory ? factory : GameFactory; }

IProcess* CreateProcess(int state) { return g_factory(state); }
