// Texts crossing the host boundary, cut to the buffers they go into.
#pragma once

#include <cstddef>
#include <cstring>

// Copies at most limit bytes of an outside text (null: empty) into a zeroed
// buffer, which always keeps its terminator; returns the count copied.
inline int CopyBoundedText(char* dst, size_t dstSize, const unsigned char* src, int len, int limit) {
    std::memset(dst, 0, dstSize);
    if (!src || len <= 0 || dstSize == 0) return 0;
    if (len > limit) len = limit;
    if (static_cast<size_t>(len) > dstSize - 1) len = static_cast<int>(dstSize - 1);
    std::memcpy(dst, src, static_cast<size_t>(len));
    return len;
}

// Length of a terminated text, at most limit.
inline int BoundedLength(const char* text, int limit) {
    int n = 0;
    while (text && n < limit && text[n]) ++n;
    return n;
}
