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
