#pragma once
// Makes its toggles exclusive (toggle.h). Only members that are enabled on
// active objects take part, so a toggle on a hidden panel neither counts as
// on nor is switched off.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class Toggle;

class ToggleGroup final : public Component {
  public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;  // the taking-part members that are on
    void SetAllTogglesOff(bool notify = true);

    // Before the first frame a group that may not be empty gets its first
    // member switched on, and one with several on keeps only the first.
    void Start() override;

    const char* TypeName() const override { return "ToggleGroup"; }

  private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(const Toggle* toggle);
    void NotifyToggleOn(const Toggle* on, bool notify);
    std::vector<Toggle*> Members() const;

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
