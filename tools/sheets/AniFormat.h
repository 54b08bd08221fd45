// The sheet frame table, "%s.ani": big-endian int16 values. A frame count N,
// then N entries of a flags byte (0x01: a pivot block follows; 0x10: a second
// block follows), srcX, srcY, width, height, centreX, centreY; with the pivot
// block pivotX, pivotY and two reserved values (zeros in our sheets); with the
// second block four reserved values, which the game reads past (our sheets
// have none). An unused index is an entry of zeros.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sheets {

struct AniFrame {
    int srcX = 0, srcY = 0, width = 0, height = 0;
    int centerX = 0, centerY = 0;
    bool hasPivot = false;
    int pivotX = 0, pivotY = 0;  // relative to the centre
    int pivotReserved[2] = {0, 0};
    bool hasSecond = false;
    int second[4] = {0, 0, 0, 0};
};

std::vector<uint8_t> EncodeAni(const std::vector<AniFrame>& frames);
// Reads every entry (both optional blocks); false on a short or negative table.
bool DecodeAni(const uint8_t* data, size_t len, std::vector<AniFrame>* out);
bool ReadFile(const std::string& path, std::vector<uint8_t>* out);
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace sheets
