#pragma once
// The pixels a chart is painted on: RGBA bytes, bottom row first as
// textures take them, everything drawn blended over what is there. The run
// chart and the dyno are painted with it, so both charts share one way of
// drawing a rule, a line and a mark.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Texture2D;
}

namespace strip {

class ChartCanvas {
  public:
    ChartCanvas(int w, int h, engine::Color fill);

    int Width() const { return w_; }
    int Height() const { return h_; }

    void Blend(int x, int y, engine::Color c, float coverage);
    // Axis-aligned and without smoothing: grids, bands and rules.
    void Rect(float x0, float y0, float x1, float y1, engine::Color c);
    void HLine(float y, float x0, float x1, float width, engine::Color c) {
        Rect(x0, y - width * 0.5f, x1, y + width * 0.5f, c);
    }
    void VLine(float x, float y0, float y1, float width, engine::Color c) {
        Rect(x - width * 0.5f, y0, x + width * 0.5f, y1, c);
    }
    // A round-ended line `width` pixels wide, its edge smoothed over a pixel.
    void Line(engine::Vector2 a, engine::Vector2 b, float width, engine::Color c);
    // Through the points in order; segments shorter than a pixel add
    // nothing but time and are skipped.
    void Polyline(const std::vector<engine::Vector2>& points, float width, engine::Color c);
    void Disc(engine::Vector2 centre, float radius, engine::Color c) {
        Line(centre, centre, radius * 2.0f, c);
    }
    // A filled triangle, point down or up.
    void Wedge(engine::Vector2 centre, float size, bool down, engine::Color c);

    // The pixels as a texture; the canvas is spent.
    std::shared_ptr<engine::Texture2D> ToTexture(const std::string& name);

  private:
    int w_, h_;
    std::vector<std::uint8_t> px_;
};

}  // namespace strip
