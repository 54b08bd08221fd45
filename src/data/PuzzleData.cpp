/*
 * Parses puzzle and map files into records, loads the palette and builds the data file names. Each
 * Load call opens a reader and hands it to the matching Read call, which fills a local record and
 * copies it to the caller only once the checks pass. From then on the caller owns the arrays and
 * returns them through the matching Free call. Read clears the caller's record without freeing it,
 * so a filled record has to be freed before it is loaded again.
 */
#include "data/PuzzleData.h"

#include <cstdio>
#include <cstring>

#include "data/DataFileCtrl.h"

unsigned char g_Palette[768];

namespace {

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Whole grid entries 0..44 on a block size that fits the picture: callers
// index the block grid by picture position / block size.
bool MapSizesValid(const _MAPDATA& m) {
    if (!InRange(m.blockSize, 0, MAP_MAX_BLOCK_SIDE)) return false;
    // Returning here keeps a block size of 0 away from the divisions below.
    if (m.blockSize == 0) return m.pictureWidth == 0 && m.pictureHeight == 0;
    return m.pictureWidth / m.blockSize <= m.gridWidth && m.pictureHeight / m.blockSize <= m.gridHeight;
}

// The largest picture side a grid side can carry, an uneven last block included.
int MaxPictureSide(int gridSide, int blockSize) {
    // For a grid side of 10 and blocks of 8 this gives 87, the largest side that still divides
    // down to 10. A bad block size gives 0, so only an empty picture gets past it.
    return InRange(blockSize, 1, MAP_MAX_BLOCK_SIDE) ? (gridSide + 1) * blockSize - 1 : 0;
}

// Codes below 100, negative ones included, pass unchecked. From 100 up the whole hundreds are the
// colour: 1799 is still colour 17, 1800 is 18 and rejects the file, as does a 41st endpoint.
bool PuzzleCodesValid(const _PUZZLEDATA& p) {
    int endpoints = 0;
    for (int i = 0; i < p.width * p.height; ++i) {
        if (p.codes[i] < PUZZLE_ENDPOINT_CODE) continue;
        if (p.codes[i] / PUZZLE_ENDPOINT_CODE > PUZZLE_MAX_COLOR) return false;
        if (++endpoints > PUZZLE_MAX_ENDPOINTS) return false;
    }
    return true;
}

template <typename T>
T* NewZeroed(int count) {
    // An empty array is a null pointer, which delete[] accepts, so the Free calls need no special
    // case.
    if (count <= 0) return nullptr;
    T* p = new T[static_cast<size_t>(count)];
    std::memset(p, 0, sizeof(T) * static_cast<size_t>(count));
    return p;
}

bool FormatListName(char* buf, int size, const char* pattern, int list, int a, int b) {
    static const char* const kLists[4] = {"easy", "normal", "hard", "mania"};
    if (!buf || size <= 0) return false;
    buf[0] = 0;
    if (list < 0 || list > 3) return false;
    const int n = std::snprintf(buf, static_cast<size_t>(size), pattern, kLists[list], a, b);
    // snprintf returns the length the whole name needs without its final zero, so n equal to size
    // already means it was cut: "data/easy/1_2.plz" has 17 characters and needs 18 bytes.
    if (n < 0 || n >= size) {
        buf[0] = 0;
        return false;
    }
    return true;
}

}  // namespace

bool CPuzzleDataCtrl::LoadPuzzleData(_PUZZLEDATA* rec, const char* path) {
    DataFileCtrl file;
    // When the file cannot be opened the record keeps what it held; only the parser empties it.
    if (!rec || !file.Open(path)) return false;
    const bool ok = ReadPuzzleData(rec, &file);
    file.Close();
    return ok;
}

bool CPuzzleDataCtrl::ReadPuzzleData(_PUZZLEDATA* rec, DataFileCtrl* file) {
    std::memset(rec, 0, sizeof *rec);
    _PUZZLEDATA p = {};
    // The cast makes a stored FF FF come out as -1, which the range check below refuses.
    p.width = static_cast<int16_t>(file->ReadShort());
    p.height = static_cast<int16_t>(file->ReadShort());
    file->Read(p.title, sizeof p.title);
    if (!InRange(p.width, 0, PUZZLE_MAX_SIDE) || !InRange(p.height, 0, PUZZLE_MAX_SIDE)) return false;
    const int cells = p.width * p.height;
    p.colors = NewZeroed<unsigned char>(cells);
    p.codes = NewZeroed<int16_t>(cells);
    if (cells > 0) file->Read(reinterpret_cast<char*>(p.colors), cells);
    for (int i = 0; i < cells; ++i) p.codes[i] = static_cast<int16_t>(file->ReadShort());
    if (!PuzzleCodesValid(p)) {
        // The arrays belong only to the local record at this point, so they must be released here.
        FreePuzzleData(&p);
        return false;
    }
    *rec = p;
    return true;
}

