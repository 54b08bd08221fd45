// The player's progress and settings: plain globals that every screen reads
// and writes directly, plus the few sums the screens and achievements need.
//
// Record m of a clear array is main stage m: byte 0 is its open flag, byte s
// (1..44) the result code of sub-stage s (0 not played, 2 + stars when cleared).
#pragma once

constexpr int CLEAR_RECORD_SIZE = 45;
constexpr int CLEAR_SUBSTAGES = 44;
constexpr int CLEAR_LISTS = 4;
constexpr int CLEAR_EASY_RECORDS = 73;
constexpr int CLEAR_RECORDS = 66;  // the normal, hard and mania lists

extern unsigned char g_EasyClear[CLEAR_EASY_RECORDS][CLEAR_RECORD_SIZE];
extern unsigned char g_NormalClear[CLEAR_RECORDS][CLEAR_RECORD_SIZE];
extern unsigned char g_HardClear[CLEAR_RECORDS][CLEAR_RECORD_SIZE];
extern unsigned char g_ManiaClear[CLEAR_RECORDS][CLEAR_RECORD_SIZE];
extern int g_Hint;
extern unsigned char g_GameOption[3];
extern int g_GameType;
extern int g_MainStageSlot;
extern int g_SubStageSlot;
extern int g_DirectIdx;
extern bool g_GetReward;
extern int g_ShowBannerCount;

// The clear array of list 0..3 (easy, normal, hard, mania) as its first byte,
// with its number of 45-byte records; null and 0 for any other list.
unsigned char* GetClearList(int list, int* recordCount);

// The 45-byte record of main stage m of a list, or null when out of range.
unsigned char* GetClearRecord(int list, int mainStage);

// The result code of sub-stage 1..44 of main stage m of a list; 0 (not played)
// for a record or sub-stage out of range.
int SubStageCode(int list, int mainStage, int subStage);

// Result codes: 0 not played, 2 + stars once cleared.
inline bool CodeCleared(int code) { return code >= 2; }
inline int StarsOfCode(int code) { return code >= 2 ? code - 2 : 0; }
inline int CodeForStars(int stars) { return stars + 2; }

// The stars of every result code of all four arrays.
int GetTotalStars();

// 1 + the sub-stages 1..stageCount played (code not 0), capped at stageCount;
// 1 when the map has no sub-stages.
int GetStageProgress(int list, int mainStage, int stageCount);

// True when every sub-stage 1..stageCount is cleared with a star at least.
bool IsStageComplete(int list, int mainStage, int stageCount);

// Puts every progress global back to its value at program start.
void ResetProgress();
// What a first start holds before the save file is read over it: the
// achievement rows built, the first stage of each list open, no games installed.
void PrepareFirstStart();
