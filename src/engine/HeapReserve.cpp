#include "engine/HeapReserve.h"

#include <cstdlib>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void KeepFreedMemory() {
#if defined(__GLIBC__)
    // The largest picture (2048 x 2048 RGBA) is 16 MiB.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

void TouchHeapReserve(std::size_t bytes) {
#if defined(__GLIBC__)
    // Blocks well below the mmap threshold, so they come from the heap and
    // merge into one free area when released.
    const std::size_t block = 64 << 10;
    std::vector<void*> blocks;
    blocks.reserve(bytes / block);
    for (std::size_t done = 0; done < bytes; done += block) {
        void* p = std::malloc(block);
        if (!p) break;
        // One write a page pages it in; volatile, so the compiler can neither
        // drop the writes nor turn them into a calloc that skips fresh memory.
        volatile unsigned char* bytes = static_cast<unsigned char*>(p);
        for (std::size_t at = 0; at < block; at += 4096) bytes[at] = 1;
        blocks.push_back(p);
    }
    for (void* p : blocks) std::free(p);
#else
    (void)bytes;
#endif
}

}  // namespace engine
