// Puzzle and map loaders: well-formed files, sizes out of range, short files,
// the palette and the bounded file names.
#include <cstring>
#include <string>

#include "data/DataFileCtrl.h"
#include "data/PuzzleData.h"
#include "data_fixture.h"

namespace {

struct PuzzleSpec {
    int width, height;
    std::vector<int> codes;  // per cell; shorter lists pad with 0
};

// Writes the file layout: width and height as shorts, a 40-byte title, one colour byte per cell,
// then one short code per cell. That is 44 + 3 * cells bytes.
Bytes MakePuzzle(const PuzzleSpec& s) {
    Bytes b;
    PutShort(&b, s.width);
    PutShort(&b, s.height);
    PutText(&b, "board", 40);
    // A size that is zero or negative gets a header only. The size itself is still written, so the
    // loader has to judge it.
    const int cells = s.width > 0 && s.height > 0 ? s.width * s.height : 0;
    for (int i = 0; i < cells; ++i) b.push_back(static_cast<unsigned char>(i % 7));
    for (int i = 0; i < cells; ++i) PutShort(&b, i < static_cast<int>(s.codes.size()) ? s.codes[i] : 0);
    return b;
}

struct MapSpec {
    // The field named stored is the sub-stage count the file claims, which need not match the
    // grid.
    int block, stored, gridWidth, gridHeight;
    std::vector<int> grid;
    int pictureWidth, pictureHeight;
};

// Title, block size and stored count, and the grid size take 40 + 8 + 4 = 52 bytes; the grid
// shorts, the picture size and the pixels follow. The grid list is written as given and not padded
// to width * height, so a spec can claim a huge grid without supplying it.
Bytes MakeMap(const MapSpec& s) {
    Bytes b;
    PutText(&b, "a picture", 40);
    PutInt(&b, s.block);
    PutInt(&b, s.stored);
    PutShort(&b, s.gridWidth);
    PutShort(&b, s.gridHeight);
    for (int v : s.grid) PutShort(&b, v);
    PutShort(&b, s.pictureWidth);
    PutShort(&b, s.pictureHeight);
    const int pixels = s.pictureWidth > 0 && s.pictureHeight > 0 ? s.pictureWidth * s.pictureHeight : 0;
    for (int i = 0; i < pixels; ++i) b.push_back(static_cast<unsigned char>(i & 0xFF));
    return b;
}

std::vector<int> Endpoints(int count) {
    std::vector<int> codes;
    // Codes come in pairs, 100, 100, 200, 200 and so on up to 1700, then start again at 100. The
    // colour number thus stays within 17, and a list of 41 can be refused only for its length.
    for (int i = 0; i < count; ++i) codes.push_back(100 * (1 + (i / 2) % 17));
    return codes;
}

bool ParsePuzzle(const Bytes& bytes, _PUZZLEDATA* rec) {
    DataFileCtrl f;
    if (!f.OpenMemory(bytes.data(), bytes.size(), false)) return false;
    CPuzzleDataCtrl ctrl;
    return ctrl.ReadPuzzleData(rec, &f);
}

bool ParseMap(const Bytes& bytes, _MAPDATA* rec) {
    DataFileCtrl f;
    if (!f.OpenMemory(bytes.data(), bytes.size(), false)) return false;
    CPuzzleDataCtrl ctrl;
    return ctrl.ReadMapData(rec, &f);
}

// Looks at the raw bytes, pointers and padding included, so it passes only if the whole record was
// cleared and not just its named fields.
template <typename T>
bool IsAllZero(const T& rec) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&rec);
    for (size_t i = 0; i < sizeof rec; ++i)
        if (p[i]) return false;
    return true;
}

