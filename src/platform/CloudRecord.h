// The two cloud records: "%d;" per value, built into a caller's buffer.
#pragma once

#include <cstddef>

struct _LISTDATA;

// Cloud file name of a command's slot ("none" for an unknown one).
const char* CloudSlotName(int slot);
// "1;year;month;day;hour;minute;" of now; returns the length written.
int BuildSaveDateRecord(char* buf, size_t size);
// The progress fields but the options (data/ProgressFields.h), a value each
// int and each byte; returns the length written (the buffer holds the
// longest record).
int BuildProgressRecord(char* buf, size_t size);
// The same fields from a parsed record, from value *pos on; *pos ends past
// the last value read. The caller has checked the record is complete.
void ApplyProgressRecord(const _LISTDATA* list, int* pos);

// Values in a progress record.
constexpr int PROGRESS_RECORD_VALUES = 12222;
// True when the first len bytes of text begin with that many values, each a
// decimal integer of the int range followed by ";". A record short of that
// would wipe progress it does not carry; what follows the last value is ignored.
bool ProgressRecordComplete(const char* text, int len);
