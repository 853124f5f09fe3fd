/*
 * Paints curves into a texture and lays text objects over it. BuildDynoChart makes the object tree
 * once and shows an empty grid; each later Show fits or takes a DynoScale, repaints the texture
 * and writes the axis figures and legend anew. Painted lines and figures go through the same
 * scale_, which keeps them in register. The scale answers in texture pixels, kPixelsPerUnit to a
 * canvas unit, so text positions are divided back by that factor.
 */
#include "strip/dyno_chart.h"

#include <algorithm>
#include <cmath>

#include "content/ui_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/texture2d.h"
#include "strip/chart_canvas.h"
#include "strip/look.h"
#include "uikit/figures.h"
#include "uikit/x_localization.h"

namespace strip {
namespace {

using engine::Vector2;

constexpr engine::Color kPlotGround = look::Hex(0x0E131C);
constexpr engine::Color kGrid = look::Hex(0x2A3344);
constexpr float kTitleHeight = 22.0f;
constexpr float kLegendHeight = 20.0f;
// Around the plot, in canvas units: the values' figures on the left, the
// revs' below.
constexpr float kPlotLeft = 36.0f;
constexpr float kPlotRight = 8.0f;
// Both text rows and a gap of 6: 22 + 20 + 6 = 48 units above the plot.
constexpr float kPlotTop = kTitleHeight + kLegendHeight + 6.0f;
constexpr float kPlotBottom = 22.0f;

// 1, 2 or 5 times a power of ten: figures a player reads at a glance.
float NiceStep(float raw) {
    // The logarithm below needs a positive number.
    if (raw <= 0.0f) return 1.0f;
    // For raw 26 the magnitude is 10; 10 and 20 are too small, so the step is 50. For raw 70 even
    // 50 is too small, and the fallback gives 100.
    const float magnitude = std::pow(10.0f, std::floor(std::log10(raw)));
    for (float m : {1.0f, 2.0f, 5.0f}) {
        if (raw <= m * magnitude) return m * magnitude;
    }
    return 10.0f * magnitude;
}

std::vector<Vector2> Plotted(const DynoCurves& curves, const DynoScale& s, bool power) {
    std::vector<Vector2> points;
    points.reserve(curves.points.size());
    for (const DynoPoint& p : curves.points)
        points.push_back({s.X(p.rpm), s.Y(power ? p.power : p.torque)});
    return points;
}

// Dashes along the line, `on` pixels drawn and `off` left, measured along it.
void Dashed(ChartCanvas& canvas, const std::vector<Vector2>& points, float width, float on,
            float off, engine::Color c) {
    // Distance along the whole line, carried from one segment to the next, while `done` starts
    // again in each. Points may lie closer together than one dash, so restarting the pattern at
    // each point would run the dashes into a solid line.
    float along = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vector2 a = points[i - 1], b = points[i];
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        float done = 0.0f;
        // Two equal points have length 0 and skip this loop, so the divisions by length never meet
        // zero.
        while (done < length) {
            const float phase = std::fmod(along, on + off);
            const bool drawing = phase < on;
            // Goes to the end of the segment or of the current dash or gap, whichever is nearer.
            // With 10 on and 7 off, a phase of 12 lies in a gap with 5 left.
            const float run = std::min(length - done, drawing ? on - phase : on + off - phase);
            if (drawing) {
                const float t0 = done / length, t1 = (done + run) / length;
                canvas.Line({a.x + dx * t0, a.y + dy * t0}, {a.x + dx * t1, a.y + dy * t1}, width,
                            c);
            }
            done += run;
            along += run;
        }
    }
}

// One decimal is enough for the steps DynoScaleFor picks: its raw step is at least 0.25, which
// NiceStep rounds up to 0.5.
std::string ValueFigure(float value, float step) {
    return figures::Decimal(static_cast<double>(value), step < 1.0f ? 1 : 0);
}

}  // namespace

// minRPM maps to 0 and maxRPM to the full width; speeds outside are held at the edges. The span is
// at least 1, so equal limits do not divide by zero.
float DynoScale::X(float rpm) const {
    const float w = static_cast<float>(PixelWidth());
    const float span = std::max(maxRPM - minRPM, 1.0f);
    return std::clamp((rpm - minRPM) / span, 0.0f, 1.0f) * w;
}

float DynoScale::Y(float value) const {
    const float h = static_cast<float>(PixelHeight());
    return std::clamp(value / std::max(maxValue, 1e-6f), 0.0f, 1.0f) * h;
}

