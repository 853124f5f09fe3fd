/*
 * Turns each value change of the header toggle into a flip of the tab's state, then reports it to
 * subscribers and recolours the caption.
 */
#include "menu/tab.h"

#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

void Tab::Start() {
    if (!TabToggle) return;
    toggleToken_ = TabToggle->onValueChanged.Subscribe([this](bool on) { OnTabBtnClick(on); });
    state_ = TabToggle->isOn() ? State::Active : State::Disabled;
}

void Tab::OnDestroy() {
    if (engine::Toggle* toggle = TabToggle.Get()) toggle->onValueChanged.Unsubscribe(toggleToken_);
}

void Tab::SetState(State state) {
    state_ = state;
    if (Content) Content->SetActive(state == State::Active);
}

void Tab::OnTabBtnClick(bool /*enabled*/) {
    // Active is 0 and Disabled is 1, so |state - 1| swaps them: |0 - 1| = 1 and |1 - 1| = 0.
    SetState(static_cast<State>(std::abs(static_cast<std::int32_t>(state_) - 1)));
    OnStateChanged.Raise(this);
    if (TabHeader && TabToggle) {
        TabHeader->color = TabToggle->isOn() ? EnabledHeaderColor : DisabledHeaderColor;
    }
}
