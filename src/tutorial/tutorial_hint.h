#pragma once
// One tutorial hint: a speech bubble with an arrow pointing at the control
// it asks for, and a pulsing frame around that control. The hint finds its
// control by name, so it follows the screen's layout wherever it puts the
// control, and it sits beside it, never on it: the bubble goes on the hint's
// preferred side when there is room (where it hides the least around that
// control), else above, below, right or left, the first with room. A hint
// may name controls its bubble must leave in sight; where no side of its own
// control is clear of them, the bubble stands above them instead and the
// arrow, which would seem to point at them, hides. Every graphic of the hint
// lets clicks through; the frame's pulse is a tween of the content.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

class TutorialHint : public engine::Component {
  public:
    enum class Side { Above, Below, Right, Left };

    // Pixels between the control and the bubble, at the reference size.
    static constexpr float kGap = 34.0f;
    static constexpr float kMargin = 16.0f;
    // Frames between searches while the control is not on screen.
    static constexpr int kSearchInterval = 10;

    std::string targetName;
    Side preferredSide = Side::Above;
    engine::Ref<engine::RectTransform> bubble;
    engine::Ref<engine::RectTransform> arrow;      // drawn pointing down
    engine::Ref<engine::RectTransform> highlight;  // a frame, sized to the control
    std::vector<std::string> keepClear;            // object names of controls to leave uncovered

    struct Placement {
        Side side = Side::Above;
        engine::Vector2 centre;
        bool pointed = true;  // false: the bubble was lifted over a control to keep clear
    };

    // Where a bubble of `bubbleSize` goes for a control at `target` on a
    // screen of `screen` (all in pixels): the side and the bubble's centre.
    static Side ChooseSide(const engine::Rect& target, engine::Vector2 bubbleSize,
                           engine::Vector2 screen, float gap, Side preferred = Side::Above);
    static engine::Vector2 BubbleCentre(const engine::Rect& target, engine::Vector2 bubbleSize,
                                        engine::Vector2 screen, float gap, Side side);
    // The bubble's place when it must also stay off the `clear` rectangles.
    static Placement Choose(const engine::Rect& target, engine::Vector2 bubbleSize,
                            engine::Vector2 screen, float gap, Side preferred,
                            const std::vector<engine::Rect>& clear);

    Side side() const { return side_; }
    bool HasTarget() const { return static_cast<bool>(target_); }

    void OnEnable() override;
    void LateUpdate() override;
    const char* TypeName() const override { return "TutorialHint"; }

  private:
    bool FindTarget();
    void Place(const engine::RectTransform& target);
    void ShowParts(bool shown);

    engine::Ref<engine::RectTransform> target_;
    std::vector<engine::Ref<engine::RectTransform>> clear_;
    int searchWait_ = 0;
    Side side_ = Side::Above;
};
