/*
 * Paints two recorded runs into a pixel buffer on the CPU and turns the buffer into a texture.
 * ScaleFor picks the axis ranges from the samples, ChartScale maps seconds, revs and speed to
 * pixels, and Canvas blends the shapes at those places. ChartPainter keeps scale and canvas
 * between calls, so the work can be spread over frames: PaintBackground, then PaintRuns, then
 * Finish. The order matters, since later shapes cover earlier ones and Finish gives the pixels
 * away. DrawRunChart makes the same calls in one go.
 */
#include "strip/run_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/ui/texture2d.h"
#include "strip/look.h"

namespace strip {
namespace {

// RGBA bytes, bottom row first as textures take them; everything drawn is
// blended over what is there.
class Canvas {
  public:
    // Both sizes must be above zero, since the first pixel is written without a check.
    Canvas(int w, int h, engine::Color fill)
        : w_(w), h_(h), px_(static_cast<std::size_t>(w * h) * 4) {
        const std::uint8_t c[4] = {Byte8(fill.r), Byte8(fill.g), Byte8(fill.b), Byte8(fill.a)};
        // One pixel is the seed, and each pass copies what is already filled onto the part after
        // it: 4 bytes, then 8, then 16. A chart of 640 by 390 is full after 18 passes; the last
        // one is cut to the bytes that remain.
        std::copy(c, c + 4, px_.begin());
        // Doubling copies: a handful of memcpy calls instead of one per pixel.
        for (std::size_t done = 4; done < px_.size(); done *= 2)
            std::copy_n(px_.begin(), std::min(done, px_.size() - done),
                        px_.begin() + static_cast<std::ptrdiff_t>(done));
    }

    void Blend(int x, int y, engine::Color c, float coverage) {
        // Pixels outside the canvas are dropped here, so callers may pass any position.
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || coverage <= 0.0f) return;
        BlendAt(&px_[static_cast<std::size_t>(y * w_ + x) * 4], c,
                static_cast<unsigned>(std::clamp(c.a * coverage, 0.0f, 1.0f) * 255.0f + 0.5f));
    }

    // Axis-aligned and without smoothing: the grid, the band and the rules.
    void Rect(float x0, float y0, float x1, float y1, engine::Color c) {
        // Floor and ceil widen the box to whole pixels: x from 10.2 to 12.1 fills columns 10, 11
        // and 12. Clamping to the canvas makes a box that lies outside it an empty loop.
        const int ax = std::max(0, static_cast<int>(std::floor(x0)));
        const int bx = std::min(w_, static_cast<int>(std::ceil(x1)));
        const int ay = std::max(0, static_cast<int>(std::floor(y0)));
        const int by = std::min(h_, static_cast<int>(std::ceil(y1)));
        const auto alpha = static_cast<unsigned>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f + 0.5f);
        for (int y = ay; y < by; ++y) {
            std::uint8_t* p = &px_[static_cast<std::size_t>(y * w_ + ax) * 4];
            for (int x = ax; x < bx; ++x, p += 4) BlendAt(p, c, alpha);
        }
    }
    void HLine(float y, float x0, float x1, float width, engine::Color c) {
        Rect(x0, y - width * 0.5f, x1, y + width * 0.5f, c);
    }
    void VLine(float x, float y0, float y1, float width, engine::Color c) {
        Rect(x - width * 0.5f, y0, x + width * 0.5f, y1, c);
    }

