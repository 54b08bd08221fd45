// Calls from other threads wait for the frame thread and run there, in order.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/FrameTasks.h"

namespace {

TEST(FrameTasks, TasksFromOtherThreadsRunOnTheFrameThreadInOrder) {
    engine::FrameTasks* tasks = engine::FrameTasks::Get();
    ASSERT_TRUE(tasks->Claim());
    EXPECT_TRUE(tasks->OnFrameThread());

    // Touched by the tasks only: every task must run on this thread.
    std::vector<int> ran;
    const std::thread::id frame = std::this_thread::get_id();
    bool offThread = false;
    constexpr int kThreads = 4, kEach = 500;
    std::atomic<int> done{0};
    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t) {
        hosts.emplace_back([&, t] {
            EXPECT_FALSE(tasks->OnFrameThread());
            EXPECT_FALSE(tasks->Claim()) << "the frame thread is taken";
            tasks->RunPending();  // not the frame thread: runs nothing
            for (int i = 0; i < kEach; ++i) {
                tasks->Post([&, t, i] {
                    if (std::this_thread::get_id() != frame) offThread = true;
                    ran.push_back(t * kEach + i);
                });
            }
            ++done;
        });
    }
    while (done < kThreads) tasks->RunPending();
    for (std::thread& h : hosts) h.join();
    tasks->RunPending();
    EXPECT_FALSE(offThread);
    ASSERT_EQ(ran.size(), static_cast<size_t>(kThreads * kEach));
    // Each thread's calls keep their order.
    std::vector<int> last(kThreads, -1);
    for (int v : ran) {
        EXPECT_GT(v % kEach, last[static_cast<size_t>(v / kEach)]);
        last[static_cast<size_t>(v / kEach)] = v % kEach;
    }
}

TEST(FrameTasks, AFullQueueDropsWhatComesOver) {
    engine::FrameTasks* tasks = engine::FrameTasks::Get();
    ASSERT_TRUE(tasks->Claim());
    tasks->RunPending();
    int ran = 0;
    testing::internal::CaptureStderr();
    for (size_t i = 0; i < engine::FrameTasks::kMaxPending + 10; ++i) tasks->Post([&] { ++ran; });
    const std::string said = testing::internal::GetCapturedStderr();
    tasks->RunPending();
    EXPECT_EQ(ran, static_cast<int>(engine::FrameTasks::kMaxPending));
    EXPECT_EQ(said, "engine: calls from other threads come faster than frames: dropped\n");
}

}  // namespace
