#pragma once
// The dyno chart: power and torque against engine speed for one or more
// sets of curves, each in its colour (power a solid line, torque a dashed
// one, so neither colour nor style alone carries a line), on a grid with a
// mark every 1000 rpm. Painted on the chart canvas the run chart uses,
// twice the pixels of its rectangle so it stays crisp on a phone; figures
// and words go on top as texts.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "strip/dyno.h"

namespace engine {
class GameObject;
class RawImage;
class Text;
class Texture2D;
class Transform;
}  // namespace engine

namespace strip {

struct DynoLine {
    DynoCurves curves;
    engine::Color colour;
    std::string caption;  // in the legend, in the line's colour
};

struct DynoScale {
    static constexpr int kPixelsPerUnit = 2;

    engine::Vector2 size{336, 146};  // the plot's rectangle, in canvas units
    float minRPM = DynoCurves::kFromRPM;
    float maxRPM = 7000.0f;
    float maxValue = 100.0f;
    float valueStep = 20.0f;  // a grid line and a figure every so much

    int PixelWidth() const { return static_cast<int>(size.x) * kPixelsPerUnit; }
    int PixelHeight() const { return static_cast<int>(size.y) * kPixelsPerUnit; }
    // Pixels of the texture, the bottom row 0.
    float X(float rpm) const;
    float Y(float value) const;
};

// A scale that holds every curve given, its top a whole grid step above
// the highest point.
DynoScale DynoScaleFor(const std::vector<const DynoCurves*>& curves, engine::Vector2 size);
std::shared_ptr<engine::Texture2D> DrawDynoChart(const std::vector<DynoLine>& lines,
                                                 const DynoScale& scale);

// A chart on screen. Show() paints the lines and writes the figures; the
// lines shown stay readable for the script driver and for tests. The
// legend has room for two lines' captions.
class DynoChart : public engine::Component {
  public:
    engine::Ref<engine::Text> title;  // top left
    engine::Ref<engine::RawImage> plot;
    engine::Ref<engine::GameObject> labels;  // the axes' figures, over the plot
    engine::Ref<engine::GameObject> legend;  // the lines' captions, above it

    // With `scale` unset, one that fits the lines.
    void Show(std::vector<DynoLine> lines);
    void Show(std::vector<DynoLine> lines, const DynoScale& scale);
    void Clear();

    const std::vector<DynoLine>& Lines() const { return lines_; }
    const DynoScale& Scale() const { return scale_; }

    const char* TypeName() const override { return "DynoChart"; }

  private:
    void WriteLabels();
    void WriteLegend();

    std::vector<DynoLine> lines_;
    DynoScale scale_;
};

// A chart of `size` canvas units under `parent`: the title (from the
// language tables when `titleKey` is set) on the top row, the legend at
// the right of it and on the row under it, then the plot with the key to the lines' styles in its
// corner, the revs' figures below it and the values' at its left.
DynoChart* BuildDynoChart(engine::Transform* parent, const std::string& name,
                          const std::string& titleKey, engine::Vector2 anchor, engine::Vector2 size,
                          engine::Vector2 offset);

}  // namespace strip
