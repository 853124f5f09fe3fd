#include "tutorial/tutorial_hint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace {

constexpr float kBobPixels = 7.0f;
constexpr float kBobPerSecond = 1.6f;
// Canvas units the frame stands off the control on each axis.
constexpr float kFramePadding = 16.0f;

float ClampCentre(float centre, float half, float lo, float hi) {
    if (hi - lo < 2.0f * half) return (lo + hi) * 0.5f;
    return std::clamp(centre, lo + half, hi - half);
}

}  // namespace

TutorialHint::Side TutorialHint::ChooseSide(const engine::Rect& target, engine::Vector2 bubbleSize,
                                            engine::Vector2 screen, float gap, Side preferred) {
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

void TutorialHint::OnEnable() {
    searchWait_ = 0;
    if (!FindTarget()) ShowParts(false);
}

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
    return static_cast<bool>(target_);
}

void TutorialHint::ShowParts(bool shown) {
    for (const auto* part : {&bubble, &arrow, &highlight}) {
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
    const float scale = std::max(0.01f, b->transform()->LossyScale().x);
    const engine::Vector2 size = b->sizeDelta() * scale;
    const engine::Vector2 screen{static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height())};
    const float gap = kGap * scale;
    side_ = ChooseSide(area, size, screen, gap, preferredSide);
    const engine::Vector2 centre = BubbleCentre(area, size, screen, gap, side_);
    b->transform()->SetPosition({centre.x, centre.y, 0.0f});

    const float t = engine::Time::UnscaledTime();
    if (engine::RectTransform* a = arrow.Get()) {
        // Between bubble and control, in line with the control's centre as far
        // as the bubble reaches, nodding towards the control.
        const float bob = std::sin(t * kBobPerSecond * 2.0f * engine::kPi) * kBobPixels * scale;
        const engine::Vector2 c = area.center();
        engine::Vector2 at;
        float angle = 0.0f;
        switch (side_) {
            case Side::Above:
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
        h->SetSizeDelta({area.width / scale + kFramePadding, area.height / scale + kFramePadding});
        h->transform()->SetPosition({c.x, c.y, 0.0f});
    }
}
