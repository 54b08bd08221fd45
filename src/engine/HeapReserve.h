// Keeps the frame loop's heap paged in. The first touch of a page costs the
// main thread a page fault (several microseconds each on a virtual machine),
// and the GL driver takes its per-frame buffers and new textures' storage from
// the heap: so freed heap memory is kept instead of given back to the system,
// and a reserve is touched once while start-up loading is under way anyway.
#pragma once

#include <cstddef>

namespace engine {

// Before loading: freed memory stays with the process; large blocks come from
// the heap too, so that freed ones are used again.
void KeepFreedMemory();

// On the main thread (its heap is the one its frames allocate from): pages in
// `bytes` of heap and frees them again, kept for later frames.
void TouchHeapReserve(std::size_t bytes);

}  // namespace engine
