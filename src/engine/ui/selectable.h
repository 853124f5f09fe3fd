#pragma once
// Base of the widgets the player operates (buttons, toggles). It follows the
// pointer and the selection and tints its target graphic by state:
// disabled when not interactable, else pressed while held with the pointer
// over it, else selected, else highlighted while the pointer is over it,
// else normal. Colours change at once; nothing fades.
//
// A widget that is not interactable ignores the pointer but its graphic still
// catches it, so it keeps clicks from reaching what lies beneath.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/event_interfaces.h"

namespace engine {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class Transition { None, ColorTint };

struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    Transition transition = Transition::ColorTint;

    bool interactable() const { return interactable_; }
    // Losing interactability also gives up the current selection.
    void SetInteractable(bool interactable);
    // Interactable, enabled and on an active object.
    bool IsInteractable() const;

    // The graphic tinted by state; unless set, the first graphic on the object.
    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);

    // Makes this the event system's current selection.
    void Select();
    bool IsSelected() const;
    SelectionState currentSelectionState() const;

    void Awake() override;
    void OnEnable() override { RefreshVisual(); }
    void OnDisable() override;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnSelect() override { RefreshVisual(); }
    void OnDeselect() override { RefreshVisual(); }

  protected:
    Selectable() = default;
    void RefreshVisual();

  private:
    bool interactable_ = true;
    // Counts, not flags: several fingers may press or hover one widget, and
    // the first to leave must not make it look let go.
    int pointersDown_ = 0;
    int pointersInside_ = 0;
    Ref<Graphic> targetGraphic_;
    bool targetChosen_ = false;
    ColorBlock colors_;
};

}  // namespace engine
