// The frame loop's heap stays paged in: memory freed once is taken again
// without page faults.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/HeapReserve.h"

namespace {

long ThreadFaults() {
    rusage usage;
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// Allocates, touches and frees `bytes` in blocks the size the GL driver uses.
void TouchAndFree(std::size_t bytes) {
    std::vector<void*> blocks;
    for (std::size_t done = 0; done < bytes; done += 48 << 10) {
        void* p = std::malloc(48 << 10);
        ASSERT_NE(p, nullptr);
        std::memset(p, 1, 48 << 10);
        blocks.push_back(p);
    }
    for (void* p : blocks) std::free(p);
}

// The sanitizer's allocator is not glibc's: nothing to keep there.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define LOOMTRAIL_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(LOOMTRAIL_OWN_ALLOCATOR) || !defined(__GLIBC__)
TEST(HeapReserve, DISABLED_ReserveIsTakenWithoutPageFaults) {}
#else
TEST(HeapReserve, ReserveIsTakenWithoutPageFaults) {
    engine::KeepFreedMemory();
    engine::TouchHeapReserve(16 << 20);
    // 8 MiB is 2,048 fresh pages; from the reserve it costs next to none.
    const long before = ThreadFaults();
    TouchAndFree(8 << 20);
    EXPECT_LT(ThreadFaults() - before, 64);
    // Freed again, it is still there for the next frame.
    const long again = ThreadFaults();
    TouchAndFree(8 << 20);
    EXPECT_LT(ThreadFaults() - again, 64);
}
#endif

}  // namespace
