/*
 * Enforces exclusivity together with Toggle::Set, which calls back into the group while it
 * switches a member. Members filters the registered references afresh for each query, so hiding a
 * toggle needs no bookkeeping here. The switching loops run over that copy, so a handler that adds
 * or removes a member does not disturb them.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle* toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) {
        toggles_.emplace_back(toggle);
    }
}

void ToggleGroup::Unregister(const Toggle* toggle) {
    // References that no longer resolve are dropped along the way.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

std::vector<Toggle*> ToggleGroup::Members() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : toggles_) {
        Toggle* toggle = t.Get();
        if (toggle && toggle->IsActiveAndEnabled() && toggle->group() == this)
            out.push_back(toggle);
    }
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    const auto members = Members();
    return std::any_of(members.begin(), members.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : Members()) {
        if (t->isOn()) on.push_back(t);
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool keep = allowSwitchOff;
    // With switching off disallowed, Set would put the last toggle straight back on.
    allowSwitchOff = true;
    for (Toggle* t : Members()) t->Set(false, notify);
    allowSwitchOff = keep;
}

// `on` must already be on: otherwise the last Set(false) finds no toggle on and reverts itself
// unless allowSwitchOff is set.
void ToggleGroup::NotifyToggleOn(const Toggle* on, bool notify) {
    for (Toggle* t : Members()) {
        if (t != on && t->isOn()) t->Set(false, notify);
    }
}

void ToggleGroup::Start() {
    const auto members = Members();
    if (members.empty()) return;
    const auto on = ActiveToggles();
    if (on.empty()) {
        if (!allowSwitchOff) members.front()->SetIsOn(true);
    } else if (on.size() > 1) {
        // The earliest registered stays on; the rest raise onValueChanged(false).
        NotifyToggleOn(on.front(), true);
    }
}

}  // namespace engine
