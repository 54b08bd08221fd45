// The files the game reads, written byte for byte (little-endian):
// the palette "data/color.inf", maps "%d.wrd" and puzzles "%d_%d.plz".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Board.h"
#include "Sources.h"

namespace content {

// One sub-stage as stored: picture colours and stitch codes per cell.
struct PuzzleFile {
    int width = 0, height = 0;
    std::string title;
    std::vector<uint8_t> colours;  // palette entries, row-major
    std::vector<int16_t> codes;    // 100 x k at endpoints, k elsewhere
};

struct MapFile {
    std::string title;
    int block = 0;
    int gridWidth = 0, gridHeight = 0;
    std::vector<int16_t> grid;  // sub-stage number per block, 0 for none
    IndexedPicture picture;

    int SubStages() const;
};

std::vector<unsigned char> EncodePalette(const Palette& palette);
std::vector<unsigned char> EncodePuzzle(const PuzzleFile& puzzle);
std::vector<unsigned char> EncodeMap(const MapFile& map);

// The stitch codes of a designed solution, with board colour k shown as
// line colour lineColour[k].
std::vector<int16_t> StitchCodes(const Puzzle& puzzle, const Solution& solution, const int* lineColour);

}  // namespace content