DynoScale DynoScaleFor(const std::vector<const DynoCurves*>& curves, Vector2 size) {
    DynoScale s;
    s.size = size;
    float peak = 0.0f, revs = 0.0f;
    for (const DynoCurves* c : curves) {
        // Null entries are allowed and count for nothing.
        if (!c) continue;
        // Power and torque share one value axis, so the larger of the two peaks sets its height.
        peak = std::max({peak, c->PeakPower(), c->PeakTorque()});
        revs = std::max(revs, c->maxRPM);
    }
    // With no curves, or no limit above minRPM, the default maxRPM stays.
    if (revs > s.minRPM) s.maxRPM = revs;
    // Four or five grid lines up the side.
    s.valueStep = NiceStep(std::max(peak, 1.0f) / 4.0f);
    // The 4 % keeps a peak off the top edge. A peak of 195 has a step of 50, and 202.8 rounds up
    // to 250; without the margin the top would be 200. With no curves the peak counts as 1, giving
    // a step of 0.5 and a top of 1.5.
    s.maxValue = std::ceil(std::max(peak, 1.0f) * 1.04f / s.valueStep) * s.valueStep;
    return s;
}

std::shared_ptr<engine::Texture2D> DrawDynoChart(const std::vector<DynoLine>& lines,
                                                 const DynoScale& s) {
    const int w = s.PixelWidth(), h = s.PixelHeight();
    ChartCanvas canvas(w, h, kPlotGround);
    const auto unit = static_cast<float>(DynoScale::kPixelsPerUnit);
    // A rule every 1000 rpm, brighter every 2000 where the figures are.
    for (int r = 1000; r <= static_cast<int>(s.maxRPM); r += 1000) {
        if (static_cast<float>(r) < s.minRPM) continue;
        canvas.VLine(s.X(static_cast<float>(r)), 0.0f, static_cast<float>(h), unit,
                     engine::Color{kGrid.r, kGrid.g, kGrid.b, r % 2000 == 0 ? 1.0f : 0.55f});
    }
    // The hundredth of a step lets the top line through when repeated adding has rounded v
    // slightly past maxValue.
    for (float v = s.valueStep; v <= s.maxValue + s.valueStep * 0.01f; v += s.valueStep)
        canvas.HLine(s.Y(v), 0.0f, static_cast<float>(w), unit, look::Hex(0x2A3344, 0.8f));
    // The rev limit: where every curve ends.
    canvas.VLine(s.X(s.maxRPM) - unit, 0.0f, static_cast<float>(h), unit * 1.5f,
                 look::Hex(0xFF3B3B, 0.55f));
    // Each line over the ones given before it.
    for (const DynoLine& line : lines) {
        // Torque goes down first, so the solid power line covers its dashes where the two cross.
        Dashed(canvas, Plotted(line.curves, s, false), unit * 1.6f, unit * 5.0f, unit * 3.5f,
               line.colour);
        canvas.Polyline(Plotted(line.curves, s, true), unit * 2.2f, line.colour);
    }
    return canvas.ToTexture("DynoChart");
}

void DynoChart::Show(std::vector<DynoLine> lines) {
    std::vector<const DynoCurves*> curves;
    // These pointers look into `lines`, so the scale has to be worked out before the vector is
    // moved on.
    for (const DynoLine& line : lines) curves.push_back(&line.curves);
    Vector2 size = scale_.size;
    if (plot) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(plot->transform()))
            size = rect->sizeDelta();
    }
    const DynoScale scale = DynoScaleFor(curves, size);
    Show(std::move(lines), scale);
}

void DynoChart::Show(std::vector<DynoLine> lines, const DynoScale& scale) {
    // Stored first, because the label and legend writers read the members rather than the
    // arguments.
    lines_ = std::move(lines);
    scale_ = scale;
    if (plot) plot->texture = DrawDynoChart(lines_, scale_);
    WriteLabels();
    WriteLegend();
}

// Keeps scale_, so the figures already on the axes still fit the empty grid and only the legend is
// rewritten.
void DynoChart::Clear() {
    lines_.clear();
    if (plot) plot->texture = DrawDynoChart(lines_, scale_);
    WriteLegend();
}

namespace {

void RemoveChildren(engine::Transform* t) {
    // A copy, since detaching a child changes the parent's own list. Detaching before Destroy
    // means new texts never sit beside old ones under the same parent.
    std::vector<engine::Transform*> old = t->Children();
    for (engine::Transform* child : old) {
        child->SetParent(nullptr);
        engine::Destroy(child->gameObject());
    }
}

}  // namespace

