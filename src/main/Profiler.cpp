/*
 * Turns pairs of samples into CSV rows: BeginFrame stores the clocks and the fault count, and
 * EndFrame writes the differences. The file handle is also the on/off switch, since EndFrame and
 * Close do nothing while it is null. Open has to come before the first frame to be measured, and
 * Close adds the start-up time and peak memory as lines starting with '#'.
 */
#include "main/Profiler.h"

#include <sys/resource.h>
#include <time.h>

namespace {

double Millis(clockid_t clock) {
    timespec ts;
    clock_gettime(clock, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

const double g_programStart = Millis(CLOCK_MONOTONIC);

// Page faults the main thread took: each is a page of memory touched for the
// first time (or again after it was given back to the system).
long ThreadFaults() {
    rusage usage;
    // Counts the calling thread only, so BeginFrame and EndFrame must run on the same thread for
    // their difference to mean anything.
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

}  // namespace

double ProgramMillis() { return Millis(CLOCK_MONOTONIC) - g_programStart; }

bool FrameProfiler::Open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    if (file_) std::fprintf(file_, "frame,state,cpu_ms,wall_ms,draw_calls,page_faults\n");
    return file_ != nullptr;
}

void FrameProfiler::StartupDone() { startupMs_ = ProgramMillis(); }

void FrameProfiler::BeginFrame() {
    cpuStart_ = Millis(CLOCK_THREAD_CPUTIME_ID);
    wallStart_ = Millis(CLOCK_MONOTONIC);
    faultsStart_ = ThreadFaults();
}

void FrameProfiler::EndFrame(long frame, int procState, int drawCalls) {
    if (!file_) return;
    const double cpu = Millis(CLOCK_THREAD_CPUTIME_ID) - cpuStart_;
    const double wall = Millis(CLOCK_MONOTONIC) - wallStart_;
    std::fprintf(file_, "%ld,%d,%.3f,%.3f,%d,%ld\n", frame, procState, cpu, wall, drawCalls,
                 ThreadFaults() - faultsStart_);
}

void FrameProfiler::Close() {
    if (!file_) return;
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(file_, "# startup_ms,%.3f\n# peak_rss_kb,%ld\n", startupMs_, usage.ru_maxrss);
    std::fclose(file_);
    file_ = nullptr;
}
