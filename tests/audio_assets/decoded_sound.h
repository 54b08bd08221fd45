#pragma once
// A sound file decoded whole, one sample vector per channel.
#include <cstddef>
#include <string>
#include <vector>

struct DecodedSound {
    bool ok = false;
    long rate = 0;
    std::vector<std::vector<float>> channels;

    size_t Frames() const { return channels.empty() ? 0 : channels[0].size(); }
    double Seconds() const { return rate > 0 ? double(Frames()) / double(rate) : 0.0; }
};

// Decodes an Ogg Vorbis file; ok is false when it cannot be opened or read to its end.
DecodedSound DecodeOgg(const std::string& path);