void CPuzzleDataCtrl::FreePuzzleData(_PUZZLEDATA* rec) {
    if (!rec) return;
    delete[] rec->colors;
    delete[] rec->codes;
    // Clearing the pointers makes a second call on the same record harmless.
    std::memset(rec, 0, sizeof *rec);
}

bool CPuzzleDataCtrl::LoadMapData(_MAPDATA* rec, const char* path) {
    DataFileCtrl file;
    if (!rec || !file.Open(path)) return false;
    const bool ok = ReadMapData(rec, &file);
    file.Close();
    return ok;
}

bool CPuzzleDataCtrl::ReadMapData(_MAPDATA* rec, DataFileCtrl* file) {
    std::memset(rec, 0, sizeof *rec);
    _MAPDATA m = {};
    file->Read(m.title, sizeof m.title);
    m.blockSize = file->ReadInt();
    file->ReadInt();  // the stored count is replaced by the one counted below
    m.gridWidth = static_cast<int16_t>(file->ReadShort());
    m.gridHeight = static_cast<int16_t>(file->ReadShort());
    // Nothing is allocated yet, so this exit has nothing to free.
    if (!InRange(m.gridWidth, 0, MAP_MAX_GRID_SIDE) || !InRange(m.gridHeight, 0, MAP_MAX_GRID_SIDE)) return false;
    const int blocks = m.gridWidth * m.gridHeight;
    m.grid = NewZeroed<int16_t>(blocks);
    // Read per value rather than as a block so the host's byte order never matters.
    for (int i = 0; i < blocks; ++i) m.grid[i] = static_cast<int16_t>(file->ReadShort());
    m.pictureWidth = static_cast<int16_t>(file->ReadShort());
    m.pictureHeight = static_cast<int16_t>(file->ReadShort());
    // The sides are checked before they are multiplied: at most 10099 each, so the product fits an
    // int.
    bool ok = InRange(m.pictureWidth, 0, MaxPictureSide(m.gridWidth, m.blockSize)) &&
              InRange(m.pictureHeight, 0, MaxPictureSide(m.gridHeight, m.blockSize)) &&
              m.pictureWidth * m.pictureHeight <= MAP_MAX_PICTURE_PIXELS;
    if (ok) {
        const int pixels = m.pictureWidth * m.pictureHeight;
        m.picture = NewZeroed<unsigned char>(pixels);
        if (pixels > 0) file->Read(reinterpret_cast<char*>(m.picture), pixels);
    }
    // Entries of 0 or less are skipped, one above 44 rejects the map, and a number that appears
    // twice counts twice.
    for (int i = 0; ok && i < blocks; ++i) {
        if (m.grid[i] > MAP_MAX_SUBSTAGE) ok = false;
        if (m.grid[i] > 0) ++m.stageCount;
    }
    // Each sub-stage owns one byte of a 44-byte progress record.
    if (m.stageCount > MAP_MAX_SUBSTAGE) ok = false;
    if (!ok || !MapSizesValid(m)) {
        FreeMapData(&m);
        return false;
    }
    *rec = m;
    return true;
}

void CPuzzleDataCtrl::FreeMapData(_MAPDATA* rec) {
    if (!rec) return;
    delete[] rec->grid;
    delete[] rec->picture;
    std::memset(rec, 0, sizeof *rec);
}

bool LoadPalette() {
    DataFileCtrl file;
    const bool ok = file.Open("data/color.inf");
    // Runs even when Open failed, so a failed load also wipes an earlier palette, and a short file
    // leaves its last entries black.
    for (unsigned char& c : g_Palette) c = static_cast<unsigned char>(file.ReadByte());
    file.Close();
    return ok;
}

bool IsKeyColor(int index) {
    if (index < 0 || index > 255) return false;
    const unsigned char* rgb = g_Palette + 3 * index;
    return rgb[0] == 0xFE && rgb[1] == 0x00 && rgb[2] == 0xFF;
}

bool FormatPuzzleName(char* buf, int size, int list, int mainStage, int subStage) {
    // List 0, main stage 3, sub-stage 7 gives "data/easy/3_7.plz".
    return FormatListName(buf, size, "data/%s/%d_%d.plz", list, mainStage, subStage);
}

bool FormatMapName(char* buf, int size, int list, int mainStage) {
    // The pattern takes one number, and printf functions ignore surplus arguments, so the last 0
    // only fills the shared signature.
    return FormatListName(buf, size, "data/%s/%d.wrd", list, mainStage, 0);
}

bool FormatPreviewName(char* buf, int size, int list, int mainStage) {
    return FormatListName(buf, size, "preview/%s/%d", list, mainStage, 0);
}