    // A round-ended line `width` pixels wide, its edge smoothed over a pixel.
    void Line(engine::Vector2 a, engine::Vector2 b, float width, engine::Color c) {
        const float r = width * 0.5f;
        const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) - r - 1));
        const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + r + 1));
        const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) - r - 1));
        const int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + r + 1));
        const engine::Vector2 d{b.x - a.x, b.y - a.y};
        const float len2 = d.x * d.x + d.y * d.y;
        // Squared distance at which coverage reaches zero, compared before the square root is
        // taken. The box above is half a pixel wider than this reach, so the smoothed edge is not
        // cut off.
        const float reach2 = (r + 0.5f) * (r + 0.5f);
        for (int y = std::max(y0, 0); y <= std::min(y1, h_ - 1); ++y) {
            for (int x = std::max(x0, 0); x <= std::min(x1, w_ - 1); ++x) {
                const float px = static_cast<float>(x) + 0.5f - a.x;
                const float py = static_cast<float>(y) + 0.5f - a.y;
                // The nearest point of the segment to the pixel's centre, as a share of its
                // length. Clamping to 0 and 1 gives the round ends; a segment of no length stays
                // at 0 and becomes a disc, which Disc relies on.
                const float t =
                    len2 > 0.0f ? std::clamp((px * d.x + py * d.y) / len2, 0.0f, 1.0f) : 0.0f;
                const float dx = px - d.x * t, dy = py - d.y * t;
                const float dist2 = dx * dx + dy * dy;
                // Most of the box lies beyond the smoothed edge.
                if (dist2 >= reach2) continue;
                const float dist = std::sqrt(dist2);
                // For a width of 2, r is 1: coverage is full up to 0.5 from the middle, half at
                // 1.0 and gone at 1.5.
                Blend(x, y, c, std::clamp(r + 0.5f - dist, 0.0f, 1.0f));
            }
        }
    }

    void Disc(engine::Vector2 centre, float radius, engine::Color c) {
        Line(centre, centre, radius * 2.0f, c);
    }

    void Wedge(engine::Vector2 centre, float size, bool down, engine::Color c) {
        // A filled triangle, point down or up.
        const float s = down ? -1.0f : 1.0f;
        // Stacks horizontal lines from the tip to the base, one pixel apart. With size 7 that is
        // 15 rows: row 0 has no width and row 14 is 14 wide. A line width of 1.5 makes neighbours
        // overlap, so no gaps show.
        for (int row = 0; row <= static_cast<int>(size * 2); ++row) {
            const float f = static_cast<float>(row) / (size * 2.0f);
            const float half = size * f;
            const float y = centre.y + s * (size - size * 2.0f * f);
            Line({centre.x - half, y}, {centre.x + half, y}, 1.5f, c);
        }
    }

    std::shared_ptr<engine::Texture2D> ToTexture() {
        // Gives the pixel buffer away, so nothing may be drawn on this canvas afterwards.
        return engine::Texture2D::FromPixels(w_, h_, std::move(px_), "RunChart");
    }

  private:
    static void BlendAt(std::uint8_t* p, engine::Color c, unsigned a) {
        if (a == 0) return;
        // The weights a and keep add up to 255, so the sums below stay within a byte. Adding 127
        // before dividing rounds to the nearest value: 255 at a = 128 over 0 gives 128.
        const unsigned keep = 255 - a;
        p[0] = static_cast<std::uint8_t>((Byte(c.r) * a + p[0] * keep + 127) / 255);
        p[1] = static_cast<std::uint8_t>((Byte(c.g) * a + p[1] * keep + 127) / 255);
        p[2] = static_cast<std::uint8_t>((Byte(c.b) * a + p[2] * keep + 127) / 255);
        p[3] = static_cast<std::uint8_t>(a + (p[3] * keep + 127) / 255);
    }
    static unsigned Byte(float v) {
        return static_cast<unsigned>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    static std::uint8_t Byte8(float v) { return static_cast<std::uint8_t>(Byte(v)); }
    int w_, h_;
    // Four bytes a pixel, row after row: pixel (x, y) starts at (y * w_ + x) * 4.
    std::vector<std::uint8_t> px_;
};

void DrawLine(Canvas& canvas, const RunRecord& run, const ChartScale& s, bool rpm, float width,
              engine::Color colour) {
    engine::Vector2 last{};
    bool have = false;
    for (int i = 0; i < run.sampleCount; ++i) {
        const RunSample& p = run.samples[static_cast<std::size_t>(i)];
        // Samples are taken to be in time order, so the first one past the scale ends the line.
        if (p.t > s.seconds) break;
        const engine::Vector2 at{s.X(p.t), rpm ? s.YForRPM(p.rpm) : s.YForSpeed(p.speed)};
        // Segments shorter than a pixel add nothing but time.
        if (have && std::fabs(at.x - last.x) < 1.0f && std::fabs(at.y - last.y) < 1.0f) continue;
        if (have) canvas.Line(last, at, width, colour);
        // Moves on only when a segment was drawn or the line begins. Skipped samples are measured
        // from the last drawn point, so many tiny steps still add up to a segment.
        last = at;
        have = true;
    }
}

