#include "app/World.h"

#include <cstring>

void ResetWorld() {
    NextState = -1;
    g_bPause = false;
    g_ProcTimer = 0;

    ResetProgress();
    for (int list = 0; list < CLEAR_LISTS; ++list) GetClearRecord(list, 1)[0] = 1;
    BuildAchieveTable();
    std::memset(g_InstallGame, 0, sizeof g_InstallGame);
    g_SaveFileOps = SystemSaveFileOps();
    if (g_FileManager) g_FileManager->saveBlocked = false;

    if (g_JniCtrl) *g_JniCtrl = CJniCtrl();
    g_ExitSet = false;
    std::memset(g_GoogleId, 0, sizeof g_GoogleId);
    std::memset(g_GoogleNick, 0, sizeof g_GoogleNick);
    if (g_PopupCtrl) g_PopupCtrl->count = 0;
}
