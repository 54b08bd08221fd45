// The eight star-total achievements. Kind, key, goal and mode are rebuilt at
// start-up; progress and state are restored from the save file over them.
#pragma once

constexpr int ACHIEVE_ROWS = 8;
enum { ACHIEVE_KIND = 0, ACHIEVE_KEY, ACHIEVE_GOAL, ACHIEVE_PROGRESS, ACHIEVE_STATE, ACHIEVE_MODE, ACHIEVE_COLUMNS };

// The kind and key the play screen reports its star total with.
constexpr int ACHIEVE_KIND_TOTAL_STARS = 5;
constexpr int ACHIEVE_KEY_STARS = 1;

// Columns: kind, key, goal, progress, state, mode.
extern int g_AchiveField[8][6];

// Clears all rows, then writes kind 5 (total stars), key 1 and each row's goal.
void BuildAchieveTable();
