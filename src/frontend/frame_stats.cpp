/*
 * Reads CPU time, uptime and peak memory from the kernel, and reduces two lists of per-frame CPU
 * seconds to nearest-rank percentiles. The whole-run figures start at index 0 of a list; a lap
 * starts at a marker, which then moves to the list's end. Samples stay in seconds until they are
 * reported in milliseconds.
 */
#include "frontend/frame_stats.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace frontend {

double FrameStats::ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double FrameStats::ProcessCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double FrameStats::ProcessUptimeSeconds() {
    // Field 22 of /proc/self/stat is the start time in clock ticks since
    // boot; the command name before it may hold spaces, so count from its ')'.
    std::FILE* file = std::fopen("/proc/self/stat", "r");
    if (!file) return -1.0;
    char buffer[1024];
    std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, file);
    std::fclose(file);
    // The read stops one byte short of the buffer's size, so the terminator fits even when the
    // buffer is full.
    buffer[n] = '\0';
    const char* p = std::strrchr(buffer, ')');
    if (!p) return -1.0;
    unsigned long long startTicks = 0;
    // After ')': state is field 3, so the start time is the 20th field on.
    if (std::sscanf(p + 1,
                    " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d "
                    "%*d %llu",
                    &startTicks) != 1) {
        return -1.0;
    }
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    double uptime = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    // Both times count from boot. At 100 ticks per second, a start at tick 12345 is 123.45 s; with
    // the clock at 125.00 s the process is 1.55 s old.
    return uptime - static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::uint64_t FrameStats::PeakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024u;  // Linux reports KiB
}

namespace {

// Of the frames from `start` on; they are copied, so the order of the
// frames stays as it is for later laps.
double NearestRank(const std::vector<float>& frames, std::size_t start, double p) {
    if (start >= frames.size()) return 0.0;
    std::vector<float> sorted(frames.begin() + static_cast<std::ptrdiff_t>(start), frames.end());
    std::size_t n = sorted.size();
    // The rank counts from 1 and the index from 0: for 150 frames at p = 99, ceil(148.5) is 149,
    // so index 148 is read. p = 0 gives rank 0, which is taken as the smallest sample.
    double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(n));
    std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
    // Only the element at index has to be in its sorted place, which costs less than a full sort.
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(index),
                     sorted.end());
    return sorted[index];
}

}  // namespace

double FrameStats::Percentile(double p) const { return NearestRank(frames_, 0, p); }

double FrameStats::ProcessPercentile(double p) const { return NearestRank(processFrames_, 0, p); }

FrameLap FrameStats::Lap() {
    FrameLap lap;
    lap.frames = frames_.size() - lapStart_;
    lap.gameThreadP50 = NearestRank(frames_, lapStart_, 50) * 1000.0;
    lap.gameThreadP99 = NearestRank(frames_, lapStart_, 99) * 1000.0;
    lap.processP50 = NearestRank(processFrames_, processLapStart_, 50) * 1000.0;
    lap.processP99 = NearestRank(processFrames_, processLapStart_, 99) * 1000.0;
    lapStart_ = frames_.size();
    processLapStart_ = processFrames_.size();
    return lap;
}

std::string FrameStats::Summary() const {
    char line[320];
    std::snprintf(line, sizeof line,
                  "FRAME: %zu frames, game-thread cpu p50 %.2f ms, p99 %.2f ms, process cpu "
                  "p50 %.2f ms, p99 %.2f ms, first frame %.0f ms, peak rss %.1f MB",
                  frames_.size(), Percentile(50) * 1000.0, Percentile(99) * 1000.0,
                  ProcessPercentile(50) * 1000.0, ProcessPercentile(99) * 1000.0,
                  startupSeconds_ * 1000.0,
                  static_cast<double>(PeakResidentBytes()) / (1024.0 * 1024.0));
    return line;
}

}  // namespace frontend
