/*
 * Empties progress before PrepareFirstStart sets the opening state, and checks each service
 * pointer it uses, so it also runs before start-up has made them.
 */
#include "app/World.h"

#include <cstring>

void ResetWorld() {
    NextState = -1;
    g_bPause = false;
    g_ProcTimer = 0;

    ResetProgress();
    PrepareFirstStart();
    g_SaveFileOps = SystemSaveFileOps();
    if (g_FileManager) g_FileManager->saveBlocked = false;

    if (g_JniCtrl) *g_JniCtrl = CJniCtrl();
    g_ExitSet = false;
    std::memset(g_GoogleId, 0, sizeof g_GoogleId);
    std::memset(g_GoogleNick, 0, sizeof g_GoogleNick);
    if (g_PopupCtrl) g_PopupCtrl->count = 0;
}
