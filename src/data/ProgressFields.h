// The progress fields in their one order, for every copy of the progress:
// the save file (data/SaveImage.cpp) and the cloud record
// (platform/CloudRecord.cpp) each walk them with a visitor of their own.
//
// A visitor has Int(int*) and Bytes(unsigned char*, size_t); a writer reads
// through the pointers, a reader stores through them. The options stay on
// the device: the cloud record carries every field but them.
#pragma once

#include <cstddef>

#include "data/AchieveTable.h"
#include "data/FileManager.h"
#include "data/Progress.h"

enum ProgressCopy {
    PROGRESS_SAVE_FILE,
    PROGRESS_CLOUD_RECORD,
};

template <typename Io>
void VisitProgressFields(Io& io, ProgressCopy copy) {
    io.Int(&g_Hint);
    for (int row = 0; row < ACHIEVE_ROWS; ++row) {
        io.Int(&g_AchiveField[row][ACHIEVE_PROGRESS]);
        io.Int(&g_AchiveField[row][ACHIEVE_STATE]);
    }
    if (copy == PROGRESS_SAVE_FILE) io.Bytes(g_GameOption, sizeof g_GameOption);
    io.Bytes(&g_EasyClear[0][0], sizeof g_EasyClear);
    io.Bytes(&g_NormalClear[0][0], sizeof g_NormalClear);
    io.Bytes(&g_HardClear[0][0], sizeof g_HardClear);
    io.Bytes(&g_ManiaClear[0][0], sizeof g_ManiaClear);
    for (int& flag : g_InstallGame) io.Int(&flag);
}
