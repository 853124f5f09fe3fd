#pragma once
// The race screen: turns presses on the on-screen controls (and the keys
// bound to them) into the race screen's events, and switches between the
// driving view (dashboard and top panel) and the result view. It holds no
// race logic; the race controller subscribes to its events.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "race/flow/race_screen.h"

class DashboardController;
class GameTopPanelController;
class WinScreen;

class ZK_GameUIController : public engine::Component, public RaceScreen {
  public:
    // Outlive every race scene; a listener must remove itself.
    static engine::Event<> ButtonGasStaticPressedEvent;
    static engine::Event<> GearUp;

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

    void Awake() override;
    void Update() override;
    const char* TypeName() const override { return "ZK_GameUIController"; }

  private:
    void ReadKeys();
    // Keys holding the gas; the pedal is let go when the last one comes up.
    int gasKeysHeld_ = 0;
};
