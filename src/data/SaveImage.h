// The byte image of the save file, built from and applied to the progress
// globals field by field, little-endian on every host:
//   0 hint, 4 achievement progress and state per row, 68 options,
//   71 easy, 3356 normal, 6326 hard, 9296 mania records, 12266 install flags.
#pragma once

#include <cstddef>

constexpr int SAVE_FILE_SIZE = 12306;

void BuildSaveImage(unsigned char* out);

// A short image fills each field with the bytes it holds for that field's
// range; everything past its end keeps its value. Extra bytes are ignored.
void ApplySaveImage(const unsigned char* data, size_t len);
