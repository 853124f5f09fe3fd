#include "content/pictures/app_icon.h"

#include <cmath>

#include "engine/core/math.h"

namespace content {

Raster DrawAppIcon(int size) {
    const float s = static_cast<float>(size);
    const engine::Vector2 c{s * 0.5f, s * 0.44f};
    Raster r(size, size, Hex(0x0B0E15));
    // The dial's band, then the shift band at its top end in the accent.
    r.Fill(shape::Arc(c, s * 0.30f, s * 0.07f, -30.0f, 210.0f), Hex(0x2A3040));
    r.Fill(shape::Arc(c, s * 0.30f, s * 0.07f, -30.0f, 20.0f), Hex(0xFF8A1F));
    // The needle, just into the shift band.
    const float a = 25.0f * engine::kPi / 180.0f;
    const engine::Vector2 tip{c.x + s * 0.27f * std::cos(a), c.y + s * 0.27f * std::sin(a)};
    r.Fill(shape::Segment(c, tip, s * 0.022f), Hex(0xF2F4F8));
    r.Fill(shape::Circle(c, s * 0.05f), Hex(0xFF8A1F));
    // The gear's place below the hub, as on the race screen's dial.
    r.Fill(shape::Box({s * 0.5f, s * 0.22f}, {s * 0.14f, s * 0.035f}, s * 0.03f), Hex(0x35C8FF));
    return r;
}

}  // namespace content