void DynoChart::WriteLabels() {
    if (!labels) return;
    engine::Transform* t = labels->transform();
    RemoveChildren(t);
    const auto unit = static_cast<float>(DynoScale::kPixelsPerUnit);
    // From the plot's pixels to offsets from the middle of the labels'
    // rectangle, which is the plot's.
    auto at = [&](float px, float py) {
        // On a plot 336 units wide, pixel 0 becomes -168 and pixel 672 becomes 168.
        return Vector2{px / unit - scale_.size.x * 0.5f, py / unit - scale_.size.y * 0.5f};
    };
    for (int r = 2000; r <= static_cast<int>(scale_.maxRPM); r += 2000) {
        look::Label(t, "Revs", std::to_string(r), 14, look::kTextDim, {0.5f, 0.5f}, {44, 18},
                    at(scale_.X(static_cast<float>(r)), -10.0f * unit));
    }
    engine::Text* rpm = look::KeyLabel(t, "RevsUnit", "dyno.rpm", 14, look::kTextDim, {1.0f, 0.0f},
                                       {60, 18}, {0, -19});
    rpm->alignment = engine::TextAnchor::MiddleRight;
    // The same bounds as the grid loop in DrawDynoChart, so each value line gets its figure;
    // change both together.
    for (float v = scale_.valueStep; v <= scale_.maxValue + scale_.valueStep * 0.01f;
         v += scale_.valueStep) {
        engine::Text* figure =
            look::Label(t, "Value", ValueFigure(v, scale_.valueStep), 14, look::kTextDim,
                        {0.5f, 0.5f}, {34, 18}, at(-19.0f * unit, scale_.Y(v)));
        figure->alignment = engine::TextAnchor::MiddleRight;
    }
}

void DynoChart::WriteLegend() {
    if (!legend) return;
    engine::Transform* t = legend->transform();
    RemoveChildren(t);
    const auto* rect = dynamic_cast<const engine::RectTransform*>(t);
    const float width = rect ? rect->sizeDelta().x : scale_.size.x;
    // A column at the right: the first caption beside the title, the
    // second on the row under it, so each has room for its figures.
    for (std::size_t i = 0; i < lines_.size() && i < 2; ++i) {
        // Further lines are painted but get no caption. The first caption takes 60 % of the width,
        // leaving the rest of that row to the title.
        const bool first = i == 0;
        engine::Text* caption = look::Label(
            t, "Caption", "\u25CF " + lines_[i].caption, 14, lines_[i].colour, {1.0f, 1.0f},
            {first ? width * 0.6f : width, first ? kTitleHeight : kLegendHeight},
            {0.0f, first ? 0.0f : -kTitleHeight});
        caption->alignment = engine::TextAnchor::MiddleRight;
    }
}

DynoChart* BuildDynoChart(engine::Transform* parent, const std::string& name,
                          const std::string& titleKey, Vector2 anchor, Vector2 size,
                          Vector2 offset) {
    engine::RectTransform* frame = content::CreateRect(name, parent, anchor, size, offset);
    auto* chart = frame->gameObject()->AddComponent<DynoChart>();
    engine::Transform* f = frame->transform();
    const float inner = size.x - kPlotRight;
    // Without a key the title starts blank for the caller to fill, as RaceDynoPage::Open does.
    engine::Text* title = titleKey.empty()
                              ? look::Label(f, "title", "", 16, look::kText, {0.0f, 1.0f},
                                            {inner, kTitleHeight}, {}, true)
                              : look::KeyLabel(f, "title", titleKey, 16, look::kText, {0.0f, 1.0f},
                                               {inner, kTitleHeight}, {}, true);
    title->alignment = engine::TextAnchor::MiddleLeft;
    chart->title = title;
    engine::RectTransform* legend =
        content::CreateRect("legend", f, {0.0f, 1.0f}, {inner, kTitleHeight + kLegendHeight});
    chart->legend = legend->gameObject();
    const Vector2 plotSize{size.x - kPlotLeft - kPlotRight, size.y - kPlotTop - kPlotBottom};
    engine::RectTransform* plot =
        content::CreateRect("plot", f, {0.0f, 0.0f}, plotSize, {kPlotLeft, kPlotBottom});
    auto* image = plot->gameObject()->AddComponent<engine::RawImage>();
    image->raycastTarget = false;
    chart->plot = image;
    // Which curve is which by its style, as the legend says whose by colour:
    // in the plot's top left, which the curves never reach (a torque curve
    // starts at 60 % of its peak, a power curve near nothing).
    const char* keys[] = {"dyno.key.power", "dyno.key.torque"};
    // The keys hang on the plot and not on `labels`, whose children are removed at each redraw.
    for (int i = 0; i < 2; ++i) {
        engine::Text* key =
            look::KeyLabel(plot->transform(), "Key", keys[i], 14, look::kTextDim, {0.0f, 1.0f},
                           {plotSize.x * 0.6f, 18}, {8.0f, -4.0f - 18.0f * static_cast<float>(i)});
        key->alignment = engine::TextAnchor::MiddleLeft;
    }
    // Centred on the plot and equal to it in size, as the offsets in WriteLabels assume.
    engine::RectTransform* labels =
        content::CreateRect("labels", plot->transform(), {0.5f, 0.5f}, plotSize);
    chart->labels = labels->gameObject();
    // Comes last because Show skips any part whose reference is not yet set.
    chart->Show({}, DynoScaleFor({}, plotSize));
    return chart;
}

}  // namespace strip
