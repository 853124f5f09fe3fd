#pragma once
// Escape in the menu asks whether to leave the game: a small dialog over the
// menu with "Quit" and "Keep playing". Quitting from it saves the way the
// window's close button does (which still quits at once, without asking).

#include <span>

#include "content/localization/text_row.h"
#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace content {

class QuitDialog final : public engine::Component {
  public:
    static QuitDialog* Instance;

    engine::GameObject* dialog = nullptr;  // shown while the game asks

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    const char* TypeName() const override { return "QuitDialog"; }

    bool IsOpen() const;
    void Open();
    void Close();
    // Leaves the game: the focus-loss save first, then the quit, as closing
    // the window does.
    void QuitGame();

  private:
    bool isInstance_ = false;
    // Escape on a race's result screen returns to the menu; the press that
    // left the race must not also open the dialog there.
    bool wasInMenu_ = false;
};

// Made once by the start-up scene; lives for the whole run.
void BuildQuitDialog();

}  // namespace content