TEST_F(DataTest, PuzzleFileLoadsEveryField) {
    std::vector<int> codes(25, 0);
    codes[0] = 100;
    codes[24] = 100;
    codes[3] = 200;
    codes[7] = 200;
    // Below 100, so not a colour's endpoint code; it must still be kept as it is.
    codes[12] = 99;
    const Bytes bytes = MakePuzzle({5, 5, codes});
    // 44 header bytes, 25 colours and 25 two-byte codes: 44 + 25 + 50 = 119.
    EXPECT_EQ(bytes.size(), 119u);
    ASSERT_TRUE(WriteBytes(dir + "data/easy/1_1.plz", bytes));

    _PUZZLEDATA rec = {};
    CPuzzleDataCtrl ctrl;
    ASSERT_TRUE(ctrl.LoadPuzzleData(&rec, "data/easy/1_1.plz"));
    EXPECT_EQ(rec.width, 5);
    EXPECT_EQ(rec.height, 5);
    EXPECT_STREQ(rec.title, "board");
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(rec.colors[i], i % 7);
        EXPECT_EQ(rec.codes[i], codes[i]);
    }
    ctrl.FreePuzzleData(&rec);
    EXPECT_TRUE(IsAllZero(rec));
    ctrl.FreePuzzleData(&rec);  // freeing an empty record is harmless
}

TEST_F(DataTest, MissingPuzzleOrMapLeavesTheRecordAlone) {
    CPuzzleDataCtrl ctrl;
    _PUZZLEDATA puzzle = {};
    // A marker value. A file that cannot be opened must leave the record untouched, unlike one
    // that opens but is rejected, which clears it.
    puzzle.width = 7;
    EXPECT_FALSE(ctrl.LoadPuzzleData(&puzzle, "data/easy/9_9.plz"));
    EXPECT_EQ(puzzle.width, 7);
    _MAPDATA map = {};
    map.blockSize = 3;
    EXPECT_FALSE(ctrl.LoadMapData(&map, "data/easy/9.wrd"));
    EXPECT_EQ(map.blockSize, 3);
}

TEST(PuzzleData, PuzzleSizesAndCodesOutOfRangeAreRejected) {
    struct Case {
        const char* what;
        PuzzleSpec spec;
        bool loads;
    };
    std::vector<int> badColour(25, 0);
    // 1800 stands for colour 18. It appears twice, so the pair is whole and only the number is out
    // of range.
    badColour[0] = badColour[1] = 1800;
    const Case cases[] = {
        {"12 x 12", {12, 12, Endpoints(40)}, true},
        {"empty board", {0, 0, {}}, true},
        {"negative width", {-5, 5, {}}, false},
        {"negative height", {5, -1, {}}, false},
        {"width 13", {13, 5, {}}, false},
        {"height 13", {5, 13, {}}, false},
        {"width -32768", {-32768, 12, {}}, false},
        {"41 endpoints", {12, 12, Endpoints(41)}, false},
        {"colour number 18", {5, 5, badColour}, false},
        {"negative codes are plain cells", {5, 5, {-100, -1, -32768}}, true},
    };
    for (const Case& c : cases) {
        _PUZZLEDATA rec;
        // Garbage, pointers included, so the parser may neither rely on nor free what the record
        // held before. On rejection it must zero everything, which also makes the FreePuzzleData
        // call below harmless.
        std::memset(&rec, 0xAB, sizeof rec);
        const bool loaded = ParsePuzzle(MakePuzzle(c.spec), &rec);
        EXPECT_EQ(loaded, c.loads) << c.what;
        EXPECT_TRUE(loaded || IsAllZero(rec)) << c.what;
        CPuzzleDataCtrl().FreePuzzleData(&rec);
    }
}

