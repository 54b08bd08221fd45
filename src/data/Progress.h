// The player's progress and settings: plain globals that every screen reads
// and writes directly, plus the few sums the screens and achievements need.
//
// Record m of a clear array is main stage m: byte 0 is its open flag, byte s
// (1..44) the result code of sub-stage s (0 not played, 2 + stars when cleared).
#pragma once

constexpr int CLEAR_RECORD_SIZE = 45;
constexpr int CLEAR_SUBSTAGES = 44;
constexpr int CLEAR_LISTS = 4;

extern unsigned char g_EasyClear[73][45];
extern unsigned char g_NormalClear[66][45];
extern unsigned char g_HardClear[66][45];
extern unsigned char g_ManiaClear[66][45];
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

// Sum of (code - 2) over every byte above 1 of all four arrays.
int GetTotalStars();

// 1 + the sub-stages 1..stageCount played (code not 0), capped at stageCount;
// 1 when the map has no sub-stages.
int GetStageProgress(int list, int mainStage, int stageCount);

// True when every sub-stage 1..stageCount has a code of 3 or more.
bool IsStageComplete(int list, int mainStage, int stageCount);

// Puts every progress global back to its value at program start.
void ResetProgress();
