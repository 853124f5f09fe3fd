#pragma once
// The race screen: writes presses on the on-screen controls (and the keys
// bound to them) into the driven car's controls, raises the restart and
// menu events, and switches between the driving view (dashboard and top
// panel) and the result view. It holds no race logic.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "race/flow/race_screen.h"

class DashboardController;
class GameTopPanelController;
class WinScreen;

class ZK_GameUIController : public engine::Component, public RaceScreen {
  public:
    // Outlives every race scene; a listener must remove itself.
    static engine::Event<> ButtonGasStaticPressedEvent;

    DashboardController* Dashboard = nullptr;
    WinScreen* WinnerScreen = nullptr;
    GameTopPanelController* TopPanel = nullptr;
    // The line listing the controls; it goes when the race starts.
    engine::GameObject* ControlsHint = nullptr;

    // What the on-screen controls are bound to.
    void ButtonGasPressed();
    void ButtonGasReleased();
    void ButtonGearUpHandler();
    void ButtonGearDownHandler();
    void ButtonBoostHandler();
    void ButtonRestartHandler();
    void ButtonGoToMainMenuHandler();

    void SetupUI(ZK_DragCarController* car) override;
    void ShowForSingleplayer(bool Won) override;
    void LaunchDashboard() override;
    void ReportLevelResult(bool won) override;

    bool ResultShown() const;
    // The car the controls drive, set by SetupUI; null before.
    ZK_DragCarController* DrivenCar() const { return driven_.Get(); }

    void Awake() override;
    void Update() override;
    const char* TypeName() const override { return "ZK_GameUIController"; }

  private:
    void ReadKeys();
    // Keys holding the gas; the pedal is let go when the last one comes up.
    int gasKeysHeld_ = 0;
    engine::Ref<ZK_DragCarController> driven_;
};
