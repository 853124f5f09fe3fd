#pragma once
// An on/off switch. A click while interactable flips it; `graphic` (the
// check mark) shows while it is on.
//
// In an enabled ToggleGroup at most one member is on: turning one on turns
// the others off first (each raising its own onValueChanged(false)), then
// raises this one's onValueChanged(true). Without allowSwitchOff the last
// member that is on cannot be turned off; such an attempt changes nothing
// and raises nothing. onValueChanged is raised only when the value changed.

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle final : public Selectable, public IPointerClickHandler {
  public:
    ~Toggle() override;

    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* checkMark);

    void OnEnable() override;
    void OnPointerClick(const PointerEventData& data) override;

    const char* TypeName() const override { return "Toggle"; }

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowCheckMark();

    bool isOn_ = true;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
};

}  // namespace engine
