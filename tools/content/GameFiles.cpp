/*
 * Turns palettes, puzzles and maps into byte vectors and derives stitch codes from a solved board.
 * The order of the appends is the file layout, so moving one changes the format. Cell arrays are
 * appended as they are, and must already match the width and height written before them.
 */
#include "GameFiles.h"

namespace content {

namespace {

// Low byte first: 300 (0x012C) becomes 2C 01. Bits above the lowest 16 are dropped.
void PutShort(std::vector<unsigned char>* out, int v) {
    out->push_back(static_cast<unsigned char>(v & 0xFF));
    out->push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void PutInt(std::vector<unsigned char>* out, int v) {
    for (int i = 0; i < 4; ++i)
        out->push_back(static_cast<unsigned char>((static_cast<unsigned>(v) >> (8 * i)) & 0xFF));
}

// The 40-byte title field: cut to 39 bytes so it always ends in a zero.
void PutTitle(std::vector<unsigned char>* out, const std::string& title) {
    // Shorter titles are padded with zeros, so the fields that follow keep a fixed offset.
    for (int i = 0; i < kTitleBytes; ++i) {
        out->push_back(i < kTitleBytes - 1 && i < static_cast<int>(title.size()) ? static_cast<unsigned char>(title[i])
                                                                                 : 0);
    }
}

}  // namespace

int MapFile::SubStages() const {
    // Counts blocks, not distinct numbers: a grid of 1, 0, 2 gives 2.
    int n = 0;
    for (int16_t v : grid) n += v > 0;
    return n;
}

std::vector<unsigned char> EncodePalette(const Palette& palette) {
    std::vector<unsigned char> out;
    for (int i = 0; i < 256; ++i) {
        for (int c = 0; c < 3; ++c) out.push_back(palette.rgb[i][c]);
    }
    return out;
}

// The dimensions precede the title here, whereas a map opens with its title.
std::vector<unsigned char> EncodePuzzle(const PuzzleFile& p) {
    std::vector<unsigned char> out;
    PutShort(&out, p.width);
    PutShort(&out, p.height);
    PutTitle(&out, p.title);
    out.insert(out.end(), p.colours.begin(), p.colours.end());
    for (int16_t c : p.codes) PutShort(&out, c);
    return out;
}

std::vector<unsigned char> EncodeMap(const MapFile& m) {
    std::vector<unsigned char> out;
    PutTitle(&out, m.title);
    PutInt(&out, m.block);
    // Computed from the grid at encoding time, so the stored count cannot disagree with it.
    PutInt(&out, m.SubStages());
    PutShort(&out, m.gridWidth);
    PutShort(&out, m.gridHeight);
    for (int16_t v : m.grid) PutShort(&out, v);
    PutShort(&out, m.picture.width);
    PutShort(&out, m.picture.height);
    out.insert(out.end(), m.picture.pixels.begin(), m.picture.pixels.end());
    return out;
}

std::vector<int16_t> StitchCodes(const Puzzle& puzzle, const Solution& solution, const int* lineColour) {
    std::vector<int16_t> codes(puzzle.Cells());
    for (int i = 0; i < puzzle.Cells(); ++i) {
        int k = lineColour[solution.colour[i]];
        // With line colour 7 an endpoint gets 700 and other cells 7. The product has to fit
        // int16_t, so k may be at most 327.
        codes[i] = static_cast<int16_t>(puzzle.endpoint[i] ? 100 * k : k);
    }
    return codes;
}

}  // namespace content
