// Puzzle loader over arbitrary bytes: a loaded record must hold exactly the
// cells its sizes claim, within the limits the play screen relies on.
#include <cstddef>
#include <cstdint>

#include "data/DataFileCtrl.h"
#include "data/PuzzleData.h"

// Keeps the reads of every cell from being optimised away.
static volatile unsigned g_Sink;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DataFileCtrl file;
    if (!file.OpenMemory(data, size, false)) return 0;
    CPuzzleDataCtrl ctrl;
    _PUZZLEDATA rec;
    if (ctrl.ReadPuzzleData(&rec, &file)) {
        if (rec.width < 0 || rec.width > PUZZLE_MAX_SIDE || rec.height < 0 || rec.height > PUZZLE_MAX_SIDE)
            __builtin_trap();
        int endpoints = 0;
        unsigned colors = 0;
        // Touch every cell so that arrays shorter than the sizes show up.
        for (int i = 0; i < rec.width * rec.height; ++i) {
            colors += rec.colors[i];
            if (rec.codes[i] >= PUZZLE_ENDPOINT_CODE) {
                if (rec.codes[i] / PUZZLE_ENDPOINT_CODE > PUZZLE_MAX_COLOR) __builtin_trap();
                ++endpoints;
            }
        }
        if (endpoints > PUZZLE_MAX_ENDPOINTS) __builtin_trap();
        g_Sink = colors;
    }
    ctrl.FreePuzzleData(&rec);
    file.Close();
    return 0;
}
