#include "content/race/progress_strip_ui.h"

#include <memory>
#include <string>

#include "content/pictures/raster.h"
#include "content/ui_builder.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "presentation/game_top_panel_controller.h"

namespace content {
namespace {

using namespace palette;

constexpr float kStripWidth = 500.0f;
constexpr float kDot = 14.0f;
constexpr float kDotApart = 5.0f;
constexpr const char* kDotPath = "UI/Race/ProgressDot";

// A white disc tinted per car. It stands well above the thin track and gap
// bar, so its edge reads against the dark top bar all round, with no rim.
std::shared_ptr<engine::Sprite> Dot() {
    if (!engine::Resources::Exists(kDotPath)) {
        engine::Resources::Register(kDotPath, []() -> std::shared_ptr<engine::Asset> {
            constexpr int kSize = 28;
            Raster r(kSize, kSize);
            const engine::Vector2 c{kSize / 2.0f, kSize / 2.0f};
            r.Fill(shape::Circle(c, 12.0f), engine::Color::White());
            return engine::Sprite::Create(r.ToTexture("ProgressDot"));
        });
    }
    return engine::Resources::Load<engine::Sprite>(kDotPath);
}

engine::RectTransform* Piece(const std::string& name, engine::RectTransform* strip,
                             engine::Vector2 size, engine::Vector2 pivot) {
    engine::RectTransform* rect = CreateRect(name, strip->transform(), {0.0f, 0.5f}, size);
    rect->SetPivot(pivot);
    rect->SetAnchoredPosition({0, 0});
    return rect;
}

}  // namespace

void BuildProgressStrip(engine::RectTransform* bar, GameTopPanelController* panel) {
    engine::RectTransform* strip =
        CreateRect("Progress", bar->transform(), {0.5f, 0.0f}, {kStripWidth, 4}, {0, 7});
    AddImage(strip, kRaised)->raycastTarget = false;
    // The finish: a light post at the right end.
    AddImage(CreateRect("Finish", strip->transform(), {1.0f, 0.5f}, {3, 12}), kTextDim)
        ->raycastTarget = false;

    engine::RectTransform* gap = Piece("Gap", strip, {0, 4}, {0.0f, 0.5f});
    engine::Image* fill = AddImage(gap, kGo);
    fill->raycastTarget = false;
    // The two dots ride a little apart across the track, so level cars still
    // show two dots rather than one on top of the other.
    engine::RectTransform* rival = Piece("RivalDot", strip, {kDot, kDot}, {0.5f, 0.5f});
    rival->SetAnchoredPosition({0, -kDotApart});
    engine::Image* rivalImage = AddImage(rival, kTextDim);
    rivalImage->sprite = Dot();
    rivalImage->raycastTarget = false;
    // Drawn last, so the player's own dot is on top where the two meet.
    engine::RectTransform* own = Piece("PlayerDot", strip, {kDot, kDot}, {0.5f, 0.5f});
    own->SetAnchoredPosition({0, kDotApart});
    engine::Image* ownImage = AddImage(own, kAccent);
    ownImage->sprite = Dot();
    ownImage->raycastTarget = false;

    panel->progressTrack = strip;
    panel->playerDot = own;
    panel->rivalDot = rival;
    panel->gapBar = gap;
    panel->gapFill = fill;
}

}  // namespace content
