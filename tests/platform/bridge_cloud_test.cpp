// Cloud records, loads and saves, achievements, player info and ranks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "bridge_fixture.h"
#include "data/AchieveTable.h"
#include "data/FileManager.h"
#include "data/Progress.h"
#include "data/SaveImage.h"
#include "platform/CloudRecord.h"
#include "platform/JniCtrl.h"
#include "platform/NativeEntry.h"

namespace {

// Points into the string without copying, so the string must outlive the call that uses it. A
// temporary built from a literal lasts until the end of the full expression, which is long enough
// for a direct argument.
const unsigned char* Bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }
int Len(const std::string& s) { return static_cast<int>(s.size()); }

// A whole progress record: the hints, every other value 0.
std::string HintRecord(int hint) {
    std::string record = std::to_string(hint) + ";";
    // Starts at 1 because the hint is value 0; the total is then PROGRESS_RECORD_VALUES.
    for (int i = 1; i < PROGRESS_RECORD_VALUES; ++i) record += "0;";
    return record;
}

// A copy of the globals that a progress record restores, taken before an action and compared after
// it. The rows are held with all six columns, so damage to the fixed columns of the achievement
// table shows as well as lost progress.
struct Snapshot {
    int hint;
    int rows[8][6];
    unsigned char easy[sizeof g_EasyClear], normal[sizeof g_NormalClear], hard[sizeof g_HardClear],
        mania[sizeof g_ManiaClear];
    int install[10];

    static Snapshot Take() {
        Snapshot s;
        s.hint = g_Hint;
        std::memcpy(s.rows, g_AchiveField, sizeof s.rows);
        std::memcpy(s.easy, g_EasyClear, sizeof s.easy);
        std::memcpy(s.normal, g_NormalClear, sizeof s.normal);
        std::memcpy(s.hard, g_HardClear, sizeof s.hard);
        std::memcpy(s.mania, g_ManiaClear, sizeof s.mania);
        std::memcpy(s.install, g_InstallGame, sizeof s.install);
        return s;
    }
    bool operator==(const Snapshot& o) const {
        // Compared field by field, because a memcmp over the whole struct would include any
        // padding bytes, whose contents are not defined.
        return hint == o.hint && !std::memcmp(rows, o.rows, sizeof rows) && !std::memcmp(easy, o.easy, sizeof easy) &&
               !std::memcmp(normal, o.normal, sizeof normal) && !std::memcmp(hard, o.hard, sizeof hard) &&
               !std::memcmp(mania, o.mania, sizeof mania) && !std::memcmp(install, o.install, sizeof install);
    }
};

// A progress with something in every field the record carries.
void FillProgress() {
    g_Hint = 37;
    for (int row = 0; row < 8; ++row) {
        // Row 0 gives -3 and row 7 gives 6997, so both signs and several lengths pass through the
        // text form.
        g_AchiveField[row][ACHIEVE_PROGRESS] = row * 1000 - 3;
        g_AchiveField[row][ACHIEVE_STATE] = row % 5;
    }
    unsigned char* lists[] = {&g_EasyClear[0][0], &g_NormalClear[0][0], &g_HardClear[0][0], &g_ManiaClear[0][0]};
    const size_t sizes[] = {sizeof g_EasyClear, sizeof g_NormalClear, sizeof g_HardClear, sizeof g_ManiaClear};
    // Adding l shifts the pattern from list to list, so lists swapped by a load would differ. The
    // remainder keeps each byte to one digit, which the size check in the round-trip test relies
    // on.
    for (int l = 0; l < 4; ++l)
        for (size_t i = 0; i < sizes[l]; ++i) lists[l][i] = static_cast<unsigned char>((i * 7 + l) % 10);
    // Odd places hold small negative numbers and even ones large positive numbers: place 3 is -3
    // and place 4 is 400000.
    for (int i = 0; i < 10; ++i) g_InstallGame[i] = i % 2 ? -i : i * 100000;
}

