/*
 * Keeps a bubble, an arrow and a frame placed around a named control. LateUpdate has FindTarget
 * hold or look up the control, hides the parts while there is none, and otherwise calls Place,
 * which measures in screen pixels with y growing upwards and applies the answer of Choose.
 * ChooseSide, BubbleCentre and Choose are plain geometry without state, so they can be called
 * without a hint.
 */
#include "tutorial/tutorial_hint.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace {

constexpr float kBobPixels = 7.0f;
constexpr float kBobPerSecond = 1.6f;
// Canvas units the frame stands off the control on each axis.
constexpr float kFramePadding = 16.0f;

engine::Rect Around(engine::Vector2 centre, engine::Vector2 size) {
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

bool Covers(const engine::Rect& a, const engine::Rect& b) {
    // Rectangles that merely share an edge do not count as covering.
    const engine::Rect overlap = a.Intersect(b);
    return overlap.width > 0.0f && overlap.height > 0.0f;
}

// With half 200 and limits 16 and 1904, a centre of 100 becomes 216. A span longer than the range
// is centred in it, which also keeps std::clamp from getting a lower bound above the upper one,
// which is undefined.
float ClampCentre(float centre, float half, float lo, float hi) {
    if (hi - lo < 2.0f * half) return (lo + hi) * 0.5f;
    return std::clamp(centre, lo + half, hi - half);
}

}  // namespace

TutorialHint::Side TutorialHint::ChooseSide(const engine::Rect& target, engine::Vector2 bubbleSize,
                                            engine::Vector2 screen, float gap, Side preferred) {
    // Tests room along the side's own axis; BubbleCentre clamps the other. On a screen 1080 px
    // high, a control with its top at 900, a gap of 34 and a bubble 150 high reach 1084, past the
    // limit of 1064, so Above is out.
    auto fits = [&](Side side) {
        switch (side) {
            case Side::Above:
                return target.yMax() + gap + bubbleSize.y <= screen.y - kMargin;
            case Side::Below:
                return target.yMin() - gap - bubbleSize.y >= kMargin;
            case Side::Right:
                return target.xMax() + gap + bubbleSize.x <= screen.x - kMargin;
            case Side::Left:
                return target.xMin() - gap - bubbleSize.x >= kMargin;
        }
        return false;
    };
    if (fits(preferred)) return preferred;
    for (Side side : {Side::Above, Side::Below, Side::Right}) {
        if (fits(side)) return side;
    }
    // The last resort, returned whether or not it has room.
    return Side::Left;
}

engine::Vector2 TutorialHint::BubbleCentre(const engine::Rect& target, engine::Vector2 bubbleSize,
                                           engine::Vector2 screen, float gap, Side side) {
    const engine::Vector2 half = bubbleSize * 0.5f;
    const engine::Vector2 c = target.center();
    switch (side) {
        case Side::Above:
            return {ClampCentre(c.x, half.x, kMargin, screen.x - kMargin),
                    target.yMax() + gap + half.y};
        case Side::Below:
            return {ClampCentre(c.x, half.x, kMargin, screen.x - kMargin),
                    target.yMin() - gap - half.y};
        case Side::Right:
            return {target.xMax() + gap + half.x,
                    ClampCentre(c.y, half.y, kMargin, screen.y - kMargin)};
        case Side::Left:
            return {target.xMin() - gap - half.x,
                    ClampCentre(c.y, half.y, kMargin, screen.y - kMargin)};
    }
    return c;
}

