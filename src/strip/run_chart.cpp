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
    Canvas(int w, int h, engine::Color fill)
        : w_(w), h_(h), px_(static_cast<std::size_t>(w * h) * 4) {
        const std::uint8_t c[4] = {Byte(fill.r), Byte(fill.g), Byte(fill.b), Byte(fill.a)};
        for (std::size_t i = 0; i < px_.size(); i += 4) std::copy(c, c + 4, &px_[i]);
    }

    void Blend(int x, int y, engine::Color c, float coverage) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || coverage <= 0.0f) return;
        const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
        std::uint8_t* p = &px_[static_cast<std::size_t>(y * w_ + x) * 4];
        const float rgb[3] = {c.r, c.g, c.b};
        for (int i = 0; i < 3; ++i) p[i] = Byte(rgb[i] * a + (p[i] / 255.0f) * (1.0f - a));
        p[3] = Byte(a + (p[3] / 255.0f) * (1.0f - a));
    }

    void Rect(float x0, float y0, float x1, float y1, engine::Color c) {
        for (int y = static_cast<int>(std::floor(y0)); y < static_cast<int>(std::ceil(y1)); ++y)
            for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::ceil(x1)); ++x)
                Blend(x, y, c, 1.0f);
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
        for (int y = std::max(y0, 0); y <= std::min(y1, h_ - 1); ++y) {
            for (int x = std::max(x0, 0); x <= std::min(x1, w_ - 1); ++x) {
                const float px = static_cast<float>(x) + 0.5f - a.x;
                const float py = static_cast<float>(y) + 0.5f - a.y;
                const float t =
                    len2 > 0.0f ? std::clamp((px * d.x + py * d.y) / len2, 0.0f, 1.0f) : 0.0f;
                const float dx = px - d.x * t, dy = py - d.y * t;
                const float dist = std::sqrt(dx * dx + dy * dy);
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
        for (int row = 0; row <= static_cast<int>(size * 2); ++row) {
            const float f = static_cast<float>(row) / (size * 2.0f);
            const float half = size * f;
            const float y = centre.y + s * (size - size * 2.0f * f);
            Line({centre.x - half, y}, {centre.x + half, y}, 1.5f, c);
        }
    }

    std::shared_ptr<engine::Texture2D> ToTexture() {
        return engine::Texture2D::FromPixels(w_, h_, std::move(px_), "RunChart");
    }

  private:
    static std::uint8_t Byte(float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    }
    int w_, h_;
    std::vector<std::uint8_t> px_;
};

void DrawLine(Canvas& canvas, const RunRecord& run, const ChartScale& s, bool rpm, float width,
              engine::Color colour) {
    engine::Vector2 last{};
    bool have = false;
    for (int i = 0; i < run.sampleCount; ++i) {
        const RunSample& p = run.samples[static_cast<std::size_t>(i)];
        if (p.t > s.seconds) break;
        const engine::Vector2 at{s.X(p.t), rpm ? s.YForRPM(p.rpm) : s.YForSpeed(p.speed)};
        // Segments shorter than a pixel add nothing but time.
        if (have && std::fabs(at.x - last.x) < 1.0f && std::fabs(at.y - last.y) < 1.0f) continue;
        if (have) canvas.Line(last, at, width, colour);
        last = at;
        have = true;
    }
}

}  // namespace

float ChartScale::X(float t) const {
    const float w = static_cast<float>(width - left - right);
    return static_cast<float>(left) + std::clamp(t / seconds, 0.0f, 1.0f) * w;
}

float ChartScale::YForRPM(float rpm) const {
    const float h = static_cast<float>(height - bottom - top);
    return static_cast<float>(bottom) + std::clamp(rpm / maxRPM, 0.0f, 1.0f) * h;
}

float ChartScale::YForSpeed(float v) const {
    const float h = static_cast<float>(height - bottom - top);
    return static_cast<float>(bottom) + std::clamp(v / maxSpeed, 0.0f, 1.0f) * h;
}

ChartScale ScaleFor(const RunRecord& player, const RunRecord& opponent) {
    ChartScale s;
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
        rpm = std::max(rpm, run->maxRPM);
    }
    s.seconds = std::ceil(seconds);
    // Whole 10 km/h steps for the speed axis, whole 1000 for the revs.
    const float kmhStep = 20.0f / 3.6f;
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

std::shared_ptr<engine::Texture2D> DrawRunChart(const RunRecord& player, const RunRecord& opponent,
                                                const ChartScale& s) {
    Canvas canvas(s.width, s.height, look::Hex(0x0E131C));
    const float x0 = static_cast<float>(s.left), x1 = static_cast<float>(s.width - s.right);
    const float y0 = static_cast<float>(s.bottom), y1 = static_cast<float>(s.height - s.top);
    // Grid: a line every second and every 1000 revs.
    for (int t = 0; t <= static_cast<int>(s.seconds); ++t) {
        const float x = s.X(static_cast<float>(t));
        canvas.Line({x, y0}, {x, y1}, 1.0f, look::Hex(0x2A3344, t % 2 == 0 ? 1.0f : 0.5f));
    }
    for (int r = 0; r <= static_cast<int>(s.maxRPM); r += 1000) {
        const float y = s.YForRPM(static_cast<float>(r));
        canvas.Line({x0, y}, {x1, y}, 1.0f, look::Hex(0x2A3344, 0.7f));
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
        canvas.Line({x, y0}, {x, y1}, 2.0f, look::Hex(0x35C8FF, 0.85f));
    }
    // The launch: a white rule at the start.
    canvas.Line({s.X(0.0f), y0}, {s.X(0.0f), y1}, 2.0f, look::Hex(0xF2F4F8, 0.8f));

    DrawLine(canvas, opponent, s, false, 2.0f, look::Hex(0x7F8BA3, 0.9f));
    DrawLine(canvas, player, s, true, 2.5f, look::kAccent);
    DrawLine(canvas, player, s, false, 3.0f, look::Hex(0xF2F4F8));

    // Shifts: a rule down from the band and the verdict's mark on the curve.
    for (int i = 0; i < player.shiftCount; ++i) {
        const ShiftMark& m = player.shifts[static_cast<std::size_t>(i)];
        const float x = s.X(m.t);
        const float y = s.YForRPM(m.rpm);
        const engine::Color c = GradeColor(m.grade);
        canvas.Line({x, y0}, {x, y}, 1.0f, engine::Color{c.r, c.g, c.b, 0.5f});
        switch (m.grade) {
            case Grade::Perfect:
                canvas.Disc({x, y}, 7.0f, c);
                canvas.Disc({x, y}, 3.5f, look::Hex(0x0E131C));
                break;
            case Grade::Early:
                canvas.Wedge({x, y}, 7.0f, true, c);
                break;
            case Grade::Late:
                canvas.Wedge({x, y}, 7.0f, false, c);
                break;
            case Grade::None:
                canvas.Disc({x, y}, 4.0f, c);
                break;
        }
    }
    // The launch's verdict on the revs it left with.
    if (player.sampleCount > 0) {
        const engine::Vector2 at{s.X(0.0f), s.YForRPM(player.launchRPM)};
        const engine::Color c = GradeColor(player.launchGrade);
        canvas.Line(at, at, 12.0f, c);
    }
    return canvas.ToTexture();
}

}  // namespace strip
