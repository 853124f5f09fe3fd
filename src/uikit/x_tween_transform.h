#pragma once
// Moves a whole transform between two reference objects: world position,
// world Euler angles and local scale, and a UI rectangle's size when the
// references have one. An unset reference is the tween's own object, so a
// tween with only `to` set flies the object from where it stands.

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "uikit/x_tweener.h"

class XTweenTransform : public XTweener {
  public:
    engine::Ref<engine::GameObject> from;
    engine::Ref<engine::GameObject> to;

    engine::Ref<engine::RectTransform> valueRect;
    engine::Ref<engine::Transform> valueTrans;

    engine::Vector3 fromPosition;
    engine::Vector3 fromRotation;
    engine::Vector3 fromScale = engine::Vector3::One();
    engine::Vector2 fromSize;
    engine::Vector3 toPosition;
    engine::Vector3 toRotation;
    engine::Vector3 toScale = engine::Vector3::One();
    engine::Vector2 toSize;

    void SetValue() override;
    void ChangeValue(float factor) override;
    void SetStartValue() override;
    void SetEndValue() override;

    const char* TypeName() const override { return "XTweenTransform"; }

  protected:
    engine::GameObject& FromObject() const;
    engine::GameObject& ToObject() const;

  private:
    // A reference without a rectangle lends the animated rectangle's own
    // size, so only references that have one change it.
    bool sizeFromReference_ = false;
};

// The same flight for a camera, which also blends its background colour,
// field of view and clip planes between the references' cameras (a reference
// without a camera lends the animated camera's own values).
class XTweenTransformCamera : public XTweenTransform {
  public:
    engine::Ref<engine::Camera> valueCam;

    engine::Color fromColor = engine::Color::Black();
    float fromFOV = 60.0f;
    float fromFarClip = 1000.0f;
    float fromNearClip = 0.3f;
    engine::Color toColor = engine::Color::Black();
    float toFOV = 60.0f;
    float toFarClip = 1000.0f;
    float toNearClip = 0.3f;

    void SetValue() override;
    void ChangeValue(float factor) override;

    const char* TypeName() const override { return "XTweenTransformCamera"; }
};
