/*
 * Feeds known frame times to the statistics and checks percentiles, laps and the summary line,
 * then checks the CPU clocks with a real second thread. Times go in and come out of the percentile
 * calls in seconds, while laps and the summary line give milliseconds. Taking a lap starts a new
 * stretch but removes nothing from the figures for the whole run.
 */
#include "frontend/frame_stats.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(FrameStatsTest, NearestRankPercentilesAndASummaryLine) {
    frontend::FrameStats stats;
    EXPECT_EQ(stats.Percentile(50), 0.0);
    // 1..100 ms, shuffled: p50 is the 50th value, p99 the 99th.
    for (int i = 0; i < 100; ++i) stats.AddFrame(((i * 37) % 100 + 1) / 1000.0);
    // 37 and 100 share no factor, so the formula gives each of 1 to 100 ms once, out of order; a
    // percentile read in arrival order would be wrong.
    EXPECT_NEAR(stats.Percentile(50), 0.050, 1e-6);
    EXPECT_NEAR(stats.Percentile(99), 0.099, 1e-6);
    EXPECT_NEAR(stats.Percentile(100), 0.100, 1e-6);
    // Percentile 0 gives the smallest frame, not a rank before the first.
    EXPECT_NEAR(stats.Percentile(0), 0.001, 1e-6);
    // The process's figures are their own column: 2..200 ms.
    for (int i = 0; i < 100; ++i) stats.AddProcessFrame(((i * 37) % 100 + 1) / 500.0);
    EXPECT_NEAR(stats.ProcessPercentile(50), 0.100, 1e-6);
    stats.SetStartupSeconds(0.125);
    const std::string line = stats.Summary();
    EXPECT_NE(line.find("100 frames"), std::string::npos) << line;
    EXPECT_NE(line.find("p50 50.00 ms"), std::string::npos) << line;
    EXPECT_NE(line.find("p99 99.00 ms"), std::string::npos) << line;
    EXPECT_NE(line.find("process cpu p50 100.00 ms, p99 198.00 ms"), std::string::npos) << line;
    EXPECT_NE(line.find("first frame 125 ms"), std::string::npos) << line;
    EXPECT_GT(frontend::FrameStats::PeakResidentBytes(), 1u << 20);
    EXPECT_GE(frontend::FrameStats::ProcessUptimeSeconds(), 0.0);
}

TEST(FrameStatsTest, ALapHoldsOnlyTheFramesSinceTheLastAndTheSummaryKeepsThemAll) {
    frontend::FrameStats stats;
    // Loading: ten slow frames; then the stretch to measure: 1..20 ms.
    for (int i = 0; i < 10; ++i) {
        stats.AddFrame(0.100);
        stats.AddProcessFrame(0.500);
    }
    const frontend::FrameLap loading = stats.Lap();
    EXPECT_EQ(loading.frames, 10u);
    EXPECT_NEAR(loading.processP50, 500.0, 1e-3);
    for (int i = 1; i <= 20; ++i) {
        stats.AddFrame(i / 1000.0);
        stats.AddProcessFrame(i / 500.0);
    }
    const frontend::FrameLap race = stats.Lap();
    EXPECT_EQ(race.frames, 20u);
    EXPECT_NEAR(race.gameThreadP50, 10.0, 1e-3);
    // 99% of 20 frames is rank 19.8, rounded up to the 20th: 20 ms, and 40 ms for the process,
    // whose times are double.
    EXPECT_NEAR(race.gameThreadP99, 20.0, 1e-3);
    EXPECT_NEAR(race.processP50, 20.0, 1e-3);
    EXPECT_NEAR(race.processP99, 40.0, 1e-3);
    EXPECT_EQ(stats.Lap().frames, 0u);
    // The quit line still counts the whole run.
    EXPECT_EQ(stats.FrameCount(), 30u);
    // Rank 29.7 of 30 rounds up to the slowest frame, a 100 ms one from loading, which shows that
    // the laps did not drop it.
    EXPECT_NEAR(stats.Percentile(99), 0.100, 1e-6);
}

TEST(FrameStatsTest, ProcessCpuCountsWorkOnOtherThreads) {
    // What a driver's rendering threads spend must show in the process's
    // figure and not in the game thread's.
    const double thread0 = frontend::FrameStats::ThreadCpuSeconds();
    const double process0 = frontend::FrameStats::ProcessCpuSeconds();
    std::thread worker([] {
        // Spins until this thread has itself used 0.03 s of CPU, however long that takes by the
        // clock. The volatile sink keeps the loop's work from being removed.
        const double start = frontend::FrameStats::ThreadCpuSeconds();
        volatile double sink = 0.0;
        while (frontend::FrameStats::ThreadCpuSeconds() - start < 0.03) sink = sink + 1.0;
    });
    // The calling thread mostly sleeps in join, so the worker's 0.03 s would break the 0.02 s
    // limit below if it were counted to this thread.
    worker.join();
    EXPECT_GE(frontend::FrameStats::ProcessCpuSeconds() - process0, 0.03);
    EXPECT_LT(frontend::FrameStats::ThreadCpuSeconds() - thread0, 0.02);
}

}  // namespace
