#pragma once
// The final screen, shown once in a career after the last chapter's bosses
// fall: a title and a thank-you message typed out letter by letter with a
// key click, then the credits, after which the screen closes itself. Every
// wait is in real time, so a frozen game does not stop the typing.

#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

class FinishGamePanel : public engine::Component {
  public:
    static constexpr float kTextWaitMin = 0.06f;
    static constexpr float kTextWaitMax = 0.13f;
    static constexpr float kSmallPrintWaitMax = 0.1f;
    static constexpr float kCloseAfter = 15.0f;

    engine::Text* title = nullptr;
    engine::Text* message = nullptr;
    engine::Text* smallPrint = nullptr;
    // Its clip is the key click.
    engine::AudioSource* AudioSource = nullptr;

    std::string titleText = "Congratulations!";
    std::string messageText =
        "You have defeated all bosses!\n\nWe hope that you enjoyed our game.\n\nTill we add new "
        "chapters you can race in ranking race and try to unlock all cars!\n\nThank you for "
        "playing.";
    std::string smallPrintText = "Shiftpoint - made with care by the Shiftpoint team.";

    void OnEnable() override;
    const char* TypeName() const override { return "FinishGamePanel"; }

  private:
    engine::Routine TypeEverything();
};
