// Star totals, the progress and completion of a main stage, and the defaults.
#include "data_fixture.h"

namespace {

// Nothing is set up in the body: the values checked are those the fixture's ResetWorld leaves.
// Byte 0 of a clear record is the stage's open flag, so stage 1 has it set and stage 2 does not.
TEST_F(DataTest, FreshInstallOpensStageOneWithTenHints) {
    EXPECT_EQ(g_Hint, 10);
    EXPECT_EQ(g_GameType, -1);
    EXPECT_EQ(g_DirectIdx, -1);
    EXPECT_EQ(g_GameOption[0], 1);
    for (int list = 0; list < CLEAR_LISTS; ++list) {
        EXPECT_EQ(GetClearRecord(list, 1)[0], 1);
        EXPECT_EQ(GetClearRecord(list, 2)[0], 0);
    }
    EXPECT_EQ(GetTotalStars(), 0);
}

TEST(Progress, ListsHaveTheirRecordCounts) {
    struct Case {
        int list;
        unsigned char* first;
        int records;
    };
    const Case cases[] = {{0, &g_EasyClear[0][0], 73},
                          {1, &g_NormalClear[0][0], 66},
                          {2, &g_HardClear[0][0], 66},
                          {3, &g_ManiaClear[0][0], 66},
                          {-1, nullptr, 0},
                          {4, nullptr, 0}};
    for (const Case& c : cases) {
        // Starts at -1 so that the 0 expected for lists -1 and 4 must have been written by the
        // call.
        int records = -1;
        EXPECT_EQ(GetClearList(c.list, &records), c.first) << c.list;
        EXPECT_EQ(records, c.records) << c.list;
    }
    // Records are indexed from 0, so 72 is the last of 73 and 73 is already outside.
    EXPECT_EQ(GetClearRecord(0, 72), &g_EasyClear[72][0]);
    EXPECT_EQ(GetClearRecord(0, 73), nullptr);
    EXPECT_EQ(GetClearRecord(1, 65), &g_NormalClear[65][0]);
    EXPECT_EQ(GetClearRecord(1, 66), nullptr);
    EXPECT_EQ(GetClearRecord(2, -1), nullptr);
}

TEST_F(DataTest, TotalStarsCountOnlyResultCodes) {
    struct Set {
        int list, stage, sub;
        unsigned char code;
    };
    struct Case {
        const char* what;
        std::vector<Set> sets;
        int total;
    };
    // Codes 3, 4 and 5 are worth 1, 2 and 3 stars, so the first case gives 2 + 1 = 3. The last
    // case writes the same byte twice, 5 and then 3, and only the final code may count.
    const Case cases[] = {
        {"code 4 and code 3", {{0, 1, 1, 4}, {2, 5, 44, 3}}, 3},
        {"open flags and code 1 count nothing", {{1, 3, 0, 1}, {3, 9, 2, 1}}, 0},
        {"the unlisted last records count", {{0, 72, 1, 5}, {3, 65, 44, 5}}, 6},
        {"three stars then one", {{0, 2, 7, 5}, {0, 2, 7, 3}}, 1},
    };
    for (const Case& c : cases) {
        // Resets the lists so that stars from the previous case do not add up.
        StartUpProgress();
        for (const Set& s : c.sets) GetClearRecord(s.list, s.stage)[s.sub] = s.code;
        EXPECT_EQ(GetTotalStars(), c.total) << c.what;
    }
}

TEST_F(DataTest, StageProgressAndCompletion) {
    struct Case {
        const char* what;
        std::vector<unsigned char> codes;  // sub-stages 1..
        int stageCount;
        int progress;
        bool complete;
    };
    // With a positive count, progress lies between 1 and the smaller of that count and 44.
    // Completion needs a code of 3 or more in each counted sub-stage; a count of 0 leaves nothing
    // to fail, so the stage is complete while progress is still 1.
    const Case cases[] = {
        {"nothing played", {}, 4, 1, false},
        {"two played", {3, 0, 1}, 4, 3, false},
        {"all cleared", {3, 4, 5, 3}, 4, 4, true},
        {"a code of 2 is not complete", {3, 4, 2, 5}, 4, 4, false},
        {"beyond the count is ignored", {3, 3, 0, 0, 5}, 2, 2, true},
        {"no map data", {3}, 0, 1, true},
        {"a count above 44 stays in the record", std::vector<unsigned char>(44, 3), 200, 44, true},
    };
    for (const Case& c : cases) {
        StartUpProgress();
        // Stage 64 is the last but one of this list's 66 records, so a record still follows it in
        // memory.
        unsigned char* rec = GetClearRecord(1, 64);
        for (size_t i = 0; i < c.codes.size(); ++i) rec[1 + i] = c.codes[i];
        GetClearRecord(1, 65)[0] = 9;  // the next record must never be read as a sub-stage
        EXPECT_EQ(GetStageProgress(1, 64, c.stageCount), c.progress) << c.what;
        EXPECT_EQ(IsStageComplete(1, 64, c.stageCount), c.complete) << c.what;
    }
    // Stage 73 is one past the end of list 0 and list 5 does not exist: progress falls back to 1,
    // and completion to false.
    EXPECT_EQ(GetStageProgress(0, 73, 4), 1);
    EXPECT_FALSE(IsStageComplete(5, 1, 4));
}

TEST_F(DataTest, AchieveTableIsRebuiltWithItsGoals) {
    // Spoils a progress, a state and a goal, so the rebuild has to restore the fixed columns as
    // well as clear the counters.
    g_AchiveField[3][ACHIEVE_PROGRESS] = 77;
    g_AchiveField[3][ACHIEVE_STATE] = 2;
    g_AchiveField[5][ACHIEVE_GOAL] = 1;
    BuildAchieveTable();
    const int goals[ACHIEVE_ROWS] = {10, 50, 100, 500, 1000, 1500, 3000, 5000};
    for (int row = 0; row < ACHIEVE_ROWS; ++row) {
        const int expected[ACHIEVE_COLUMNS] = {5, 1, goals[row], 0, 0, 0};
        for (int col = 0; col < ACHIEVE_COLUMNS; ++col) EXPECT_EQ(g_AchiveField[row][col], expected[col]) << row;
    }
}

}  // namespace
