/*
 * Turns two run records into a chart texture. ScaleFor() picks axis ranges that cover both runs,
 * and ChartScale's functions map time, revs and speed to pixels inside the margins. ChartPainter
 * then draws on one canvas it owns: the background first, the curves and marks over it, and at
 * last the texture. Later strokes cover earlier ones, so that order decides what stays visible.
 * DrawRunChart() does all the steps in one call.
 */
#include "strip/run_chart.h"

#include <algorithm>
#include <cmath>

#include "strip/chart_canvas.h"
#include "strip/look.h"

namespace strip {
namespace {

// rpm chooses which value is plotted: the revs when true, the speed when false.
void DrawLine(ChartCanvas& canvas, const RunRecord& run, const ChartScale& s, bool rpm, float width,
              engine::Color colour) {
    engine::Vector2 last{};
    bool have = false;
    for (int i = 0; i < run.sampleCount; ++i) {
        const RunSample& p = run.samples[static_cast<std::size_t>(i)];
        // Stopping at the first sample past the axis relies on the samples being in time order.
        // Without it, X() would pin the rest to the right edge as a vertical smear.
        if (p.t > s.seconds) break;
        const engine::Vector2 at{s.X(p.t), rpm ? s.YForRPM(p.rpm) : s.YForSpeed(p.speed)};
        // Segments shorter than a pixel add nothing but time.
        if (have && std::fabs(at.x - last.x) < 1.0f && std::fabs(at.y - last.y) < 1.0f) continue;
        if (have) canvas.Line(last, at, width, colour);
        // last moves only when a point is used, so small steps add up: at 0.4 pixels a sample, two
        // are skipped and the third, 1.2 pixels away, gets a segment.
        last = at;
        have = true;
    }
}

// A verdict's mark: its colour and its shape, so neither alone carries it.
void Mark(ChartCanvas& canvas, engine::Vector2 at, Grade grade) {
    const engine::Color c = GradeColor(grade);
    switch (grade) {
        case Grade::Perfect:
            canvas.Disc(at, 7.0f, c);
            // The smaller disc turns the mark into a ring. Its colour is the one the canvas is
            // created with in ChartPainter's constructor, so change both together.
            canvas.Disc(at, 3.5f, look::Hex(0x0E131C));
            break;
        case Grade::Early:
            canvas.Wedge(at, 7.0f, true, c);
            break;
        case Grade::Late:
            canvas.Wedge(at, 7.0f, false, c);
            break;
        case Grade::None:
            canvas.Disc(at, 4.0f, c);
            break;
    }
}

}  // namespace

float ChartScale::X(float t) const {
    const float w = static_cast<float>(width - left - right);
    // With the default size the plot is 640 - 8 - 8 = 624 pixels wide, so 7 s of 14 lands at 8 +
    // 312 = 320. Times outside the axis are held at its edges. seconds must not be zero.
    return static_cast<float>(left) + std::clamp(t / seconds, 0.0f, 1.0f) * w;
}

float ChartScale::YForRPM(float rpm) const {
    const float h = static_cast<float>(height - bottom - top);
    // Higher values give a larger y, measured from the bottom margin: by default 4000 of 8000 revs
    // gives 8 + 187 = 195.
    return static_cast<float>(bottom) + std::clamp(rpm / maxRPM, 0.0f, 1.0f) * h;
}

float ChartScale::YForSpeed(float v) const {
    const float h = static_cast<float>(height - bottom - top);
    // Uses the same plot height as the revs, so both curves fill one area, each against its own
    // maximum.
    return static_cast<float>(bottom) + std::clamp(v / maxSpeed, 0.0f, 1.0f) * h;
}

ChartScale ScaleFor(const RunRecord& player, const RunRecord& opponent) {
    ChartScale s;
    // These floors keep the axes above zero when neither run has samples, since the mapping
    // functions divide by them.
    float seconds = 1.0f, speed = 10.0f, rpm = 1000.0f;
    for (const RunRecord* run : {&player, &opponent}) {
        for (int i = 0; i < run->sampleCount; ++i) {
            const RunSample& p = run->samples[static_cast<std::size_t>(i)];
            // The run to the line: what comes after the finish is coasting.
            if (p.distance > run->quarterDistance + 1.0f) break;
            seconds = std::max(seconds, p.t);
            speed = std::max(speed, p.speed);
            rpm = std::max(rpm, p.rpm);
        }
        // The car's own rev limit counts even if the run never reached it.
        rpm = std::max(rpm, run->maxRPM);
    }
    // Rounded up to whole seconds, so 13.2 gives 14 and the last grid line falls on the plot's
    // right edge.
    s.seconds = std::ceil(seconds);
    // Whole 10 km/h steps for the speed axis, whole 1000 for the revs.
    const float kmhStep = 20.0f / 3.6f;
    // Rounded up to a whole step: 52 m/s is 9.36 steps, so the axis ends at 10 steps, about 55.6
    // m/s.
    s.maxSpeed = std::ceil(speed / kmhStep) * kmhStep;
    s.maxRPM = std::ceil(rpm / 1000.0f) * 1000.0f;
    return s;
}

engine::Color GradeColor(Grade grade) {
    switch (grade) {
        case Grade::Perfect:
            return look::kGo;
        case Grade::Early:
            return look::kLate;
        case Grade::Late:
            return look::kStop;
        case Grade::None:
            break;
    }
    return look::kTextDim;
}

// Holds the runs by reference but the scale by value. The constructor fills it by position, so the
// order of the fields matters.
struct ChartPainter::Work {
    const RunRecord& player;
    const RunRecord& opponent;
    ChartScale s;
    ChartCanvas canvas;
};

ChartPainter::ChartPainter(const RunRecord& player, const RunRecord& opponent,
                           const ChartScale& scale)
    : work_(new Work{player, opponent, scale,
                     ChartCanvas(scale.width, scale.height, look::Hex(0x0E131C))}) {}

// Defined here because Work is complete only in this file, and unique_ptr needs the complete type
// to delete it.
ChartPainter::~ChartPainter() = default;

// Call it before PaintRuns(), or the grid and the band would be drawn over the curves.
void ChartPainter::PaintBackground() {
    const RunRecord& player = work_->player;
    const ChartScale& s = work_->s;
    ChartCanvas& canvas = work_->canvas;
    const float x0 = static_cast<float>(s.left), x1 = static_cast<float>(s.width - s.right);
    const float y0 = static_cast<float>(s.bottom), y1 = static_cast<float>(s.height - s.top);
    // Grid: a line every second and every 1000 revs.
    for (int t = 0; t <= static_cast<int>(s.seconds); ++t) {
        const float x = s.X(static_cast<float>(t));
        // Even seconds are drawn at full strength and odd ones at half, which makes the time
        // easier to count.
        canvas.VLine(x, y0, y1, 1.0f, look::Hex(0x2A3344, t % 2 == 0 ? 1.0f : 0.5f));
    }
    for (int r = 0; r <= static_cast<int>(s.maxRPM); r += 1000) {
        const float y = s.YForRPM(static_cast<float>(r));
        canvas.HLine(y, x0, x1, 1.0f, look::Hex(0x2A3344, 0.7f));
    }
    // The perfect-shift band across the whole run.
    if (player.perfectBandHigh > player.perfectBandLow) {
        canvas.Rect(x0, s.YForRPM(player.perfectBandLow), x1, s.YForRPM(player.perfectBandHigh),
                    look::Hex(0x3BD16F, 0.18f));
        canvas.Line({x0, s.YForRPM(player.perfectBandLow)}, {x1, s.YForRPM(player.perfectBandLow)},
                    1.0f, look::Hex(0x3BD16F, 0.6f));
        canvas.Line({x0, s.YForRPM(player.perfectBandHigh)},
                    {x1, s.YForRPM(player.perfectBandHigh)}, 1.0f, look::Hex(0x3BD16F, 0.6f));
    }
    // The nitro burns from its mark on: a cyan rule.
    if (player.nitroAt >= 0.0f) {
        // nitroAt is negative while the nitro has not been used, so zero or more is a real time
        // from the launch.
        const float x = s.X(player.nitroAt);
        canvas.VLine(x, y0, y1, 2.0f, look::Hex(0x35C8FF, 0.85f));
    }
    // The launch: a white rule at the start.
    canvas.VLine(s.X(0.0f), y0, y1, 2.0f, look::Hex(0xF2F4F8, 0.8f));
}

void ChartPainter::PaintRuns() {
    const RunRecord& player = work_->player;
    const RunRecord& opponent = work_->opponent;
    const ChartScale& s = work_->s;
    ChartCanvas& canvas = work_->canvas;
    const float y0 = static_cast<float>(s.bottom);

    // The opponent goes first and the player's speed last, so the player's speed line stays on top
    // where they cross.
    DrawLine(canvas, opponent, s, false, 2.0f, look::Hex(0x7F8BA3, 0.9f));
    DrawLine(canvas, player, s, true, 2.5f, look::kAccent);
    DrawLine(canvas, player, s, false, 3.0f, look::Hex(0xF2F4F8));

    // Shifts: a rule down from the band and the verdict's mark on the curve.
    for (int i = 0; i < player.shiftCount; ++i) {
        const ShiftMark& m = player.shifts[static_cast<std::size_t>(i)];
        const float x = s.X(m.t);
        const float y = s.YForRPM(m.rpm);
        const engine::Color c = GradeColor(m.grade);
        // Runs from the plot's bottom up to the revs of the shift, in the verdict's colour at half
        // opacity so the curves show through.
        canvas.VLine(x, y0, y, 1.0f, engine::Color{c.r, c.g, c.b, 0.5f});
        Mark(canvas, {x, y}, m.grade);
    }
    // The launch's verdict on the revs it left with.
    if (player.sampleCount > 0) {
        // Needs a sample because the recorder sets launchRPM together with the first one; without
        // it there is no launch point to mark.
        Mark(canvas, {s.X(0.0f), s.YForRPM(player.launchRPM)}, player.launchGrade);
    }
}

// The texture shows what has been painted so far, so call it after both painting steps.
std::shared_ptr<engine::Texture2D> ChartPainter::Finish() {
    return work_->canvas.ToTexture("RunChart");
}

// For callers that can afford the whole chart at once; the painter lives only for this call, so
// the runs need to last no longer.
std::shared_ptr<engine::Texture2D> DrawRunChart(const RunRecord& player, const RunRecord& opponent,
                                                const ChartScale& scale) {
    ChartPainter painter(player, opponent, scale);
    painter.PaintBackground();
    painter.PaintRuns();
    return painter.Finish();
}

}  // namespace strip
