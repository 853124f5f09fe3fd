/*
 * Records both reference objects in SetValue and then blends between those records, so a reference
 * that moves later does not bend the path. The camera variant runs the base step first and adds
 * its own colour, field of view and clip planes. SetValue has to come before ChangeValue, which
 * finds no target to move until then.
 */
#include "uikit/x_tween_transform.h"

#include "engine/core/transform.h"

namespace {

engine::Vector3 LerpVector(engine::Vector3 a, engine::Vector3 b, float t) {
    return engine::Vector3::Lerp(a, b, t);
}

}  // namespace

engine::GameObject& XTweenTransform::FromObject() const {
    engine::GameObject* object = from.Get();
    return object ? *object : *gameObject();
}

engine::GameObject& XTweenTransform::ToObject() const {
    engine::GameObject* object = to.Get();
    return object ? *object : *gameObject();
}

void XTweenTransform::SetValue() {
    valueRect = GetComponent<engine::RectTransform>();
    valueTrans = transform();

    // Lent to a reference that has no rectangle: with an own size of 200 by 60, a `from` of 100 by
    // 40 and a `to` without a rectangle, the size runs from 100 by 40 to 200 by 60.
    const engine::Vector2 ownSize = valueRect ? valueRect->sizeDelta() : engine::Vector2{};
    auto record = [&](engine::GameObject& reference, engine::Vector3& position,
                      engine::Vector3& rotation, engine::Vector3& scale, engine::Vector2& size) {
        engine::Transform* t = reference.transform();
        position = t->Position();
        rotation = t->EulerAngles();
        scale = t->LocalScale();
        if (auto* rect = reference.GetComponent<engine::RectTransform>()) {
            size = rect->sizeDelta();
            return true;
        }
        size = ownSize;
        return false;
    };
    const bool fromHasRect = record(FromObject(), fromPosition, fromRotation, fromScale, fromSize);
    const bool toHasRect = record(ToObject(), toPosition, toRotation, toScale, toSize);
    // One rectangle is enough, and an unset reference counts through the tween's own. With none,
    // ChangeValue leaves the size alone.
    sizeFromReference_ = fromHasRect || toHasRect;
}

void XTweenTransform::ChangeValue(float factor) {
    engine::Transform* target = valueRect ? valueRect->transform() : valueTrans.Get();
    if (!target) return;
    // Size first: a rectangle's setter lays its transform out again, which
    // would undo a position written before it.
    if (valueRect && sizeFromReference_) {
        valueRect->SetSizeDelta(engine::Vector2::Lerp(fromSize, toSize, factor));
    }
    target->SetPosition(LerpVector(fromPosition, toPosition, factor));
    target->SetEulerAngles(LerpVector(fromRotation, toRotation, factor));
    target->SetLocalScale(LerpVector(fromScale, toScale, factor));
}

// Only the reference changes here; the recorded start stays in use until SetValue runs again.
void XTweenTransform::SetStartValue() { from = gameObject(); }

void XTweenTransform::SetEndValue() { to = gameObject(); }

void XTweenTransformCamera::SetValue() {
    XTweenTransform::SetValue();
    // Has to be set before the two records below, because their fallback reads it.
    valueCam = GetComponent<engine::Camera>();
    auto record = [&](engine::GameObject& reference, engine::Color& color, float& fov,
                      float& farClip, float& nearClip) {
        const engine::Camera* camera = reference.GetComponent<engine::Camera>();
        // With a `from` camera at 60, a `to` without a camera and the own camera at 40, the field
        // of view runs from 60 to 40.
        if (!camera) camera = valueCam.Get();
        if (!camera) return;
        color = camera->backgroundColor;
        fov = camera->fieldOfView;
        farClip = camera->farClipPlane;
        nearClip = camera->nearClipPlane;
    };
    record(FromObject(), fromColor, fromFOV, fromFarClip, fromNearClip);
    record(ToObject(), toColor, toFOV, toFarClip, toNearClip);
}

void XTweenTransformCamera::ChangeValue(float factor) {
    XTweenTransform::ChangeValue(factor);
    engine::Camera* camera = valueCam.Get();
    // The transform has already moved by this point; only the camera values are skipped.
    if (!camera) return;
    camera->backgroundColor = engine::Color::Lerp(fromColor, toColor, factor);
    camera->fieldOfView = engine::Lerp(fromFOV, toFOV, factor);
    camera->farClipPlane = engine::Lerp(fromFarClip, toFarClip, factor);
    camera->nearClipPlane = engine::Lerp(fromNearClip, toNearClip, factor);
}