// A verdict's mark: its colour and its shape, so neither alone carries it.
void Mark(Canvas& canvas, engine::Vector2 at, Grade grade) {
    const engine::Color c = GradeColor(grade);
    switch (grade) {
        case Grade::Perfect:
            canvas.Disc(at, 7.0f, c);
            // A smaller disc in the canvas's fill colour turns the first disc into a ring and
            // hides the curve inside it.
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
    // Times outside the plot land on its edge. With the default size the plot is 624 wide, so 7 s
    // of 14 gives 8 + 0.5 * 624 = 320. The divisor must not be zero; ScaleFor keeps it at 1 or
    // more.
    return static_cast<float>(left) + std::clamp(t / seconds, 0.0f, 1.0f) * w;
}

float ChartScale::YForRPM(float rpm) const {
    const float h = static_cast<float>(height - bottom - top);
    // Counted upwards from the bottom, like the canvas rows: 6000 of 8000 revs in a plot 374 high
    // gives 8 + 0.75 * 374 = 288.5.
    return static_cast<float>(bottom) + std::clamp(rpm / maxRPM, 0.0f, 1.0f) * h;
}

float ChartScale::YForSpeed(float v) const {
    const float h = static_cast<float>(height - bottom - top);
    return static_cast<float>(bottom) + std::clamp(v / maxSpeed, 0.0f, 1.0f) * h;
}

ChartScale ScaleFor(const RunRecord& player, const RunRecord& opponent) {
    ChartScale s;
    // Lower limits, so that runs without samples still give ranges above zero to divide by.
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
        // The car's own limit counts even when no sample reached it, and for both cars, though
        // only the player's revs are drawn.
        rpm = std::max(rpm, run->maxRPM);
    }
    s.seconds = std::ceil(seconds);
    // Whole 10 km/h steps for the speed axis, whole 1000 for the revs.
    const float kmhStep = 20.0f / 3.6f;
    s.maxSpeed = std::ceil(speed / kmhStep) * kmhStep;
    // Rounded up to a full thousand: 7350 becomes 8000 and 7000 stays, so the top of the plot
    // falls on a grid line.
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

// The runs are held by reference and the scale by value: a caller may drop its scale at once, but
// not its runs.
struct ChartPainter::Work {
    const RunRecord& player;
    const RunRecord& opponent;
    ChartScale s;
    Canvas canvas;
};

ChartPainter::ChartPainter(const RunRecord& player, const RunRecord& opponent,
                           const ChartScale& scale)
    : work_(new Work{player, opponent, scale,
                     Canvas(scale.width, scale.height, look::Hex(0x0E131C))}) {}

// Defined here, where Work is complete; the unique_ptr in the header cannot delete an incomplete
// type.
ChartPainter::~ChartPainter() = default;

void ChartPainter::PaintBackground() {
    const RunRecord& player = work_->player;
    const ChartScale& s = work_->s;
    Canvas& canvas = work_->canvas;
    const float x0 = static_cast<float>(s.left), x1 = static_cast<float>(s.width - s.right);
    const float y0 = static_cast<float>(s.bottom), y1 = static_cast<float>(s.height - s.top);
    // Grid: a line every second and every 1000 revs.
    for (int t = 0; t <= static_cast<int>(s.seconds); ++t) {
        const float x = s.X(static_cast<float>(t));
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
    Canvas& canvas = work_->canvas;
    const float y0 = static_cast<float>(s.bottom);

    // Painted from least to most important: the opponent's speed lies under the player's revs, and
    // the player's speed lies on top.
    DrawLine(canvas, opponent, s, false, 2.0f, look::Hex(0x7F8BA3, 0.9f));
    DrawLine(canvas, player, s, true, 2.5f, look::kAccent);
    DrawLine(canvas, player, s, false, 3.0f, look::Hex(0xF2F4F8));

    // Shifts: a rule down from the band and the verdict's mark on the curve.
    for (int i = 0; i < player.shiftCount; ++i) {
        const ShiftMark& m = player.shifts[static_cast<std::size_t>(i)];
        const float x = s.X(m.t);
        const float y = s.YForRPM(m.rpm);
        const engine::Color c = GradeColor(m.grade);
        // The verdict's colour at half opacity, from the plot's floor up to the revs of the shift.
        // The mark comes after it, so it covers the rule's end.
        canvas.VLine(x, y0, y, 1.0f, engine::Color{c.r, c.g, c.b, 0.5f});
        Mark(canvas, {x, y}, m.grade);
    }
    // The launch's verdict on the revs it left with.
    if (player.sampleCount > 0) {
        // Without samples there is no curve to mark. A launch with no verdict still gets the small
        // dim dot.
        Mark(canvas, {s.X(0.0f), s.YForRPM(player.launchRPM)}, player.launchGrade);
    }
}

// Call once, after both paint steps: the canvas has no pixels to draw on or hand over afterwards.
std::shared_ptr<engine::Texture2D> ChartPainter::Finish() { return work_->canvas.ToTexture(); }

std::shared_ptr<engine::Texture2D> DrawRunChart(const RunRecord& player, const RunRecord& opponent,
                                                const ChartScale& scale) {
    ChartPainter painter(player, opponent, scale);
    painter.PaintBackground();
    painter.PaintRuns();
    return painter.Finish();
}

}  // namespace strip