TutorialHint::Placement TutorialHint::Choose(const engine::Rect& target, engine::Vector2 bubbleSize,
                                             engine::Vector2 screen, float gap, Side preferred,
                                             const std::vector<engine::Rect>& clear) {
    auto coversAny = [&](engine::Vector2 centre) {
        const engine::Rect box = Around(centre, bubbleSize);
        for (const engine::Rect& r : clear) {
            if (Covers(box, r)) return true;
        }
        return false;
    };
    auto onScreen = [&](engine::Vector2 centre) {
        // Half a pixel of slack, so float rounding does not turn down a bubble clamped right to
        // the margin.
        const engine::Rect b = Around(centre, bubbleSize);
        return b.xMin() >= kMargin - 0.5f && b.xMax() <= screen.x - kMargin + 0.5f &&
               b.yMin() >= kMargin - 0.5f && b.yMax() <= screen.y - kMargin + 0.5f;
    };
    // Beside the control, a bubble may slide up or down past a control to
    // keep clear while its edge still reaches the control's height, so the
    // arrow still points straight at it.
    auto slid = [&](Side side, engine::Vector2 centre) -> std::optional<engine::Vector2> {
        if (side != Side::Left && side != Side::Right) return std::nullopt;
        for (const engine::Rect& r : clear) {
            if (!Covers(Around(centre, bubbleSize), r)) continue;
            // Above the obstacle first, then below, 8 px off it: one from 300 to 400 and a bubble
            // 100 high give centres 458 and 242.
            for (const float y : {r.yMax() + kMargin / 2 + bubbleSize.y / 2,
                                  r.yMin() - kMargin / 2 - bubbleSize.y / 2}) {
                const engine::Vector2 moved{centre.x, y};
                const engine::Rect b = Around(moved, bubbleSize);
                if (b.yMin() <= target.yMax() && b.yMax() >= target.yMin() && !coversAny(moved) &&
                    onScreen(moved))
                    return moved;
            }
        }
        return std::nullopt;
    };
    for (Side side : {preferred, Side::Above, Side::Below, Side::Right, Side::Left}) {
        // Serves as a room test: ChooseSide returns the side asked for if it fits. Left also comes
        // back when no side has room.
        if (ChooseSide(target, bubbleSize, screen, gap, side) != side) continue;
        const engine::Vector2 centre = BubbleCentre(target, bubbleSize, screen, gap, side);
        if (!coversAny(centre)) return {side, centre, true};
        if (const std::optional<engine::Vector2> moved = slid(side, centre)) {
            return {side, *moved, true};
        }
    }
    // No side is clear: stack the bubble above whatever it would cover,
    // one control at a time (each lift can only meet a control higher up).
    engine::Vector2 centre = BubbleCentre(target, bubbleSize, screen, gap, Side::Above);
    // A lift sets the bubble's bottom above the top of what it hit, so no rectangle is hit twice
    // and one pass more than their number is enough. A top at 500, a gap of 34 and a bubble 100
    // high give centre 567, bottom 517.
    for (std::size_t i = 0; i <= clear.size(); ++i) {
        const engine::Rect box = Around(centre, bubbleSize);
        const engine::Rect* hit = nullptr;
        for (const engine::Rect& r : clear) {
            if (Covers(box, r)) hit = &r;
        }
        if (!hit) break;
        centre.y = hit->yMax() + gap / 2 + bubbleSize.y / 2;
    }
    if (!coversAny(centre) && onScreen(centre)) return {Side::Above, centre, false};
    // Nothing clear was found on screen, so the bubble takes an ordinary side and may cover a
    // control in `clear`.
    const Side side = ChooseSide(target, bubbleSize, screen, gap, preferred);
    return {side, BubbleCentre(target, bubbleSize, screen, gap, side), true};
}

void TutorialHint::OnEnable() {
    // Zero lets the search below run at once instead of waiting out an old count.
    searchWait_ = 0;
    if (!FindTarget()) ShowParts(false);
}

// Holds the control while it is active in the hierarchy, else drops it and searches by name. The
// count is reset by a search whether or not it succeeds, so a control that goes away is looked for
// again after ten calls have returned false.
bool TutorialHint::FindTarget() {
    if (engine::RectTransform* t = target_.Get(); t && t->gameObject()->activeInHierarchy()) {
        return true;
    }
    target_.Reset();
    if (searchWait_-- > 0) return false;
    searchWait_ = kSearchInterval;
    engine::GameObject* found = engine::GameObject::Find(targetName);
    if (!found) return false;
    target_ = found->GetComponent<engine::RectTransform>();
    // These names are looked up along with the target, not per frame; Place skips the ones
    // inactive at the moment.
    clear_.clear();
    for (const std::string& name : keepClear) {
        if (engine::GameObject* other = engine::GameObject::Find(name)) {
            if (auto* rect = other->GetComponent<engine::RectTransform>())
                clear_.emplace_back(rect);
        }
    }
    return static_cast<bool>(target_);
}