// Adds a complete cloud save to the bridge fixture; loads go through the Load helper of the base
// class.
class CloudTest : public BridgeTest {
protected:
    // Runs a cloud save of both records and returns the progress record.
    std::string SaveBoth() {
        // The save goes out in two steps, the date record first and the progress record only after
        // the host has confirmed the date. The player must be signed in before this is called.
        Native_DialogMess(2, 1);
        Frame();
        // Read now, because lastText keeps one text per method and the progress record will
        // replace this one.
        date_ = host_.lastText["SaveGoogle"];
        Native_SendSaveResult(1);
        Frame();
        const std::string record = host_.lastText["SaveGoogle"];
        // Confirms the second record too, so the command ends and a later load can start.
        Native_SendSaveResult(1);
        return record;
    }
    std::string date_;
};

TEST_F(CloudTest, SaveThenLoadGivesBackEveryGlobal) {
    SignedIn();
    FillProgress();
    const Snapshot before = Snapshot::Take();
    const std::string record = SaveBoth();
    EXPECT_TRUE(std::regex_match(date_, std::regex(R"(1;\d{4};\d{1,2};\d{1,2};\d{1,2};\d{1,2};)"))) << date_;
    // Every clear byte below 10: about 24,500 characters, built whole.
    EXPECT_GT(record.size(), 24400u);
    EXPECT_LT(record.size(), 24700u);
    // One semicolon closes each value: 1 hint, 16 achievement numbers, 12195 clear bytes and 10
    // install flags make 12222.
    EXPECT_EQ(std::count(record.begin(), record.end(), ';'), 12222);
    EXPECT_EQ(record.substr(0, 3), "37;");

    // The progress is wiped before the load, so a match with the snapshot can come only from the
    // record.
    ResetProgress();
    BuildAchieveTable();
    std::memset(g_InstallGame, 0, sizeof g_InstallGame);
    Load(1, record);
    EXPECT_EQ(host_.Seen(), (Calls{"ShowToast(Load Success!)"}));
    EXPECT_TRUE(Snapshot::Take() == before);
    EXPECT_EQ(BridgeProcess::log, (std::vector<std::string>{"SendMess 500 8 0 0"}));
    EXPECT_EQ(g_JniCtrl->loadPos, 12222);
    EXPECT_EQ(g_JniCtrl->cmdCount, 0);
    // The setup deleted the save file, so -1 here means that nothing has written it since.
    EXPECT_EQ(SavedHint(), -1) << "a load does not write the save file";
}

// The record is the save file's fields less the options, read off the
// save file's own offsets: 0 hint, 4 achievement rows, 68 options, 71 the
// clear records, 12266 the install flags.
TEST_F(CloudTest, TheRecordCarriesTheSaveFileFieldsButTheOptions) {
    FillProgress();
    // 99 occurs in no other field that FillProgress sets, so an option slipping into the record
    // would stand out.
    for (unsigned char& b : g_GameOption) b = 99;
    unsigned char image[SAVE_FILE_SIZE];
    BuildSaveImage(image);
    // Reads four bytes, lowest first. The top byte is made unsigned before the shift so that it
    // can't run into the sign bit of an int.
    auto int32 = [&image](int at) {
        return static_cast<int>(image[at] | image[at + 1] << 8 | image[at + 2] << 16 |
                                static_cast<unsigned>(image[at + 3]) << 24);
    };
    // Built in record order: the hint, the 16 ints from 4 to 67, then the clear bytes one value
    // each, then ints to the end of the file. Bytes 68 to 70 are the options and are passed over.
    std::vector<int> expected = {int32(0)};
    for (int at = 4; at < 68; at += 4) expected.push_back(int32(at));
    for (int at = 71; at < 12266; ++at) expected.push_back(image[at]);
    for (int at = 12266; at < SAVE_FILE_SIZE; at += 4) expected.push_back(int32(at));

    // Static, to keep a buffer of this size off the stack.
    static char record[CLOUD_BUF_SIZE];
    const int len = BuildProgressRecord(record, sizeof record);
    std::vector<int> values;
    // Every value is closed by a semicolon, so strchr always finds one before the end, and the
    // step past the last one lands exactly on record + len and ends the loop.
    for (const char* at = record; at < record + len; at = std::strchr(at, ';') + 1) values.push_back(std::atoi(at));
    EXPECT_EQ(values, expected);
}

