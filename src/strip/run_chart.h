#pragma once
// The run chart: engine speed and road speed against time for the player's
// run, the opponent's speed as a second line, the perfect-shift band as a
// band, each up-shift marked where it happened in its verdict's colour and
// shape (perfect: a ring, early: a downward wedge, late: an upward wedge),
// and the launch and the nitro marked. Drawn into a texture once, when the
// result is known; labels go on top as texts.

#include <memory>

#include "engine/core/math.h"
#include "strip/run_record.h"

namespace engine {
class Texture2D;
}

namespace strip {

struct ChartScale {
    int width = 640;
    int height = 390;
    int left = 8, right = 8, bottom = 8, top = 8;  // plot margins, pixels
    float seconds = 14.0f;                         // time across the plot
    float maxRPM = 8000.0f;
    float maxSpeed = 70.0f;  // metres per second at the top

    float X(float t) const;
    float YForRPM(float rpm) const;
    float YForSpeed(float metresPerSecond) const;
};

// The scale that fits both runs.
ChartScale ScaleFor(const RunRecord& player, const RunRecord& opponent);
std::shared_ptr<engine::Texture2D> DrawRunChart(const RunRecord& player, const RunRecord& opponent,
                                                const ChartScale& scale);

// The same chart in three parts of work, for three frames: the grid, the
// band and the rules; the lines and marks; the texture. The runs must
// outlive it.
class ChartPainter {
  public:
    ChartPainter(const RunRecord& player, const RunRecord& opponent, const ChartScale& scale);
    ~ChartPainter();
    ChartPainter(const ChartPainter&) = delete;
    ChartPainter& operator=(const ChartPainter&) = delete;

    void PaintBackground();
    void PaintRuns();
    std::shared_ptr<engine::Texture2D> Finish();

  private:
    struct Work;
    std::unique_ptr<Work> work_;
};

engine::Color GradeColor(Grade grade);

}  // namespace strip
