#pragma once
// What the race controller needs of the race screen: the car to drive (its
// controls write the car's driver controls), the restart and menu buttons,
// the start countdown and the two screen states. The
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
    engine::Event<> ButtonRestartEvent = engine::Event<>::WithNoOpHandler();
    engine::Event<> ButtonGoToMainMenuEvent = engine::Event<>::WithNoOpHandler();

    CountDownTimer* StartTimer = nullptr;

    // The driving view, the dashboard following `car` and the controls driving it.
    virtual void SetupUI(ZK_DragCarController* car) = 0;
    // The result view: books the result and freezes the game.
    virtual void ShowForSingleplayer(bool Won) = 0;
    // The countdown is over: the dashboard's gas hint goes.
    virtual void LaunchDashboard() = 0;
    // The level events of the app's state manager, out of the race's reach.
    virtual void ReportLevelResult(bool won) = 0;
};
