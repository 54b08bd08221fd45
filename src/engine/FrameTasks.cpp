/*
 * Holds a queue, guarded by one mutex, that carries closures from other threads to the single
 * thread that claimed the frames. Claim has to come first: until then OnFrameThread is false for
 * every thread and RunPending returns without touching the queue, though Post already accepts
 * work.
 */
#include "engine/FrameTasks.h"

#include <cstdio>
#include <set>
#include <string>

namespace engine {

FrameTasks* FrameTasks::Get() {
    static FrameTasks instance;
    return &instance;
}

bool FrameTasks::Claim() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!claimed_) {
        claimed_ = true;
        owner_ = std::this_thread::get_id();
    }
    return owner_ == std::this_thread::get_id();
}

bool FrameTasks::OnFrameThread() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return claimed_ && owner_ == std::this_thread::get_id();
}

bool FrameTasks::Post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (pending_.size() >= kMaxPending) {
        if (!toldFull_) std::fprintf(stderr, "engine: calls from other threads come faster than frames: dropped\n");
        // Nothing resets this, so the notice appears once even when the queue drains and fills up
        // again.
        toldFull_ = true;
        return false;
    }
    pending_.push_back(std::move(task));
    return true;
}

void FrameTasks::RunPending() {
    std::deque<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!claimed_ || owner_ != std::this_thread::get_id()) return;
        // The swap empties the queue in one step; a task posted while these run waits for the next
        // RunPending.
        tasks.swap(pending_);
    }
    // Run outside the lock: a task may itself post (its entry calls another).
    for (std::function<void()>& task : tasks) task();
}

void RefuseOffThread(const char* entry) {
    static std::mutex mutex;
    static std::set<std::string> told;
    std::lock_guard<std::mutex> lock(mutex);
    if (!told.insert(entry).second) return;
    std::fprintf(stderr, "engine: %s called off the frame thread: refused\n", entry);
}

}  // namespace engine
