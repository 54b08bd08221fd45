/*
 * Holds the progress globals and reads them through one checked path: GetClearList picks an array,
 * GetClearRecord a record in it, and the sums and tests take their codes from there. An index out
 * of range ends as null, 0, 1 or false instead of a stray read. PrepareFirstStart has to run after
 * any ResetProgress, which clears the open flags it sets, and before the save is loaded, since it
 * wipes the achievement rows and install flags.
 */
#include "data/Progress.h"

#include <cstring>

#include "data/AchieveTable.h"
#include "data/FileManager.h"

unsigned char g_EasyClear[CLEAR_EASY_RECORDS][CLEAR_RECORD_SIZE];
unsigned char g_NormalClear[CLEAR_RECORDS][CLEAR_RECORD_SIZE];
unsigned char g_HardClear[CLEAR_RECORDS][CLEAR_RECORD_SIZE];
unsigned char g_ManiaClear[CLEAR_RECORDS][CLEAR_RECORD_SIZE];
int g_Hint = 10;
unsigned char g_GameOption[3] = {1, 1, 1};
int g_GameType = -1;
int g_MainStageSlot = 0;
int g_SubStageSlot = 0;
int g_DirectIdx = -1;
bool g_GetReward = false;
int g_ShowBannerCount = 0;

unsigned char* GetClearList(int list, int* recordCount) {
    struct ClearList {
        unsigned char* bytes;
        int count;
    };
    static const ClearList lists[CLEAR_LISTS] = {{&g_EasyClear[0][0], CLEAR_EASY_RECORDS},
                                                 {&g_NormalClear[0][0], CLEAR_RECORDS},
                                                 {&g_HardClear[0][0], CLEAR_RECORDS},
                                                 {&g_ManiaClear[0][0], CLEAR_RECORDS}};
    const bool known = list >= 0 && list < CLEAR_LISTS;
    unsigned char* bytes = known ? lists[list].bytes : nullptr;
    const int count = known ? lists[list].count : 0;
    if (recordCount) *recordCount = count;
    return bytes;
}

unsigned char* GetClearRecord(int list, int mainStage) {
    int count = 0;
    unsigned char* bytes = GetClearList(list, &count);
    if (!bytes || mainStage < 0 || mainStage >= count) return nullptr;
    return bytes + CLEAR_RECORD_SIZE * mainStage;
}

int SubStageCode(int list, int mainStage, int subStage) {
    const unsigned char* rec = GetClearRecord(list, mainStage);
    // Sub-stage 0 is refused because byte 0 of a record is its open flag, not a result.
    return rec && subStage >= 1 && subStage <= CLEAR_SUBSTAGES ? rec[subStage] : 0;
}

int GetTotalStars() {
    int total = 0;
    for (int list = 0; list < CLEAR_LISTS; ++list) {
        int count = 0;
        const unsigned char* bytes = GetClearList(list, &count);
        // The open flags in byte 0 are summed too, but a flag of 1 adds nothing because stars
        // start at code 3.
        for (int i = 0; i < count * CLEAR_RECORD_SIZE; ++i) total += StarsOfCode(bytes[i]);
    }
    return total;
}

namespace {

// Sub-stages that a record can hold: 1..44 whatever the map claims.
int BoundedStageCount(int stageCount) {
    if (stageCount < 0) return 0;
    return stageCount > CLEAR_SUBSTAGES ? CLEAR_SUBSTAGES : stageCount;
}

}  // namespace

int GetStageProgress(int list, int mainStage, int stageCount) {
    const unsigned char* rec = GetClearRecord(list, mainStage);
    const int n = BoundedStageCount(stageCount);
    // The cap applies while counting, so a main stage without map data stays at 1.
    int open = 1;
    // Counts played sub-stages wherever they lie: with 3 stages and codes 2, 0, 5, open goes 1, 2,
    // 3. With all three played it would reach 4 and is held at 3.
    for (int s = 1; rec && s <= n; ++s)
        if (rec[s] != 0 && ++open > n) open = n;
    return open;
}

// Code 2, cleared without a star, still counts as incomplete. A count of 0 leaves nothing to test,
// so any record in range passes.
bool IsStageComplete(int list, int mainStage, int stageCount) {
    const unsigned char* rec = GetClearRecord(list, mainStage);
    if (!rec) return false;
    const int n = BoundedStageCount(stageCount);
    for (int s = 1; s <= n; ++s)
        if (StarsOfCode(rec[s]) < 1) return false;
    return true;
}

// These values repeat the initialisers above and must change with them. The achievement rows and
// install flags are left alone.
void ResetProgress() {
    std::memset(g_EasyClear, 0, sizeof g_EasyClear);
    std::memset(g_NormalClear, 0, sizeof g_NormalClear);
    std::memset(g_HardClear, 0, sizeof g_HardClear);
    std::memset(g_ManiaClear, 0, sizeof g_ManiaClear);
    g_Hint = 10;
    std::memset(g_GameOption, 1, sizeof g_GameOption);
    g_GameType = -1;
    g_MainStageSlot = 0;
    g_SubStageSlot = 0;
    g_DirectIdx = -1;
    g_GetReward = false;
    g_ShowBannerCount = 0;
}

void PrepareFirstStart() {
    BuildAchieveTable();
    // Each list has a record 1, so the pointer is not null here.
    for (int list = 0; list < CLEAR_LISTS; ++list) GetClearRecord(list, 1)[0] = 1;
    std::memset(g_InstallGame, 0, sizeof g_InstallGame);
}
