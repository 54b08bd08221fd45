// Work handed to the frame thread. Everything in the game runs on one thread,
// the one that drives the frames; a host may still call an entry point from
// another. Such a call is queued here and runs on the frame thread at the
// start of its next frame, in the order the calls came.
//
//   if (!FrameTasks::Get()->OnFrameThread()) { FrameTasks::Get()->Post([=] { ... }); return; }
//
// The embedded host (EmbeddedHost.h) claims the frame thread when it starts
// and runs the queue before each frame.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class FrameTasks {
public:
    static FrameTasks* Get();

    // The calling thread becomes the frame thread unless another already is;
    // true when the caller is the frame thread.
    bool Claim();
    bool OnFrameThread() const;
    // Queues task for the next frame. A full queue drops it (false) and says
    // so once: only a host that floods the game from other threads sees that.
    bool Post(std::function<void()> task);
    // On the frame thread: runs every queued task, oldest first.
    void RunPending();

    static constexpr size_t kMaxPending = 4096;

private:
    mutable std::mutex mutex_;
    bool claimed_ = false;
    std::thread::id owner_;
    std::deque<std::function<void()>> pending_;
    bool toldFull_ = false;
};

// One line on stderr the first time a kind of call is refused because it
// came from a thread other than the frame thread.
void RefuseOffThread(const char* entry);

}  // namespace engine
