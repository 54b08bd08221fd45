#include "platform/CloudRecord.h"

#include <cstdio>

#include "data/AchieveTable.h"
#include "data/FileManager.h"
#include "data/Progress.h"
#include "util/Util.h"

namespace {

const char g_UpLoadFileName[5][50] = {"none", "data", "uploadInfo", "end_download", "uploadInfo"};

// Appends "%d;" while it fits; the length never runs past the buffer.
void Append(char* buf, size_t size, int* len, int value) {
    if (*len < 0 || static_cast<size_t>(*len) >= size) return;
    const int n = std::snprintf(buf + *len, size - static_cast<size_t>(*len), "%d;", value);
    if (n > 0 && static_cast<size_t>(*len + n) < size) *len += n;
}

void AppendBytes(char* buf, size_t size, int* len, const unsigned char* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) Append(buf, size, len, bytes[i]);
}

}  // namespace

const char* CloudSlotName(int slot) { return slot >= 0 && slot < 5 ? g_UpLoadFileName[slot] : g_UpLoadFileName[0]; }

int BuildSaveDateRecord(char* buf, size_t size) {
    int len = 0;
    g_Util->GetDate();
    Append(buf, size, &len, 1);
    Append(buf, size, &len, g_Util->date[0] + 1900);
    Append(buf, size, &len, g_Util->date[1] + 1);
    Append(buf, size, &len, g_Util->date[2]);
    Append(buf, size, &len, g_Util->date[3]);
    Append(buf, size, &len, g_Util->date[4]);
    return len;
}

bool ProgressRecordComplete(const char* text, int len) {
    if (!text || len <= 0) return false;
    int at = 0;
    for (int value = 0; value < PROGRESS_RECORD_VALUES; ++value) {
        bool negative = false;
        if (at < len && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
        const int first = at;
        long long magnitude = 0;
        while (at < len && text[at] >= '0' && text[at] <= '9' && at - first < 12) {
            magnitude = magnitude * 10 + (text[at++] - '0');
        }
        if (at == first || at >= len || text[at] != ';') return false;
        if (magnitude > (negative ? 2147483648LL : 2147483647LL)) return false;
        ++at;
    }
    return true;
}

int BuildProgressRecord(char* buf, size_t size) {
    int len = 0;
    Append(buf, size, &len, g_Hint);
    for (int row = 0; row < 8; ++row) {
        Append(buf, size, &len, g_AchiveField[row][3]);
        Append(buf, size, &len, g_AchiveField[row][4]);
    }
    AppendBytes(buf, size, &len, &g_EasyClear[0][0], sizeof g_EasyClear);
    AppendBytes(buf, size, &len, &g_NormalClear[0][0], sizeof g_NormalClear);
    AppendBytes(buf, size, &len, &g_HardClear[0][0], sizeof g_HardClear);
    AppendBytes(buf, size, &len, &g_ManiaClear[0][0], sizeof g_ManiaClear);
    for (int i = 0; i < 10; ++i) Append(buf, size, &len, g_InstallGame[i]);
    return len;
}