void TutorialHint::ShowParts(bool shown) {
    // Whether the arrow shows along with the rest is the placement's call.
    for (const auto* part : {&bubble, &arrow, &highlight}) {
        if (shown && part == &arrow) continue;
        if (engine::RectTransform* rect = part->Get()) {
            if (rect->gameObject()->activeSelf() != shown) rect->gameObject()->SetActive(shown);
        }
    }
}

void TutorialHint::LateUpdate() {
    if (!FindTarget()) {
        ShowParts(false);
        return;
    }
    ShowParts(true);
    Place(*target_);
}

void TutorialHint::Place(const engine::RectTransform& target) {
    engine::RectTransform* b = bubble.Get();
    if (!b) return;
    const engine::Rect area = target.ScreenRect();
    // Canvas units to pixels: at 0.5 a bubble of 400 by 120 takes 200 by 60 px. The floor keeps
    // the frame's size below from being divided by zero.
    const float scale = std::max(0.01f, b->transform()->LossyScale().x);
    const engine::Vector2 size = b->sizeDelta() * scale;
    const engine::Vector2 screen{static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height())};
    const float gap = kGap * scale;
    std::vector<engine::Rect> clear;
    for (const auto& ref : clear_) {
        if (engine::RectTransform* r = ref.Get(); r && r->gameObject()->activeInHierarchy()) {
            clear.push_back(r->ScreenRect());
        }
    }
    const Placement placed = Choose(area, size, screen, gap, preferredSide, clear);
    side_ = placed.side;
    const engine::Vector2 centre = placed.centre;
    b->transform()->SetPosition({centre.x, centre.y, 0.0f});

    const float t = engine::Time::UnscaledTime();
    if (engine::RectTransform* a = arrow.Get()) {
        // ShowParts leaves the arrow alone when showing the rest, so it is turned back on here.
        if (a->gameObject()->activeSelf() != placed.pointed) {
            a->gameObject()->SetActive(placed.pointed);
        }
    }
    if (engine::RectTransform* a = arrow.Get(); a && placed.pointed) {
        // Between bubble and control, in line with the control's centre as far
        // as the bubble reaches, nodding towards the control.
        const float bob = std::sin(t * kBobPerSecond * 2.0f * engine::kPi) * kBobPixels * scale;
        const engine::Vector2 c = area.center();
        engine::Vector2 at;
        float angle = 0.0f;
        switch (side_) {
            case Side::Above:
                // The arrow stays with the control when the screen edge pushes the bubble aside: a
                // bubble spanning 16 to 416 over a control centred at 40 has its arrow at 40, not
                // at 216.
                at = {std::clamp(c.x, centre.x - size.x / 2, centre.x + size.x / 2),
                      area.yMax() + gap / 2 + bob};
                angle = 0.0f;
                break;
            case Side::Below:
                at = {std::clamp(c.x, centre.x - size.x / 2, centre.x + size.x / 2),
                      area.yMin() - gap / 2 - bob};
                angle = 180.0f;
                break;
            case Side::Right:
                at = {area.xMax() + gap / 2 + bob,
                      std::clamp(c.y, centre.y - size.y / 2, centre.y + size.y / 2)};
                // Drawn pointing down, the arrow points left at the control after a quarter turn
                // clockwise.
                angle = -90.0f;
                break;
            case Side::Left:
                at = {area.xMin() - gap / 2 - bob,
                      std::clamp(c.y, centre.y - size.y / 2, centre.y + size.y / 2)};
                angle = 90.0f;
                break;
        }
        a->transform()->SetPosition({at.x, at.y, 0.0f});
        a->transform()->SetEulerAngles({0.0f, 0.0f, angle});
    }
    if (engine::RectTransform* h = highlight.Get()) {
        // Size first: the rectangle's setter lays its transform out again.
        const engine::Vector2 c = area.center();
        // Pixels go back to canvas units by the bubble's scale, which the frame has to share. The
        // padding covers both edges together: 100 px at scale 0.5 gives 200 + 16 = 216 units, 8 to
        // spare at each end.
        h->SetSizeDelta({area.width / scale + kFramePadding, area.height / scale + kFramePadding});
        h->transform()->SetPosition({c.x, c.y, 0.0f});
    }
}
