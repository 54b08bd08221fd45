// Map loader over arbitrary bytes: a loaded record must let the screens index
// its grid by picture position and its progress record by sub-stage number.
#include <cstddef>
#include <cstdint>

#include "data/DataFileCtrl.h"
#include "data/Progress.h"
#include "data/PuzzleData.h"

// Keeps the reads of every cell from being optimised away.
static volatile unsigned g_Sink;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DataFileCtrl file;
    if (!file.OpenMemory(data, size, false)) return 0;
    CPuzzleDataCtrl ctrl;
    _MAPDATA rec;
    if (ctrl.ReadMapData(&rec, &file)) {
        if (rec.stageCount < 0 || rec.stageCount > MAP_MAX_SUBSTAGE) __builtin_trap();
        if (rec.pictureWidth * rec.pictureHeight > MAP_MAX_PICTURE_PIXELS) __builtin_trap();
        if (rec.blockSize > 0 &&
            (rec.pictureWidth / rec.blockSize > rec.gridWidth || rec.pictureHeight / rec.blockSize > rec.gridHeight))
            __builtin_trap();
        unsigned sum = 0;
        for (int i = 0; i < rec.pictureWidth * rec.pictureHeight; ++i) sum += rec.picture[i];
        const unsigned char* record = GetClearRecord(0, 72);
        for (int i = 0; i < rec.gridWidth * rec.gridHeight; ++i)
            if (rec.grid[i] > 0) sum += record[rec.grid[i]];
        // The title's block walk: rows and columns from the picture size.
        if (rec.blockSize > 0)
            for (int r = 0; r < rec.pictureHeight / rec.blockSize; ++r)
                for (int c = 0; c < rec.pictureWidth / rec.blockSize; ++c) sum += rec.grid[c + r * rec.gridWidth];
        if (GetStageProgress(0, 72, rec.stageCount) > CLEAR_SUBSTAGES + 1) __builtin_trap();
        g_Sink = sum;
    }
    ctrl.FreeMapData(&rec);
    file.Close();
    return 0;
}
