// The two cloud records: "%d;" per value, built into a caller's buffer.
#pragma once

#include <cstddef>

// Cloud file name of a command's slot ("none" for an unknown one).
const char* CloudSlotName(int slot);
// "1;year;month;day;hour;minute;" of now; returns the length written.
int BuildSaveDateRecord(char* buf, size_t size);
// Hints, achievement progress and states, the four clear arrays, the install
// entries; returns the length written (the buffer holds the longest record).
int BuildProgressRecord(char* buf, size_t size);

// Values in a progress record.
constexpr int PROGRESS_RECORD_VALUES = 12222;
// True when the first len bytes of text begin with that many values, each a
// decimal integer of the int range followed by ";". A record short of that
// would wipe progress it does not carry; what follows the last value is ignored.
bool ProgressRecordComplete(const char* text, int len);
