// Per-frame timings for benchmarks: --profile FILE writes one CSV line per
// frame (process state, main-thread CPU and wall time of the frame with the
// GPU work finished, draw calls, main-thread page faults), then the start-up
// figures and peak memory.
#pragma once

#include <cstdio>
#include <string>

class FrameProfiler {
public:
    bool Open(const std::string& path);
    bool IsOpen() const { return file_ != nullptr; }
    // Around everything a frame does, from input to finished drawing.
    void BeginFrame();
    void EndFrame(long frame, int procState, int drawCalls);
    // Time from program start to the end of start-up (before the first frame).
    void StartupDone();
    void Close();

private:
    FILE* file_ = nullptr;
    double startupMs_ = 0;
    double cpuStart_ = 0;
    double wallStart_ = 0;
    long faultsStart_ = 0;
};

// Milliseconds since the program started, on the monotonic clock.
double ProgramMillis();
