/*
 * Zeroes the whole table, then writes kind, key and star goal into each row, so a rebuild also
 * clears the columns it does not set; row 2 gets goal 100.
 */
#include "data/AchieveTable.h"

#include <cstring>

int g_AchiveField[8][6];

namespace {

const int kStarGoals[ACHIEVE_ROWS] = {10, 50, 100, 500, 1000, 1500, 3000, 5000};

}  // namespace

void BuildAchieveTable() {
    std::memset(g_AchiveField, 0, sizeof g_AchiveField);
    for (int row = 0; row < ACHIEVE_ROWS; ++row) {
        g_AchiveField[row][ACHIEVE_KIND] = ACHIEVE_KIND_TOTAL_STARS;
        g_AchiveField[row][ACHIEVE_KEY] = ACHIEVE_KEY_STARS;
        g_AchiveField[row][ACHIEVE_GOAL] = kStarGoals[row];
    }
}
