// Geometry of a main stage's map as the title and the result screen read it: the block grid over
// the picture, the sub-stage of a block or of a cell, and the empty border.
// A map without data has block size 0 and therefore no blocks at all.
#pragma once

#include "data/PuzzleData.h"

// The colour index of an empty picture cell.
constexpr int MAP_EMPTY_COLOR = 2;
// A map title as text: the 40 file bytes and a terminator.
constexpr int STAGE_TITLE_SIZE = 41;

// Whole blocks down and across the picture; 0 without blocks.
int BlockRows(const _MAPDATA& m);
int BlockCols(const _MAPDATA& m);
// Sub-stage number of block (i, j); 0 for none or outside the grid.
int BlockStage(const _MAPDATA& m, int i, int j);
// The first block (row-major) of sub-stage stage: its row i and column j.
bool FindStageBlock(const _MAPDATA& m, int stage, int* i, int* j);
// Sub-stage of the block that holds picture cell (row, col); 0 for none.
int CellStage(const _MAPDATA& m, int row, int col);
// Palette index of picture cell (row, col); the empty colour outside it.
int CellColor(const _MAPDATA& m, int row, int col);
bool RowEmpty(const _MAPDATA& m, int row);
bool ColumnEmpty(const _MAPDATA& m, int col);
// +1 when only the last column (row) is empty, -1 when only the first is,
// else 0: how many half cells a picture moves to look centred.
int BorderShiftX(const _MAPDATA& m);
int BorderShiftY(const _MAPDATA& m);
void StageTitle(const _MAPDATA& m, char* out);
