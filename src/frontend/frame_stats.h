#pragma once
// What `--frame-stats` prints at quit: the game thread's CPU time per frame
// (update and draw submission, without the wait for the display), the whole
// process's CPU time per displayed frame (every thread: with a software
// OpenGL driver most of a frame's cost is in the driver's own threads),
// start-up time to the first drawn frame, and the peak resident memory.

#include <cstdint>
#include <string>
#include <vector>

namespace frontend {

// The figures of a stretch of frames, in milliseconds.
struct FrameLap {
    std::size_t frames = 0;
    double gameThreadP50 = 0.0, gameThreadP99 = 0.0;
    double processP50 = 0.0, processP99 = 0.0;
};

class FrameStats {
  public:
    // CPU seconds the calling thread has used so far.
    static double ThreadCpuSeconds();
    // CPU seconds every thread of the process has used so far.
    static double ProcessCpuSeconds();
    // Seconds since the process started (10 ms resolution).
    static double ProcessUptimeSeconds();
    // Peak resident memory of the process so far, in bytes.
    static std::uint64_t PeakResidentBytes();

    void AddFrame(double cpuSeconds) { frames_.push_back(static_cast<float>(cpuSeconds)); }
    // The process's CPU time from one shown frame to the next.
    void AddProcessFrame(double cpuSeconds) {
        processFrames_.push_back(static_cast<float>(cpuSeconds));
    }
    void SetStartupSeconds(double seconds) { startupSeconds_ = seconds; }
    std::size_t FrameCount() const { return frames_.size(); }

    // Nearest-rank percentile, p in [0, 100]; 0 without frames.
    double Percentile(double p) const;
    double ProcessPercentile(double p) const;

    // One line: "FRAME: 1234 frames, game-thread cpu p50 0.81 ms, p99 1.92 ms, process cpu
    // p50 9.10 ms, p99 12.40 ms, first frame 140 ms, peak rss 88.1 MB".
    std::string Summary() const;

    // The frames since the last lap (or the first frame), so a script can
    // measure one stretch of play, such as a race from the line to the
    // result, without the loading before it; the next lap starts here.
    FrameLap Lap();

  private:
    std::vector<float> frames_;
    std::vector<float> processFrames_;
    std::size_t lapStart_ = 0;
    std::size_t processLapStart_ = 0;
    double startupSeconds_ = -1.0;
};

}  // namespace frontend
