#pragma once
// The scripted first race and menu walk. A new player is put straight into a
// race with a lent, fully upgraded car; the hints ask for the gas, wait for
// the start, freeze the world for the first shift and hand over the nitro.
// After that race is won the car is taken back and the menu hints walk the
// player through the salon to the first ranked race.
//
// The director lives for the whole run and keeps its progress in four
// preference keys, so a restart resumes where the player was. It shows and
// hides hint objects only; the hints themselves are scene content.
//
// The shift freeze holds only while the revs are inside the perfect band, so
// the shift it asks for can be made; any gear-up the car accepts during the
// freeze lets the world go again (a shift that was not perfect asks again at
// the next gear), and a scene change never leaves the world frozen.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/game_scenes.h"
#include "data/preference_keys.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

class ZK_DragCarController;
struct ShiftEvent;

class TutorialManager : public engine::Component {
  public:
    static constexpr std::string_view kFirstTutorialRun = prefs::kFirstTutorialRun.name;
    static constexpr std::string_view kTutorialEnabled = prefs::kTutorialEnabled.name;
    static constexpr std::string_view kMenuTutorialEnabled = prefs::kMenuTutorialEnabled.name;
    static constexpr std::string_view kMenuTutorialFinished = prefs::kMenuTutorialFinished.name;
    // Our own key: the lent car's state before it was lent, so taking it back
    // gives a player who really owned it their car as it was.
    static constexpr std::string_view kLentCarBefore = prefs::kTutorialLentCarBefore.name;

    static constexpr std::string_view kMenuScene = kMenuSceneName;
    static constexpr std::string_view kTutorialTrack = SceneName(ZK_Scene::ZK_City_Night);
    static constexpr std::string_view kCarAfterTutorial = "Eclipse";

    static constexpr float kLaunchSettleSeconds = 0.5f;  // game time

    static TutorialManager* Instance;

    std::string enemyCarName = "Tier1_Car3_Color1";
    std::string tutorialCarId = "M3";
    std::vector<engine::Ref<engine::GameObject>> tutorialSteps;
    std::vector<engine::Ref<engine::GameObject>> menuTutorialSteps;
    int currentTutorialStep = 0;
    int currentMenuTutorialStep = 0;
    bool firstStep = false;
    bool secondStep = false;
    bool carLaunched = false;
    // The tutorial's perfect shift is made: shifts and nitro are free.
    bool thirdStep = false;
    bool fourthStep = false;

    // False, lending nothing, when the note of the car's earlier state
    // cannot reach the disk (the preferences could not be read in this run,
    // or cannot be written): a car lent without it could never be taken
    // back, and the player would keep it fully upgraded for nothing.
    bool UnlockCar(const std::string& carId);
    void EraseCar(const std::string& carId);
    void SetCarForRace(const std::string& playerCarId, const std::string& enemyCarId);

    void OnSceneChanged(const std::string& sceneName);
    void OnGasPressed();
    void OnCarLaunched();
    // Listens to the shifts and nitro of this car, and of no other; the race
    // hands over the player's car at its launch.
    void WatchCar(ZK_DragCarController* car);
    void OnRpmUpdate(float maxCarRpm, float currentRpm, bool isLaunched);
    void OnPerfectShift();
    void OnNitroEnabled();
    void OnWin();
    void OnCarSalonClick();
    void OnCarBought();
    void OnCarSalonBack();
    void OnRacePanelClick();
    void OnRankingButtonClick();
    void OnRaceStart();

    void NextTutorialStep();
    void NextMenuTutorialStep();

    // The world is stopped for the tutorial's shift.
    bool Frozen() const { return frozen_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "TutorialManager"; }

  private:
    void Subscribe();
    void OnShift(const ShiftEvent& shift);
    void OnAnyOtherShift();
    void Freeze();
    void Unfreeze();
    static void ShowStep(const std::vector<engine::Ref<engine::GameObject>>& steps, int index,
                         bool shown);
    void HideAll();

    std::vector<std::function<void()>> unsubscribe_;
    engine::Ref<ZK_DragCarController> watched_;
    bool frozen_ = false;
};
