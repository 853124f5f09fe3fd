#pragma once
// The nitro control of a car that has no nitro part: the gauge empty, the
// button shown as unavailable and a one-line hint that the workshop sells
// nitro, so the control never looks ready when pressing it would do
// nothing. It looks at the player's car once the car is on the line and
// decides once per race; a car with nitro (and the tutorial's lent car,
// whose nitro the tutorial hands over) leaves everything as built.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class GameObject;
class Graphic;
class Image;
}  // namespace engine

class ZK_DragCarController;

class NitroAvailability : public engine::Component {
  public:
    // How much of their colour the button's graphics keep when unavailable;
    // its words keep more, so they still read against the road.
    static constexpr float kUnavailableAlpha = 0.35f;
    static constexpr float kUnavailableTextAlpha = 0.8f;

    engine::Ref<engine::Button> button;
    // The gauge's filled image.
    engine::Ref<engine::Image> gauge;
    // The hint; hidden until a car without nitro is on the line.
    engine::Ref<engine::GameObject> hint;
    // Faded with the button: its face, caption, key labels.
    std::vector<engine::Ref<engine::Graphic>> dimmed;

    // Whether a car can fire nitro in its race.
    static bool HasNitro(const ZK_DragCarController& car);

    bool Decided() const { return decided_; }
    bool Available() const { return available_; }

    void Awake() override;
    void LateUpdate() override;
    const char* TypeName() const override { return "NitroAvailability"; }

  private:
    void Apply(bool available);

    bool decided_ = false;
    bool available_ = true;
};
