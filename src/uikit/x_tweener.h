#pragma once
// The timing half of every UI tween: start delay, duration, easing curve,
// play style and direction. A derived tween supplies the property it moves
// through the five hooks below; the base never touches a property itself.
//
// A tween plays by itself when its object becomes active. It advances once
// per rendered frame in real time (a frame counts for at most 0.2 s, so a
// hitch never makes an animation jump to its end), and a tween that does not
// ignore the time scale stands still while the game is slowed or frozen.

#include "engine/core/animation_curve.h"
#include "engine/core/component.h"

class XTweener : public engine::Component {
  public:
    enum class Style { Once = 0, Loop = 1, PingPong = 2 };

    // The longest step one frame may take, in seconds of real time.
    static constexpr float kMaxFrameStep = 0.2f;
    // Where a backward pass starts, short of the end so it runs at once.
    static constexpr float kReverseStartOffset = 0.01f;

    static engine::AnimationCurve DefaultCurve();

    bool tweenerVisible = true;
    Style playStyle = Style::Once;
    engine::AnimationCurve animationCurve = DefaultCurve();
    float duration = 1.0f;    // seconds of one pass
    float startDelay = 0.0f;  // seconds before the first pass
    bool ignoreTimescale = true;
    float tweenTimer = 0.0f;  // seconds into the pass; negative during the delay
    int reverse = 0;          // -1 plays backwards; 0 and 1 forwards
    bool playing = true;
    bool resetAndPlayOnEnable = true;

    void Stop();
    void Sample(float factor);
    void SetActive(bool aBool);
    void ResetToBegin();
    void Play();
    void PlayForward();
    void PlayReverse();
    void PlayBack();
    void SetPlayStyle(Style style);

    // Hooks for the property; the base versions do nothing.
    virtual void SetValue() {}
    virtual void ChangeValue(float /*factor*/) {}
    virtual void ObjectType() {}
    virtual void SetStartValue() {}
    virtual void SetEndValue() {}

    void OnEnable() override;
    void Start() override;
    void Update() override;

    const char* TypeName() const override { return "XTweener"; }

  private:
    void FinishPass();
};
