#pragma once
// The start countdown: 3, 2, 1 and "Go" one second apart, then, one second
// after "Go", the signal that launches the cars. Counts in game time, so it
// pauses with the game.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
class Text;
}

class CountDownTimer : public engine::Component {
  public:
    static constexpr std::int32_t kStartValue = 4;

    engine::Event<> OnCountDownFinished = engine::Event<>::WithNoOpHandler();
    engine::Text* TimerFiled = nullptr;
    std::int32_t CurrentTime = 0;

    void StartCountDown();
    void NextValue();

    const char* TypeName() const override { return "CountDownTimer"; }
};
