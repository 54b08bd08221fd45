/*
 * Answers geometry questions about a loaded map without changing it. Block lookups end in
 * BlockStage and cell lookups in CellColor, and these two check the indices before they touch the
 * arrays, so a map without grid or picture reads as empty. The border shifts build on the row and
 * column tests, which in turn ask CellColor.
 */
#include "title/StageMap.h"

#include <cstring>

// Integer division drops a partial block: a picture 25 high with blocks of 10 has 2 rows.
int BlockRows(const _MAPDATA& m) { return m.blockSize > 0 ? m.pictureHeight / m.blockSize : 0; }

int BlockCols(const _MAPDATA& m) { return m.blockSize > 0 ? m.pictureWidth / m.blockSize : 0; }

int BlockStage(const _MAPDATA& m, int i, int j) {
    if (!m.grid || i < 0 || j < 0 || i >= BlockRows(m) || j >= BlockCols(m)) return 0;
    if (i >= m.gridHeight || j >= m.gridWidth) return 0;
    const int k = m.grid[j + i * m.gridWidth];
    return k > 0 ? k : 0;
}

// Leaves i and j untouched when it returns false.
bool FindStageBlock(const _MAPDATA& m, int stage, int* i, int* j) {
    for (int row = 0; row < BlockRows(m); ++row)
        for (int col = 0; col < BlockCols(m); ++col)
            if (BlockStage(m, row, col) == stage) {
                *i = row;
                *j = col;
                return true;
            }
    return false;
}

int CellStage(const _MAPDATA& m, int row, int col) {
    // Negative cells must go before the division, which rounds toward zero: -1 / 10 is 0 and would
    // land in the first block.
    if (m.blockSize <= 0 || row < 0 || col < 0) return 0;
    return BlockStage(m, row / m.blockSize, col / m.blockSize);
}

int CellColor(const _MAPDATA& m, int row, int col) {
    if (!m.picture || row < 0 || col < 0 || row >= m.pictureHeight || col >= m.pictureWidth) return MAP_EMPTY_COLOR;
    return m.picture[col + row * m.pictureWidth];
}

bool RowEmpty(const _MAPDATA& m, int row) {
    for (int col = 0; col < m.pictureWidth; ++col)
        if (CellColor(m, row, col) != MAP_EMPTY_COLOR) return false;
    return true;
}

bool ColumnEmpty(const _MAPDATA& m, int col) {
    for (int row = 0; row < m.pictureHeight; ++row)
        if (CellColor(m, row, col) != MAP_EMPTY_COLOR) return false;
    return true;
}

namespace {

int Shift(bool firstEmpty, bool lastEmpty) {
    if (lastEmpty && !firstEmpty) return 1;
    if (firstEmpty && !lastEmpty) return -1;
    return 0;
}

}  // namespace

int BorderShiftX(const _MAPDATA& m) {
    if (m.pictureWidth <= 0 || m.pictureHeight <= 0) return 0;
    return Shift(ColumnEmpty(m, 0), ColumnEmpty(m, m.pictureWidth - 1));
}

int BorderShiftY(const _MAPDATA& m) {
    if (m.pictureWidth <= 0 || m.pictureHeight <= 0) return 0;
    return Shift(RowEmpty(m, 0), RowEmpty(m, m.pictureHeight - 1));
}

void StageTitle(const _MAPDATA& m, char* out) {
    std::memcpy(out, m.title, sizeof m.title);
    out[sizeof m.title] = 0;
}