TEST_F(CloudTest, ALongestRecordIsBuiltAndReceivedWhole) {
    SignedIn();
    FillProgress();
    // The lowest int is the longest in text, 11 characters and a semicolon; it is written as a
    // subtraction because 2147483648 does not fit an int.
    for (int i = 0; i < 10; ++i) g_InstallGame[i] = -2147483647 - 1;
    for (int row = 0; row < 8; ++row) g_AchiveField[row][ACHIEVE_PROGRESS] = -2147483647 - 1;
    g_Hint = -2147483647 - 1;
    std::memset(g_EasyClear, 255, sizeof g_EasyClear);
    std::memset(g_NormalClear, 255, sizeof g_NormalClear);
    std::memset(g_HardClear, 255, sizeof g_HardClear);
    std::memset(g_ManiaClear, 255, sizeof g_ManiaClear);
    for (int row = 0; row < 8; ++row) g_AchiveField[row][ACHIEVE_STATE] = -2147483647 - 1;
    const Snapshot before = Snapshot::Take();
    const std::string record = SaveBoth();
    // 27 ints of 12 characters and 12195 clear bytes of 4, as in "255;", make 49104. The buffer
    // holds that and one byte more, so a new field in the record needs a larger buffer.
    EXPECT_EQ(record.size(), static_cast<size_t>(CLOUD_BUF_SIZE - 1));
    ResetProgress();
    Load(1, record);
    EXPECT_TRUE(Snapshot::Take() == before);
}

TEST_F(CloudTest, AShortOrDamagedRecordFailsTheLoadAndKeepsTheProgress) {
    SignedIn();
    FillProgress();
    const std::string whole = SaveBoth();
    // The search starts before the closing semicolon and so finds the one ahead of the last value:
    // "1;2;3;" would become "1;2;".
    const std::string lastGone = whole.substr(0, whole.rfind(';', whole.size() - 2) + 1);
    struct Case {
        const char* what;
        std::string record;
    };
    // Apart from the first two, each record is the whole one with a single defect, so a refusal
    // can be put down to that defect. The string with a zero byte needs its length given, or it
    // would end at the zero.
    const Case cases[] = {
        {"empty", ""},
        {"one field", "5;"},
        {"one value short", lastGone},
        {"a value with letters", "12abc;" + whole.substr(whole.find(';') + 1)},
        {"a value beyond int", "2147483648;" + whole.substr(whole.find(';') + 1)},
        {"an empty field", ";" + whole.substr(whole.find(';') + 1)},
        {"a zero byte in a field", std::string("3\0;", 3) + whole.substr(whole.find(';') + 1)},
        {"no closing semicolon", whole.substr(0, whole.size() - 1)},
    };
    const Snapshot before = Snapshot::Take();
    for (const Case& c : cases) {
        host_.calls.clear();
        BridgeProcess::log.clear();
        Load(1, c.record);
        EXPECT_EQ(host_.Seen(), (Calls{"ShowToast(Load Fail! Try Again!)"})) << c.what;
        // The bad value may come first or be missing at the very end, and in both cases no global
        // may have changed: a record is applied completely or not at all.
        EXPECT_TRUE(Snapshot::Take() == before) << c.what;
        EXPECT_TRUE(BridgeProcess::log.empty()) << c.what;
        // The failed command must leave the queue and free the cloud, as the next case starts a
        // load of its own.
        EXPECT_EQ(g_JniCtrl->cmdCount, 0) << c.what;
        EXPECT_FALSE(g_JniCtrl->cloudBusy) << c.what;
    }
    // The whole record still loads, and what follows its last value is ignored.
    ResetProgress();
    Load(1, whole + "7;8;");
    EXPECT_TRUE(Snapshot::Take() == before);
    ResetProgress();
    // The lowest int is still a valid value; the case above with 2147483648 is one past the
    // highest.
    Load(1, "-2147483648;" + whole.substr(whole.find(';') + 1));
    EXPECT_EQ(g_Hint, -2147483647 - 1);
}

