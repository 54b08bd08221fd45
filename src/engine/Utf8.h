// UTF-8 decoding for labels, and UTF-16 to UTF-8 for texts from a Java host
// (whose own "UTF" form writes characters outside the BMP as two 3-byte
// halves): malformed input becomes U+FFFD, never a crash.
#pragma once

#include <string>
#include <vector>

namespace engine {

std::vector<unsigned> DecodeUtf8(const std::string& bytes);
std::string Utf16ToUtf8(const unsigned short* units, size_t count);

}  // namespace engine
