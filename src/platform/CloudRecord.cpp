/*
 * Turns game progress into the text of a cloud record and back. One VisitProgressFields walk
 * drives both RecordWriter and RecordReader, so values are read in the order they were written;
 * nothing in the text names a field. ProgressRecordComplete must accept a text before
 * ApplyProgressRecord uses its values, because the reader does not check how many there are.
 */
#include "platform/CloudRecord.h"

#include <cstdio>

#include "data/ProgressFields.h"
#include "util/ListData.h"
#include "util/Util.h"

namespace {

// Indexed by command slot. Saves are stored and looked up under these names, so a changed name no
// longer finds an earlier save.
const char g_UpLoadFileName[5][50] = {"none", "data", "uploadInfo", "end_download", "uploadInfo"};

// Appends "%d;" while it fits; the length never runs past the buffer.
void Append(char* buf, size_t size, int* len, int value) {
    if (*len < 0 || static_cast<size_t>(*len) >= size) return;
    const int n = std::snprintf(buf + *len, size - static_cast<size_t>(*len), "%d;", value);
    // The strict comparison leaves room for the terminator. With size 8 and length 5, the value
    // 123 needs 4 characters, so the length stays 5 and the cut text is not counted.
    if (n > 0 && static_cast<size_t>(*len + n) < size) *len += n;
}

// The progress fields as "%d;" values, a byte a value.
class RecordWriter {
public:
    RecordWriter(char* buf, size_t size) : buf_(buf), size_(size) {}
    void Int(const int* v) { Append(buf_, size_, &len_, *v); }
    void Bytes(const unsigned char* bytes, size_t n) {
        for (size_t i = 0; i < n; ++i) Append(buf_, size_, &len_, bytes[i]);
    }
    int Length() const { return len_; }

private:
    char* buf_;
    size_t size_;
    int len_ = 0;
};

// Parsed values back into the fields; a byte keeps the low 8 bits of its value.
class RecordReader {
public:
    RecordReader(const _LISTDATA* list, int* pos) : list_(list), pos_(pos) {}
    void Int(int* v) { *v = GetParseValue(list_, (*pos_)++); }
    void Bytes(unsigned char* bytes, size_t n) {
        // A parsed 300 is stored as 44 and -1 as 255.
        for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<unsigned char>(GetParseValue(list_, (*pos_)++));
    }

private:
    const _LISTDATA* list_;
    int* pos_;
};

}  // namespace

const char* CloudSlotName(int slot) { return slot >= 0 && slot < 5 ? g_UpLoadFileName[slot] : g_UpLoadFileName[0]; }

int BuildSaveDateRecord(char* buf, size_t size) {
    int len = 0;
    g_Util->GetDate();
    Append(buf, size, &len, 1);
    // The year is held as an offset from 1900 and the month counts from 0, so 124 and 0 are
    // written as 2024 and 1.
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
        // Stopping at 12 digits keeps magnitude far inside long long; a thirteenth digit then
        // fails the test for ";".
        while (at < len && text[at] >= '0' && text[at] <= '9' && at - first < 12) {
            magnitude = magnitude * 10 + (text[at++] - '0');
        }
        if (at == first || at >= len || text[at] != ';') return false;
        // The negative side reaches one further: -2147483648 passes, 2147483648 does not.
        if (magnitude > (negative ? 2147483648LL : 2147483647LL)) return false;
        ++at;
    }
    return true;
}

int BuildProgressRecord(char* buf, size_t size) {
    RecordWriter w(buf, size);
    VisitProgressFields(w, PROGRESS_CLOUD_RECORD);
    return w.Length();
}

void ApplyProgressRecord(const _LISTDATA* list, int* pos) {
    RecordReader r(list, pos);
    VisitProgressFields(r, PROGRESS_CLOUD_RECORD);
}