TEST_F(CloudTest, ClearBytesAreCutTo8Bits) {
    SignedIn();
    std::string record = "1;";
    for (int i = 0; i < 16; ++i) record += "0;";
    // The hint and 16 zeros are the first 17 values, so these four are the first clear bytes.
    // Keeping the low 8 bits turns 300 into 44, -1 into 255 and 256 into 0.
    record += "300;-1;256;12;";
    // Picks up after the 17 + 4 values already written, to bring the record to its full count.
    for (int i = 4 + 17; i < PROGRESS_RECORD_VALUES; ++i) record += "0;";
    Load(1, record);
    EXPECT_EQ(g_EasyClear[0][0], 44);
    EXPECT_EQ(g_EasyClear[0][1], 255);
    EXPECT_EQ(g_EasyClear[0][2], 0);
    EXPECT_EQ(g_EasyClear[0][3], 12);
}

TEST_F(CloudTest, LoadResults) {
    struct Case {
        int result;
        const char* toast;
        bool applied;
    };
    for (const Case& c : {Case{0, "ShowToast(Load Fail! Try Again!)", false}, Case{1, "ShowToast(Load Success!)", true},
                          Case{2, "ShowToast(There are no files stored in the cloud.)", false}}) {
        SCOPED_TRACE(c.result);
        // Called by hand so that each result meets a fresh world with 10 hints and an empty queue.
        // The loop tears down after itself, and the last block sets up again for the framework's
        // own teardown.
        SetUp();
        SignedIn();
        Load(c.result, HintRecord(4));
        EXPECT_EQ(host_.Seen(), (Calls{c.toast}));
        EXPECT_EQ(g_Hint, c.applied ? 4 : 10);
        EXPECT_EQ(BridgeProcess::log.size(), c.applied ? 1u : 0u);
        EXPECT_EQ(g_JniCtrl->cmdCount, 0);
        EXPECT_FALSE(g_JniCtrl->cloudBusy);
        TearDown();
    }
    SetUp();
    SignedIn();
    Load(9, "4;");  // not an answer: the load keeps waiting
    EXPECT_TRUE(host_.Seen().empty());
    // The command is still running, so a proper answer could yet complete it.
    EXPECT_EQ(g_JniCtrl->cmdStatus[0], CMD_RUNNING);
}

TEST_F(CloudTest, CheckAchieve) {
    struct Case {
        int mode, state, kind, key;  // the row: progress 10, goal 50
        int type, amount;            // the call, with key 1
        int progress, newState;
    };
    // A goal counts as reached on equality: 10 + 40 = 50 sets state 1, while 10 + 7 = 17 leaves it
    // 0. In mode 1 the state becomes 1 at 11, far below the goal. Kind and key must both match, or
    // the row stays at 10.
    const Case cases[] = {
        {0, 0, 5, 1, 5, 20, 20, 0},  // type 5 replaces
        {0, 0, 5, 1, 5, 60, 60, 1},  // and reaches the goal
        {0, 0, 3, 1, 3, 7, 7, 0},    // type 3 replaces too
        {0, 0, 2, 1, 2, 7, 17, 0},   // other types add
        {0, 0, 2, 1, 2, 40, 50, 1},  // up to the goal
        {1, 0, 2, 1, 2, 1, 11, 1},   // incremental rows are reached at once
        {1, 3, 2, 1, 2, 1, 11, 1},   // and take part until finished
        {1, 2, 2, 1, 2, 1, 10, 2},   // finished
        {0, 1, 5, 1, 5, 20, 10, 1},  // a one-shot row is done once reached
        {0, 0, 5, 2, 5, 20, 10, 0},  // another key
        {0, 0, 5, 1, 4, 20, 10, 0},  // another kind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << "/" << c.state << "/" << c.kind << "/" << c.type);
        std::memset(g_AchiveField, 0, sizeof g_AchiveField);
        // Row 4 is used with the others zeroed, so the search has to pass rows that don't match.
        int* row = g_AchiveField[4];
        row[ACHIEVE_KIND] = c.kind;
        row[ACHIEVE_KEY] = c.key;
        row[ACHIEVE_GOAL] = 50;
        row[ACHIEVE_PROGRESS] = 10;
        row[ACHIEVE_STATE] = c.state;
        row[ACHIEVE_MODE] = c.mode;
        g_JniCtrl->CheckAchieve(c.type, c.amount, 1);
        EXPECT_EQ(row[ACHIEVE_PROGRESS], c.progress);
        EXPECT_EQ(row[ACHIEVE_STATE], c.newState);
    }
    // A two-player game counts only type 4.
    std::memset(g_AchiveField, 0, sizeof g_AchiveField);
    g_AchiveField[0][ACHIEVE_KIND] = 5;
    g_AchiveField[0][ACHIEVE_KEY] = 1;
    g_AchiveField[1][ACHIEVE_KIND] = 4;
    g_AchiveField[1][ACHIEVE_KEY] = 1;
    // Row 0 matches the first call in both kind and key, so only this flag keeps it at 0.
    g_JniCtrl->multiPlay = true;
    g_JniCtrl->CheckAchieve(5, 9, 1);
    g_JniCtrl->CheckAchieve(4, 9, 1);
    EXPECT_EQ(g_AchiveField[0][ACHIEVE_PROGRESS], 0);
    EXPECT_EQ(g_AchiveField[1][ACHIEVE_PROGRESS], 9);
}

