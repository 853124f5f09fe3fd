/*
 * Keeps a switch, its check mark and its group in step. Clicks and both setters end in Set, which
 * changes isOn_, lets an active group turn the others off, retints the mark and raises the event
 * last. Joining an active group while on turns the others off as well.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace engine {

Toggle::~Toggle() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.Get() == group) return;
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = group;
    if (group) {
        group->Register(this);
        // A member that joins switched on wins: a group never holds two that are on.
        if (isOn_ && IsActiveAndEnabled() && group->IsActiveAndEnabled())
            group->NotifyToggleOn(this, true);
    }
}

void Toggle::SetGraphic(Graphic* checkMark) {
    graphic_ = checkMark;
    ShowCheckMark();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheckMark();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    const bool before = isOn_;
    // Stored before asking the group, so AnyTogglesOn no longer counts this toggle when it is
    // going off.
    isOn_ = on;
    ToggleGroup* g = group_.Get();
    if (g && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // When the last one may not go off, isOn_ returns to true, which equals `before`, so no
        // event follows.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    ShowCheckMark();
    if (notify && isOn_ != before) onValueChanged.Raise(isOn_);
}

void Toggle::ShowCheckMark() {
    if (Graphic* g = graphic_.Get()) g->SetTint({1.0f, 1.0f, 1.0f, isOn_ ? 1.0f : 0.0f});
}

}  // namespace engine
