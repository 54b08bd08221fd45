// A small deterministic random generator (SplitMix64): the same seed gives
// the same numbers on every machine and compiler.
#pragma once

#include <cstdint>

namespace content {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, n) for n >= 1 (the tiny modulo bias does not matter here).
    int Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }

    // True with probability percent / 100.
    bool Chance(int percent) { return Below(100) < percent; }

private:
    uint64_t state_;
};

// Mixes several numbers into one seed.
inline uint64_t MixSeed(uint64_t a, uint64_t b, uint64_t c = 0, uint64_t d = 0) {
    Rng r(a * 0x100000001B3ull ^ (b + 0x9E37ull) * 0xC2B2AE3D27D4EB4Full ^ (c + 7) * 0x165667B19E3779F9ull ^
          (d + 13) * 0x27D4EB2F165667C5ull);
    return r.Next();
}

}  // namespace content