TEST_F(CloudTest, UploadAchieveConfirmsRowsAndSaves) {
    // A code from 0 to 7 names a row and sets state 3; 1000 plus the row sets state 4, so 1003 is
    // row 3.
    Native_UploadAchieve(2);
    Native_UploadAchieve(1003);
    EXPECT_EQ(g_AchiveField[2][ACHIEVE_STATE], 3);
    EXPECT_EQ(g_AchiveField[3][ACHIEVE_STATE], 4);
    EXPECT_EQ(SavedHint(), 10);
    // Deleted so that a save by one of the bad codes would show as a new file. 8, 999 and 1008 lie
    // just outside the two ranges.
    std::remove(SaveFilePath().c_str());
    const Snapshot before = Snapshot::Take();
    for (int code : {-1, 8, 999, 1008, 2000, -2147483647 - 1, 2147483647}) Native_UploadAchieve(code);
    EXPECT_TRUE(Snapshot::Take() == before);
    EXPECT_EQ(SavedHint(), -1) << "codes naming no row save nothing";
}

TEST_F(CloudTest, PlayerInfoIsCutTo99Bytes) {
    const std::string id(300, 'i');
    // The explicit length keeps the zero byte inside the string; the stored name then reads as
    // "We", since C text ends there.
    const std::string nick = std::string("We\0aver", 7);
    // Any nonzero value would do: it lets the reset to 0 be seen.
    g_JniCtrl->connectState = 2;
    Native_SendGooglInfo(Bytes(id), Len(id), Bytes(nick), Len(nick));
    EXPECT_EQ(std::string(g_GoogleId), id.substr(0, 99));
    EXPECT_EQ(std::string(g_GoogleNick), "We");
    EXPECT_EQ(g_JniCtrl->connectState, 0);
    // Null data with a positive length and a negative length both count as empty text, and the old
    // id and name are cleared. The user info is requested this time too.
    Native_SendGooglInfo(nullptr, 5, nullptr, -3);
    EXPECT_EQ(g_GoogleId[0], '\0');
    EXPECT_EQ(g_GoogleNick[0], '\0');
    EXPECT_EQ(host_.Count("LoadUserInfo()"), 2);
}

TEST_F(CloudTest, RankInfo) {
    struct Case {
        const char* text;
        int rank0, rank1;
    };
    // The first field picks the rank, 0 or 1, and the third is its value. The cases run in order
    // with no reset, so each expects what the earlier ones left: 41 stays until "0;x" overwrites
    // it with 0.
    const Case cases[] = {
        {"0;x;41;", 41, 0}, {"1;x;42;", 41, 42},    {"2;x;43;", 41, 42}, {"-1;x;44;", 41, 42},
        {"", 41, 42},       {"1;;-7;junk", 41, -7}, {"0;x", 0, -7},  // one field: field 2 reads as 0
        {"7", 0, -7},                                                // no field at all
    };
    for (const Case& c : cases) {
        Native_SendRankInfo(Bytes(c.text), static_cast<int>(std::strlen(c.text)));
        EXPECT_EQ(g_JniCtrl->rankValue[0], c.rank0) << c.text;
        EXPECT_EQ(g_JniCtrl->rankValue[1], c.rank1) << c.text;
    }
    // A null pointer with a positive length only has to return without being read.
    Native_SendRankInfo(nullptr, 10);
}

}  // namespace
