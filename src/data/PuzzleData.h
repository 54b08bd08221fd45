// Puzzle (.plz) and map (.wrd) files, the palette, and the file names per list.
//
// Loaders read into the caller's record and check every size before it
// allocates or indexes: a file with a size out of range is rejected (false,
// record left empty). A file shorter than its sizes still loads; the missing
// values read as 0.
#pragma once

#include <cstdint>

class DataFileCtrl;

constexpr int PUZZLE_MAX_SIDE = 12;
constexpr int PUZZLE_MAX_ENDPOINTS = 40;
constexpr int PUZZLE_ENDPOINT_CODE = 100;
constexpr int PUZZLE_MAX_COLOR = 17;
constexpr int MAP_MAX_GRID_SIDE = 100;
constexpr int MAP_MAX_BLOCK_SIDE = 100;
// Pictures are bounded by their grid (sides up to grid side x block size) and
// by this many pixels, far above any grid of 44 boards, so a file cannot size
// a huge allocation.
constexpr int MAP_MAX_PICTURE_PIXELS = 1 << 20;
constexpr int MAP_MAX_SUBSTAGE = 44;
constexpr int DATA_NAME_SIZE = 100;

struct _PUZZLEDATA {
    char title[40];
    int16_t width;
    int16_t height;
    unsigned char* colors;  // width x height palette indexes, row-major
    int16_t* codes;         // width x height stitch codes; 100 x k is an endpoint of colour k
};

struct _MAPDATA {
    int32_t blockSize;   // picture pixels per block along each axis
    int32_t stageCount;  // grid entries above 0, counted on load
    int16_t gridWidth;
    int16_t gridHeight;
    int16_t* grid;  // gridWidth x gridHeight sub-stage numbers, 0 or less for none
    char title[40];
    int16_t pictureWidth;
    int16_t pictureHeight;
    unsigned char* picture;  // pictureWidth x pictureHeight palette indexes
};

class CPuzzleDataCtrl {
public:
    bool LoadPuzzleData(_PUZZLEDATA* rec, const char* path);
    void FreePuzzleData(_PUZZLEDATA* rec);
    bool LoadMapData(_MAPDATA* rec, const char* path);
    void FreeMapData(_MAPDATA* rec);

    // The same parsers over an open reader (tests and fuzzing feed memory).
    bool ReadPuzzleData(_PUZZLEDATA* rec, DataFileCtrl* file);
    bool ReadMapData(_MAPDATA* rec, DataFileCtrl* file);
};

// 256 entries of red, green, blue, loaded once by the logo screen.
extern unsigned char g_Palette[768];

// Reads "data/color.inf" into g_Palette; a missing file leaves it all zero.
bool LoadPalette();

// True when palette entry index is the key colour FE 00 FF (background).
bool IsKeyColor(int index);

// File names of list 0..3 into a buffer of size bytes; false (empty buffer)
// for another list or a name that does not fit.
bool FormatPuzzleName(char* buf, int size, int list, int mainStage, int subStage);
bool FormatMapName(char* buf, int size, int list, int mainStage);
bool FormatPreviewName(char* buf, int size, int list, int mainStage);
