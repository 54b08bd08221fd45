/*
 * Walks the string one lead byte at a time, reading the sequence length from its high bits and
 * folding in the continuation bytes, so the output holds one code point or U+FFFD per step.
 */
#include "engine/Utf8.h"

namespace engine {

std::vector<unsigned> DecodeUtf8(const std::string& bytes) {
    std::vector<unsigned> out;
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits: for extra = 2 the mask is 0x3F >> 2 = 0x0F.
        unsigned cp = extra == 0 ? c : (c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + static_cast<size_t>(k) >= n) {
                ok = false;
                break;
            }
            const unsigned char cc = static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips just the lead byte, so E2 82 41 gives U+FFFD, U+FFFD, 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace engine