TEST(PuzzleData, ShortPuzzleReadsMissingValuesAsZero) {
    std::vector<int> codes(36, 0);
    codes[0] = codes[35] = 300;
    const Bytes full = MakePuzzle({6, 6, codes});
    struct Case {
        size_t length;
        int width, height;
        int lastColour;
        int lastCode;
    };
    // The full file is 44 + 36 + 72 = 152 bytes. A length of 3 keeps the width and the low byte of
    // the height, and since sizes are stored low byte first, the height still reads as 6. A length
    // of 1 leaves height 0.
    const Case cases[] = {
        {full.size(), 6, 6, 35 % 7, 300},
        {full.size() - 1, 6, 6, 35 % 7, 0},  // the last code loses its high byte
        {44 + 36, 6, 6, 35 % 7, 0},
        {44 + 10, 6, 6, 0, 0},
        {3, 6, 6, 0, 0},
        {1, 6, 0, 0, 0},  // half of W: its low byte stays
    };
    for (const Case& c : cases) {
        Bytes cut(full.begin(), full.begin() + static_cast<long>(c.length));
        _PUZZLEDATA rec = {};
        ASSERT_TRUE(ParsePuzzle(cut, &rec)) << c.length;
        EXPECT_EQ(rec.width, c.width) << c.length;
        ASSERT_EQ(rec.height, c.height) << c.length;
        if (rec.height == 6) {
            EXPECT_EQ(rec.colors[35], c.lastColour) << c.length;
            // Rounds down to whole hundreds because a cut code keeps its low byte: 300 is 0x012C,
            // and without the high byte 0x2C = 44 remains, which rounds to 0.
            EXPECT_EQ(rec.codes[35] / 100 * 100, c.lastCode) << c.length;
        } else {
            // A board without cells gets no colour array, so indexing it as above would go through
            // a null pointer.
            EXPECT_EQ(rec.colors, nullptr);
        }
        CPuzzleDataCtrl().FreePuzzleData(&rec);
    }
}

TEST_F(DataTest, MapCountsItsSubStagesWhateverTheFileStores) {
    // 4 x 4 grid holding 1..12, zeros and negatives; picture 8 x 8 in blocks of 2.
    const std::vector<int> grid = {1, 2, 3, 0, 4, 5, -1, 6, 7, 0, 8, 9, -7, 10, 11, 12};
    // The file claims 99 sub-stages. The loader must count the positive grid entries instead: 16
    // cells less two zeros and two negatives makes 12.
    const Bytes bytes = MakeMap({2, 99, 4, 4, grid, 8, 8});
    ASSERT_TRUE(WriteBytes(dir + "data/hard/3.wrd", bytes));
    _MAPDATA rec = {};
    CPuzzleDataCtrl ctrl;
    ASSERT_TRUE(ctrl.LoadMapData(&rec, "data/hard/3.wrd"));
    EXPECT_EQ(rec.stageCount, 12);
    EXPECT_EQ(rec.blockSize, 2);
    EXPECT_STREQ(rec.title, "a picture");
    EXPECT_EQ(rec.gridWidth, 4);
    EXPECT_EQ(rec.gridHeight, 4);
    // Zeros and negatives are left out of the count but stay in the grid with their sign.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(rec.grid[i], grid[i]);
    EXPECT_EQ(rec.pictureWidth, 8);
    EXPECT_EQ(rec.pictureHeight, 8);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(rec.picture[i], i);
    ctrl.FreeMapData(&rec);
    EXPECT_TRUE(IsAllZero(rec));
}

