// UTF-8 decoding for labels: malformed bytes become U+FFFD, never a crash.
#pragma once

#include <string>
#include <vector>

namespace engine {

std::vector<unsigned> DecodeUtf8(const std::string& bytes);

}  // namespace engine
