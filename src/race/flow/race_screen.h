#pragma once
// What the race controller needs of the race screen: the control events it
// subscribes the car to, the start countdown and the two screen states. The
// screen itself (ZK_GameUIController) lives with the presentation, which the
// race may not know; it implements this view, and the controller finds it
// among the scene's components.

#include "engine/core/event.h"

class CountDownTimer;
class ZK_DragCarController;

class RaceScreen {
  public:
    virtual ~RaceScreen() = default;

    // Per screen; each starts with one do-nothing handler.
    engine::Event<> ButtonGasPressedEvent = engine::Event<>::WithNoOpHandler();
    engine::Event<> ButtonGasReleasedEvent = engine::Event<>::WithNoOpHandler();
    engine::Event<> ButtonGearUpEvent = engine::Event<>::WithNoOpHandler();
    engine::Event<> ButtonGearDownEvent = engine::Event<>::WithNoOpHandler();
    engine::Event<> ButtonRestartEvent = engine::Event<>::WithNoOpHandler();
    engine::Event<> ButtonBoostEvent = engine::Event<>::WithNoOpHandler();
    engine::Event<> ButtonGoToMainMenuEvent = engine::Event<>::WithNoOpHandler();

    CountDownTimer* StartTimer = nullptr;

    // The driving view, the dashboard following `car`.
    virtual void SetupUI(ZK_DragCarController* car) = 0;
    // The result view: books the result and freezes the game.
    virtual void ShowForSingleplayer(bool Won) = 0;
    // The countdown is over: the dashboard's gas hint goes.
    virtual void LaunchDashboard() = 0;
    // The level events of the app's state manager, out of the race's reach.
    virtual void ReportLevelResult(bool won) = 0;
};
