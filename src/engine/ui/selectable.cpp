/*
 * Pointer events and setters change a little state here (two pointer counts, the interactable
 * flag, the colours, the target), then call RefreshVisual, which works out the state afresh and
 * tints the graphic. The selection is not stored in the widget: it is read from the event system,
 * so a current one must exist whenever the state is computed for an enabled, interactable widget.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine {

void Selectable::Awake() { RefreshVisual(); }

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    // The flag is already false here, so a refresh set off by the deselection finds Disabled.
    if (!interactable_ && IsSelected()) EventSystem::current()->SetSelectedGameObject(nullptr);
    RefreshVisual();
}

bool Selectable::IsInteractable() const { return interactable_ && IsActiveAndEnabled(); }

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The old graphic would otherwise keep the tint of the last state.
    if (Graphic* old = targetGraphic_.Get(); old && old != graphic) old->SetTint(Color::White());
    targetGraphic_ = graphic;
    // Set even for null, so RefreshVisual does not put the object's own graphic back.
    targetChosen_ = true;
    RefreshVisual();
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    RefreshVisual();
}

void Selectable::Select() { EventSystem::current()->SetSelectedGameObject(gameObject()); }

bool Selectable::IsSelected() const {
    return EventSystem::current()->currentSelectedGameObject() == gameObject();
}

SelectionState Selectable::currentSelectionState() const {
    if (!interactable_) return SelectionState::Disabled;
    // A switched-off widget shows its resting colour, not a stale state.
    if (!IsActiveAndEnabled()) return SelectionState::Normal;
    // A held pointer that slides off drops this to Selected, as the press also selected the
    // widget.
    if (pointersDown_ > 0 && pointersInside_ > 0) return SelectionState::Pressed;
    if (IsSelected()) return SelectionState::Selected;
    if (pointersInside_ > 0) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshVisual() {
    // A graphic added after the widget still becomes its target.
    if (!targetChosen_ && !targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
    Graphic* g = targetGraphic_.Get();
    if (!g) return;
    if (transition == Transition::None) {
        g->SetTint(Color::White());
        return;
    }
    Color c = colors_.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            c = colors_.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors_.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors_.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors_.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors_.disabledColor;
            break;
    }
    const float m = colors_.colorMultiplier;
    // Alpha is scaled too: with a multiplier of 2 the default disabled alpha 0.5 becomes 1, and
    // 0.78 gives 1.56, cut to 1.
    g->SetTint({Clamp01(c.r * m), Clamp01(c.g * m), Clamp01(c.b * m), Clamp01(c.a * m)});
}

void Selectable::OnDisable() {
    pointersDown_ = 0;
    pointersInside_ = 0;
    RefreshVisual();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    ++pointersDown_;
    Select();
    RefreshVisual();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // A press ignored while not interactable was never counted, so its release may find 0; at -1
    // the next press would only reach 0 and not show.
    pointersDown_ = std::max(pointersDown_ - 1, 0);
    RefreshVisual();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    ++pointersInside_;
    RefreshVisual();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    pointersInside_ = std::max(pointersInside_ - 1, 0);
    RefreshVisual();
}

}  // namespace engine