TEST(PuzzleData, MapSizesOutOfRangeAreRejected) {
    std::vector<int> full(100, 0), many(100, 0), wide(44, 0);
    // Numbers 1 to 44 and then zeros: the largest number and the largest count that still load.
    for (int i = 0; i < 44; ++i) full[static_cast<size_t>(i)] = 1 + i;
    for (int i = 0; i < 44; ++i) wide[static_cast<size_t>(i)] = 1 + i;
    std::vector<int> tall = full;
    // 11 x 10 cells for the 1100 x 1000 picture, so that its grid is complete and its 1,100,000
    // pixels are the reason for refusal.
    tall.resize(110, 0);
    // 45 cells in use, but the last wraps round to 1, so no number exceeds 44 and only the count
    // is too high.
    for (int i = 0; i < 45; ++i) many[static_cast<size_t>(i)] = 1 + i % 44;
    struct Case {
        const char* what;
        MapSpec spec;
        bool loads;
    };
    // The picture is measured in whole blocks against the grid. With blocks of 2, a width of 6
    // gives 3 blocks and does not fit a grid 2 wide; with blocks of 3, 7 x 8 gives 2 x 2 whole
    // blocks and loads despite the remainder.
    const Case cases[] = {
        {"100 x 100 picture, 44 sub-stages", {10, 0, 10, 10, full, 100, 100}, true},
        {"132 x 48 picture: 44 blocks of 12 in an 11 x 4 grid", {12, 0, 11, 4, wide, 132, 48}, true},
        {"1000 x 1000 picture of 10 x 10 blocks of 100", {100, 0, 10, 10, full, 1000, 1000}, true},
        {"a picture over a million pixels", {100, 0, 11, 10, tall, 1100, 1000}, false},
        {"block size 101", {101, 0, 1, 1, {1}, 101, 101}, false},
        {"sub-stage 44", {1, 0, 1, 1, {44}, 1, 1}, true},
        {"sub-stage 45", {1, 0, 1, 1, {45}, 1, 1}, false},
        {"45 sub-stages", {10, 0, 10, 10, many, 100, 100}, false},
        {"negative grid width", {1, 0, -1, 1, {}, 0, 0}, false},
        {"negative grid height", {1, 0, 1, -3, {}, 0, 0}, false},
        {"grid 32767 wide", {1, 0, 32767, 32767, {}, 0, 0}, false},
        {"negative picture width", {1, 0, 1, 1, {1}, -1, 1}, false},
        {"negative picture height", {1, 0, 1, 1, {1}, 1, -1}, false},
        {"picture 101 wide", {1, 0, 1, 1, {1}, 101, 1}, false},
        {"picture 101 high", {1, 0, 1, 1, {1}, 1, 101}, false},
        {"negative block size", {-2, 0, 2, 2, {1, 2, 3, 4}, 4, 4}, false},
        {"block size 0 with a picture", {0, 0, 2, 2, {1, 2, 3, 4}, 4, 4}, false},
        {"picture wider than the grid", {2, 0, 2, 2, {1, 2, 3, 4}, 6, 4}, false},
        {"picture higher than the grid", {2, 0, 2, 2, {1, 2, 3, 4}, 4, 6}, false},
        {"uneven edge inside the grid", {3, 0, 2, 2, {1, 2, 3, 4}, 7, 8}, true},
    };
    for (const Case& c : cases) {
        _MAPDATA rec;
        std::memset(&rec, 0xAB, sizeof rec);
        const bool loaded = ParseMap(MakeMap(c.spec), &rec);
        EXPECT_EQ(loaded, c.loads) << c.what;
        // A rejected map must come back fully cleared, whatever had been read before the bad value
        // turned up.
        EXPECT_TRUE(loaded || IsAllZero(rec)) << c.what;
        CPuzzleDataCtrl().FreeMapData(&rec);
    }
}

TEST(PuzzleData, ShortMapStillLoads) {
    const Bytes full = MakeMap({2, 0, 2, 2, {1, 2, 3, 4}, 4, 4});
    struct Case {
        size_t length;
        int stageCount;
        int pictureWidth;
    };
    // The full file is 52 + 8 + 4 + 16 = 80 bytes. Cut at 52 + 3, the first grid entry is whole
    // and the second keeps its low byte, so they read 1 and 2; the other two read 0 and the count
    // is 2.
    const Case cases[] = {
        {full.size() - 1, 4, 4},  // last pixel reads 0
        {52 + 8, 4, 0},           // cut after the grid: no picture
        {52 + 3, 2, 0},           // cut inside the grid
        {10, 0, 0},               // only part of the title
    };
    for (const Case& c : cases) {
        Bytes cut(full.begin(), full.begin() + static_cast<long>(c.length));
        _MAPDATA rec = {};
        ASSERT_TRUE(ParseMap(cut, &rec)) << c.length;
        EXPECT_EQ(rec.stageCount, c.stageCount) << c.length;
        EXPECT_EQ(rec.pictureWidth, c.pictureWidth) << c.length;
        if (c.pictureWidth == 4) {
            // The pixel written here was 15, so a 0 shows that the missing byte was filled in.
            EXPECT_EQ(rec.picture[15], 0);
        }
        CPuzzleDataCtrl().FreeMapData(&rec);
    }
}

