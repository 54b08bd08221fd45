// The save file: its byte layout, save then load, short and long files, and
// the trace event of a write.
#include <cstring>
#include <fstream>
#include <string>

#include "data/SaveImage.h"
#include "data_fixture.h"
#include "engine/Trace.h"

namespace {

// Rebuilds a four-byte integer from its lowest byte up, so the checks do not depend on the byte
// order of the machine. The caller must keep at + 3 inside b.
int IntAt(const Bytes& b, size_t at) {
    uint32_t u = 0;
    // Widening to unsigned before the shift keeps the top byte, moved up by 24 bits, out of an
    // int's sign bit. Bytes FE FF FF FF give 0xFFFFFFFE, which is returned as -2.
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(b[at + static_cast<size_t>(i)]) << (8 * i);
    return static_cast<int>(u);
}

TEST_F(DataTest, SaveWritesTheFieldsInTheirOrderLittleEndian) {
    g_Hint = 0x01020304;
    g_AchiveField[0][ACHIEVE_PROGRESS] = -2;
    g_AchiveField[0][ACHIEVE_STATE] = 3;
    g_AchiveField[7][ACHIEVE_PROGRESS] = 5000;
    g_AchiveField[7][ACHIEVE_STATE] = 4;
    g_GameOption[0] = 0;
    g_GameOption[2] = 7;
    // Markers sit in corner cells of the clear tables, so a wrong table size or order moves one of
    // them. Easy's [72][44] falls at 71 + 72 * 45 + 44 = 3355, right before normal's first byte at
    // 3356.
    g_EasyClear[0][0] = 0xE0;
    g_EasyClear[72][44] = 0xE1;
    g_NormalClear[0][0] = 0xE2;
    g_HardClear[0][0] = 0xE3;
    g_ManiaClear[65][44] = 0xE4;
    g_InstallGame[0] = 0x11223344;
    g_InstallGame[9] = -1;
    ASSERT_TRUE(files.SaveData());

    const Bytes b = ReadBytes(SavePath());
    ASSERT_EQ(b.size(), 12306u);
    EXPECT_EQ(b[0], 0x04);
    EXPECT_EQ(b[3], 0x01);
    EXPECT_EQ(IntAt(b, 4), -2);
    EXPECT_EQ(IntAt(b, 8), 3);
    // An achievement takes eight bytes, progress then state, so entry 7 starts at 4 + 7 * 8 = 60.
    EXPECT_EQ(IntAt(b, 4 + 56), 5000);
    EXPECT_EQ(IntAt(b, 4 + 60), 4);
    // Options take one byte each. The middle one was not set above, so byte 69 shows its start-up
    // value.
    EXPECT_EQ(b[68], 0);
    EXPECT_EQ(b[69], 1);
    EXPECT_EQ(b[70], 7);
    EXPECT_EQ(b[71], 0xE0);
    EXPECT_EQ(b[71 + 45], 1);  // stage 1 of easy is open
    EXPECT_EQ(b[3355], 0xE1);
    EXPECT_EQ(b[3356], 0xE2);
    EXPECT_EQ(b[6326], 0xE3);
    EXPECT_EQ(b[12265], 0xE4);
    EXPECT_EQ(IntAt(b, 12266), 0x11223344);
    EXPECT_EQ(IntAt(b, 12302), -1);
    EXPECT_FALSE(FileExists(dir + "gamedata.tmp"));
}

TEST_F(DataTest, SaveThenLoadGivesBackEveryField) {
    FillProgress(7);
    g_AchiveField[2][ACHIEVE_GOAL] = 12345;  // not stored: the table's goal comes back
    const Bytes saved = CurrentImage();
    ASSERT_TRUE(files.SaveData());

    // Without this reset the globals would still hold the saved values, and a load that did
    // nothing would pass.
    StartUpProgress();
    ASSERT_TRUE(files.LoadData());
    EXPECT_EQ(CurrentImage(), saved);
    EXPECT_EQ(g_AchiveField[2][ACHIEVE_GOAL], 100);
    EXPECT_EQ(g_AchiveField[2][ACHIEVE_KIND], 5);
    EXPECT_EQ(g_AchiveField[2][ACHIEVE_KEY], 1);
}

TEST_F(DataTest, NoFileKeepsTheStartUpValues) {
    const Bytes fresh = CurrentImage();
    EXPECT_FALSE(files.LoadData());
    EXPECT_EQ(CurrentImage(), fresh);
}

// A short file fills each field with the bytes it holds; the rest keeps its
// start-up value. A long file's extra bytes change nothing.
TEST_F(DataTest, ShortAndLongFiles) {
    FillProgress(3);
    const Bytes full = CurrentImage();
    StartUpProgress();
    const Bytes fresh = CurrentImage();
    // The cuts fall on field borders and inside fields. Length 6 splits the first achievement's
    // progress (bytes 4 to 7), 71 ends just before the easy table, 12305 lacks only the top byte
    // of the last integer, and 12307 is one byte too long.
    const size_t lengths[] = {0, 1, 3, 4, 6, 70, 71, 72, 3356, 9000, 12265, 12266, 12301, 12305, 12306, 12307, 20000};
    for (size_t len : lengths) {
        Bytes file(full.begin(), full.begin() + static_cast<long>(len < full.size() ? len : full.size()));
        while (file.size() < len) file.push_back(0xA5);
        ASSERT_TRUE(WriteBytes(SavePath(), file));
        StartUpProgress();
        // Even an empty file counts as loaded, unlike a missing one.
        ASSERT_TRUE(files.LoadData());
        const Bytes got = CurrentImage();
        for (size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(got[i], i < len ? full[i] : fresh[i]) << "length " << len << " byte " << i;
    }
}

TEST_F(DataTest, SaveEmitsItsTraceEvent) {
    const std::string trace = dir + "trace.jsonl";
    ASSERT_TRUE(engine::Trace::Open(trace));
    ASSERT_TRUE(files.SaveData());
    engine::Trace::Close();
    std::ifstream in(trace);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_NE(line.find("\"event\":\"save\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"bytes\":12306"), std::string::npos) << line;
}

}  // namespace