TEST_F(DataTest, PaletteLoadsAndKeyColourIsFound) {
    Bytes palette(768);
    // Entry n gets the bytes n, n, n, which keeps the entries distinct before entry 2 is
    // overwritten.
    for (int i = 0; i < 768; ++i) palette[static_cast<size_t>(i)] = static_cast<unsigned char>(i / 3);
    // Bytes 6 to 8 are entry 2, now FE 00 FF, the colour that IsKeyColor looks for.
    palette[6] = 0xFE;
    palette[7] = 0x00;
    palette[8] = 0xFF;
    ASSERT_TRUE(WriteBytes(dir + "data/color.inf", palette));
    ASSERT_TRUE(LoadPalette());
    EXPECT_EQ(0, std::memcmp(g_Palette, palette.data(), 768));
    EXPECT_TRUE(IsKeyColor(2));
    EXPECT_FALSE(IsKeyColor(1));
    // The palette has 256 entries, so 256 and -1 are just outside and must give false.
    EXPECT_FALSE(IsKeyColor(256));
    EXPECT_FALSE(IsKeyColor(-1));

    // With the file gone, a second load must fail and also wipe the palette loaded earlier; entry
    // 2 then no longer holds the key colour.
    RemoveTree(dir + "data");
    EXPECT_FALSE(LoadPalette());
    for (unsigned char c : g_Palette) ASSERT_EQ(c, 0);
    EXPECT_FALSE(IsKeyColor(2));
}

TEST(PuzzleData, NamesAreFormattedWithinTheirBuffer) {
    char buf[DATA_NAME_SIZE];
    // The list number picks the directory: 0 easy, 1 normal, 2 hard, 3 mania.
    ASSERT_TRUE(FormatPuzzleName(buf, sizeof buf, 0, 12, 3));
    EXPECT_STREQ(buf, "data/easy/12_3.plz");
    ASSERT_TRUE(FormatMapName(buf, sizeof buf, 3, 64));
    EXPECT_STREQ(buf, "data/mania/64.wrd");
    ASSERT_TRUE(FormatPreviewName(buf, sizeof buf, 1, 7));
    EXPECT_STREQ(buf, "preview/normal/7");
    // The smallest int has the longest decimal form, so it tests the buffer size. It is written as
    // a subtraction because 2147483648 does not fit in an int.
    ASSERT_TRUE(FormatMapName(buf, sizeof buf, 2, -2147483647 - 1));
    EXPECT_STREQ(buf, "data/hard/-2147483648.wrd");

    EXPECT_FALSE(FormatMapName(buf, sizeof buf, -1, 1));
    // A failed call empties the buffer, so the name from the call before cannot be used by
    // mistake.
    EXPECT_STREQ(buf, "");
    EXPECT_FALSE(FormatPuzzleName(buf, sizeof buf, 4, 1, 1));

    // Too short for data/normal/1_1.plz, which has 19 characters. The result must be an empty
    // string and not a cut-off path; the x filler shows that the call wrote the terminator itself.
    char small[12];
    std::memset(small, 'x', sizeof small);
    EXPECT_FALSE(FormatPuzzleName(small, sizeof small, 1, 1, 1));
    EXPECT_STREQ(small, "");
}

}  // namespace
