/*
 * Walks a new player through the first race and then the menu by answering game events with a move
 * to the next hint object. Subscribe wires the handlers that the saved preference keys still call
 * for, and a scene change to the menu on a first run lends a car and loads the race. During that
 * race OnRpmUpdate stops the time scale inside the shift band, and a gear-up, a scene change or
 * the director's end starts it again. A win takes the car back and switches the menu walk on. The
 * step flags make race handlers act once, so a repeated event does not skip a hint.
 */
#include "tutorial/tutorial_manager.h"

#include <charconv>
#include <sstream>

#include "app/game_state_manager.h"
#include "app/level_loader.h"
#include "data/car_template.h"
#include "data/cars_data.h"
#include "data/data_manager.h"
#include "data/game_data.h"
#include "data/player_data.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/io/preference_store.h"
#include "engine/ui/image.h"
#include "menu/car_salon_controller.h"
#include "menu/car_salon_stats.h"
#include "menu/main_panel_controller.h"
#include "menu/race_canvas.h"
#include "menu/race_manager.h"
#include "menu/workshop_manager.h"
#include "presentation/dashboard_controller.h"
#include "presentation/game_ui_controller.h"
#include "race/assembly/car_factory.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/game_play_controller.h"
#include "race/flow/ghost_car_manager.h"

TutorialManager* TutorialManager::Instance = nullptr;

namespace {

// The race tutorial's hints, in the order the race reaches them.
constexpr int kHintShift = 2;
constexpr int kHintNitro = 3;

engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Instance(); }

int Key(std::string_view key, int absent = 0) { return Prefs().GetInt(key, absent); }

// Handed to ZK_CarFactory as a plain function; it looks the director up at each call and answers
// false while there is none.
bool ThirdStepReached() {
    return TutorialManager::Instance && TutorialManager::Instance->thirdStep;
}

bool IsTutorialRace() {
    return DataManager::Instance &&
           DataManager::Instance->raceType == DataManager::RaceType::Tutorial;
}

// The result points into the catalogue, which keeps ownership. It is null when there is no
// DataManager or no car has this id, so callers test it first.
ZK_CarTemplate* CatalogueCar(const std::string& carId) {
    if (!DataManager::Instance) return nullptr;
    for (const auto& car : DataManager::Instance->CarsData().cars) {
        if (car->Id() == carId) return car.get();
    }
    return nullptr;
}

void SaveData() {
    if (DataManager::Instance) DataManager::Instance->Save();
}

// "Bought:4,4,-1,..." — the status and each part's level, in part order.
std::string DescribeCar(const ZK_CarTemplate& car) {
    std::string out(ZK_CarTemplate::StatusName(car.CarStatus));
    out += ':';
    for (std::size_t i = 0; i < car.parts.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(car.parts[i].upgradeLevel);
    }
    return out;
}

// Puts a description back; false (and no change) when it does not fit the car.
bool RestoreCar(ZK_CarTemplate& car, std::string_view description) {
    const std::size_t colon = description.find(':');
    if (colon == std::string_view::npos) return false;
    const auto status = ZK_CarTemplate::ParseStatus(description.substr(0, colon));
    if (!status) return false;
    // The levels gather in a local list and reach the car only after the last check, so a
    // description that fails halfway leaves no part changed.
    std::vector<std::int32_t> levels;
    std::string_view rest = description.substr(colon + 1);
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view piece = rest.substr(0, comma);
        std::int32_t level = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), level);
        // The whole piece must be a number: "4x" fails on its leftover and the gap in "4,,2" fails
        // as no number at all. A single trailing comma passes, because the rest is then empty and
        // the loop ends.
        if (error != std::errc() || end != piece.data() + piece.size()) return false;
        levels.push_back(level);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (levels.size() != car.parts.size()) return false;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // The highest level is the price count less one, so a part with five prices takes 0 to 4,
        // or kNoLevel. The cast comes before the subtraction so that an empty price list gives -1
        // and not a huge unsigned value.
        const auto top = static_cast<std::int32_t>(car.parts[i].upgradePrices.size()) - 1;
        if (levels[i] < CarPart::kNoLevel || levels[i] > top) return false;
    }
    car.CarStatus = *status;
    for (std::size_t i = 0; i < levels.size(); ++i) car.parts[i].upgradeLevel = levels[i];
    return true;
}

// OnRpmUpdate ignores the revs until carLaunched is set, so passing through the shift band in the
// first half second after the launch does not freeze the race.
engine::Routine SettleAfterLaunch(TutorialManager* tutorial) {
    co_await engine::WaitForSeconds(TutorialManager::kLaunchSettleSeconds);
    tutorial->carLaunched = true;
}

}  // namespace

void TutorialManager::Awake() {
    // A second director removes itself before it subscribes to anything. Its OnDestroy then
    // returns early because Instance is not its own, which leaves the first one's wiring in place.
    if (Instance && Instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
    ZK_CarFactory::TutorialThirdStep = ThirdStepReached;
    Subscribe();
}

void TutorialManager::Subscribe() {
    // The stored closure keeps a reference to the event, so an event added here must outlive this
    // component. The car's own events go through WatchCar instead, which drops them when the car
    // changes.
    auto add = [this](auto& event, auto handler) {
        const engine::EventToken token = event.Subscribe(handler);
        unsubscribe_.push_back([&event, token] { event.Unsubscribe(token); });
    };
    add(engine::SceneManager::ActiveSceneChanged(),
        [this](const std::string& name) { OnSceneChanged(name); });

    // The keys are read once, at Awake. A missing kFirstTutorialRun counts as 1, so a new profile
    // gets the race handlers; they stay subscribed after the win clears the key, which is why the
    // handlers carry their own guards.
    if (Key(kFirstTutorialRun, 1) == 1) {
        add(GameStateManager::OnLevelCompleated, [this] { OnWin(); });
        add(DashboardController::OnRpmUpdate,
            [this](float maxRpm, float rpm, bool launched) { OnRpmUpdate(maxRpm, rpm, launched); });
        add(ZK_GameUIController::ButtonGasStaticPressedEvent, [this] { OnGasPressed(); });
        add(ZK_GamePlayController::OnCarLaunched, [this] {
            ZK_GamePlayController* race = ZK_GamePlayController::Instance();
            WatchCar(race ? race->Player() : nullptr);
            OnCarLaunched();
        });
    }
    // Wired at the start even while the race tutorial is still to come, so the menu handlers are
    // already listening when OnWin enables the walk in the same run.
    if (Key(kMenuTutorialFinished) == 0) {
        add(MainPanelController::OnCarSalonClick, [this] { OnCarSalonClick(); });
        add(ZK_CarSalonStats::OnCarBought, [this] { OnCarBought(); });
        add(ZK_CarSalonController::OnBackButton, [this] { OnCarSalonBack(); });
        add(MainPanelController::OnRacePanelClick, [this] { OnRacePanelClick(); });
        add(RaceManager::OnRankingButtonClick, [this] { OnRankingButtonClick(); });
        add(RaceCanvas::OnButtonStart, [this] { OnRaceStart(); });
    }
}

void TutorialManager::WatchCar(ZK_DragCarController* car) {
    // Being handed the same car again changes nothing, so its handlers are not subscribed twice. A
    // null car ends the watch on the earlier one.
    if (car == watched_.Get()) return;
    if (ZK_DragCarController* before = watched_.Get()) {
        before->OnShift.Unsubscribe(this, &TutorialManager::OnShift);
        before->OnNitroEnabled.Unsubscribe(this, &TutorialManager::OnNitroEnabled);
    }
    watched_ = car;
    if (!car) return;
    // Subscribed at the launch, after the race's own cues and recorder, so
    // the tutorial hears of a shift last, as it always has.
    car->OnShift.Subscribe(this, &TutorialManager::OnShift);
    car->OnNitroEnabled.Subscribe(this, &TutorialManager::OnNitroEnabled);
}

void TutorialManager::Update() {
    // A frozen world takes no physics step, so a shift pressed during the
    // freeze would never reach the car: the world goes on for the step that
    // takes it, and the shift's verdict ends the freeze.
    if (!frozen_ || engine::Time::TimeScale() != 0.0f) return;
    // Only time is restarted here. frozen_ stays true, so OnRpmUpdate cannot freeze again before
    // the step takes the shift, and OnAnyOtherShift still knows there is a freeze to end.
    if (ZK_DragCarController* car = watched_.Get(); car && car->controls.shiftUp) {
        engine::Time::SetTimeScale(1.0f);
    }
}

void TutorialManager::OnShift(const ShiftEvent& shift) {
    // A perfect launch is the race's business; the tutorial waits for a
    // gear-up. One that was not perfect (or went into the top gear, which
    // is not graded) must still let a frozen world go.
    // Only the tutorial's own race is the tutorial's: elsewhere a perfect
    // shift must not fill the nitro gauge of a car that may have none.
    if (shift.kind != ShiftEvent::Kind::Up || !IsTutorialRace()) return;
    if (shift.verdict == ShiftVerdict::Perfect) {
        OnPerfectShift();
    } else {
        OnAnyOtherShift();
    }
}

void TutorialManager::OnDestroy() {
    if (Instance != this) return;
    for (const auto& unsubscribe : unsubscribe_) unsubscribe();
    unsubscribe_.clear();
    if (ZK_DragCarController* car = watched_.Get()) {
        car->OnShift.Unsubscribe(this, &TutorialManager::OnShift);
        car->OnNitroEnabled.Unsubscribe(this, &TutorialManager::OnNitroEnabled);
    }
    // The time scale belongs to the whole engine and outlives this component, so a director that
    // goes during a freeze has to set it back to 1 itself.
    if (frozen_) Unfreeze();
    Instance = nullptr;
    ZK_CarFactory::TutorialThirdStep = nullptr;
}

void TutorialManager::ShowStep(const std::vector<engine::Ref<engine::GameObject>>& steps, int index,
                               bool shown) {
    // An index outside the list is ignored, which lets the step counters run past the end. With
    // four hints, the move from 3 to 4 hides the last one and shows nothing.
    if (index < 0 || index >= static_cast<int>(steps.size())) return;
    if (engine::GameObject* step = steps[static_cast<std::size_t>(index)].Get()) {
        step->SetActive(shown);
    }
}

void TutorialManager::HideAll() {
    for (const auto& step : tutorialSteps) {
        if (step) step->SetActive(false);
    }
    for (const auto& step : menuTutorialSteps) {
        if (step) step->SetActive(false);
    }
}

void TutorialManager::OnSceneChanged(const std::string& sceneName) {
    // A restart or a way out of a frozen race must not carry the freeze along.
    if (frozen_) Unfreeze();
    HideAll();
    // UnlockCar stands last in the condition because it changes the player's data: it runs only on
    // a first run and in the menu scene. When it returns false the player simply stays in the
    // menu.
    if (Key(kFirstTutorialRun, 1) == 1 && sceneName == kMenuScene && UnlockCar(tutorialCarId)) {
        // Set before the level loads, because the scene change into the tutorial track shows the
        // first hint only when this key is already 1.
        Prefs().SetInt(kTutorialEnabled, 1);
        SetCarForRace(tutorialCarId, enemyCarName);
        ZK_GamePlayController::Mode = ZK_GameMode::SinglePlayer;
        GameStateManager::OnLevelLoading.Raise();
        ZK_LevelLoader::LoadLevel(kTutorialTrack);
    }
    if (Key(kTutorialEnabled) == 1 && sceneName == kTutorialTrack) ShowStep(tutorialSteps, 0, true);
    if (Key(kMenuTutorialEnabled) == 1 && sceneName == kMenuScene) {
        // A player with a car starts at hint 3, the race panel, and skips the buying steps 0 to 2.
        // After the tutorial win EraseCar has already removed a lent car the player did not own,
        // so it does not count here.
        currentMenuTutorialStep = ZK_PlayerData::Instance().Cars().Count() > 0 ? 3 : 0;
        ShowStep(menuTutorialSteps, currentMenuTutorialStep, true);
    }
}

void TutorialManager::NextTutorialStep() {
    // With the key off the index stays put as well, so callers that set their own flag afterwards
    // do not move the hints.
    if (Key(kTutorialEnabled) != 1) return;
    ShowStep(tutorialSteps, currentTutorialStep, false);
    ++currentTutorialStep;
    ShowStep(tutorialSteps, currentTutorialStep, true);
}

void TutorialManager::NextMenuTutorialStep() {
    if (Key(kMenuTutorialEnabled) != 1) return;
    ShowStep(menuTutorialSteps, currentMenuTutorialStep, false);
    ++currentMenuTutorialStep;
    ShowStep(menuTutorialSteps, currentMenuTutorialStep, true);
}

void TutorialManager::OnGasPressed() {
    if (firstStep) return;
    NextTutorialStep();
    firstStep = true;
}

void TutorialManager::OnCarLaunched() {
    if (secondStep) return;
    // The hint is hidden but the index is kept. After a gas press it stands at 1, and the first
    // freeze moves it on to 2, the shift hint.
    ShowStep(tutorialSteps, currentTutorialStep, false);
    secondStep = true;
    StartRoutine(SettleAfterLaunch(this));
}

void TutorialManager::OnRpmUpdate(float maxCarRpm, float currentRpm, bool isLaunched) {
    // frozen_ keeps the hint from advancing on each update during a freeze, and thirdStep ends the
    // freezing for good once a perfect shift is made.
    if (frozen_ || thirdStep || !carLaunched || !isLaunched || !IsTutorialRace()) return;
    // Only inside the band: frozen above it, no gear-up would be perfect and
    // the world would never move again.
    if (!ShiftBandsFor(maxCarRpm).perfectShift.Holds(currentRpm)) return;
    if (currentTutorialStep < kHintShift) {
        NextTutorialStep();
    } else if (Key(kTutorialEnabled) == 1) {
        ShowStep(tutorialSteps, currentTutorialStep, true);  // asking again, one gear later
    }
    Freeze();
}

void TutorialManager::Freeze() {
    frozen_ = true;
    engine::Time::SetTimeScale(0.0f);
}

void TutorialManager::Unfreeze() {
    frozen_ = false;
    engine::Time::SetTimeScale(1.0f);
}

// Neither the index nor thirdStep changes, so the next time the revs enter the band OnRpmUpdate
// shows the same hint and freezes again.
void TutorialManager::OnAnyOtherShift() {
    if (!frozen_) return;
    ShowStep(tutorialSteps, currentTutorialStep, false);
    Unfreeze();
}

void TutorialManager::OnPerfectShift() {
    if (thirdStep) return;
    if (DashboardController* dashboard = DashboardController::Instance) {
        if (dashboard->nitroFill) dashboard->nitroFill->SetFillAmount(1.0f);
    }
    // From wherever the hints are (a perfect shift can come before the
    // freeze), the next one shown is the nitro's.
    if (currentTutorialStep < kHintShift) {
        ShowStep(tutorialSteps, currentTutorialStep, false);
        // Moving the index to 2 first makes the next call hide the shift hint and show hint 3.
        // Without the jump, a perfect shift made at hint 1 would bring up the shift hint after the
        // shift was done.
        currentTutorialStep = kHintShift;
    }
    NextTutorialStep();
    Unfreeze();
    thirdStep = true;
}

void TutorialManager::OnNitroEnabled() {
    if (fourthStep) return;
    if (currentTutorialStep < kHintNitro) {
        ShowStep(tutorialSteps, currentTutorialStep, false);
        // The same jump as for the shift: nitro used while the index is still 2 sets it to 3, and
        // the next call hides the nitro hint and goes on to 4.
        currentTutorialStep = kHintNitro;
    }
    NextTutorialStep();
    fourthStep = true;
}

void TutorialManager::OnWin() {
    // A later race that still reads as a tutorial race (a training race
    // straight after it) must not take a car away again.
    if (!IsTutorialRace() || Key(kTutorialEnabled) != 1) return;
    for (const auto& step : tutorialSteps) {
        if (step) step->SetActive(false);
    }
    engine::Log::Info("Won tutorial race");
    EraseCar(tutorialCarId);
    Prefs().SetInt(kFirstTutorialRun, 0);
    // Clearing this key is what makes a second win return at the top, before EraseCar can run
    // again.
    Prefs().SetInt(kTutorialEnabled, 0);
    Prefs().SetInt(kMenuTutorialEnabled, 1);
}

void TutorialManager::OnCarSalonClick() {
    // Each menu handler moves on only from its own step, so clicks out of order are ignored:
    // opening the race panel at step 0 leaves the salon hint up.
    if (currentMenuTutorialStep == 0) NextMenuTutorialStep();
}

void TutorialManager::OnCarBought() {
    if (currentMenuTutorialStep == 1) NextMenuTutorialStep();
}

void TutorialManager::OnCarSalonBack() {
    // Leaving the salon without buying finds the step still at 1, so the buying hint stays.
    if (currentMenuTutorialStep == 2) NextMenuTutorialStep();
}

void TutorialManager::OnRacePanelClick() {
    if (currentMenuTutorialStep == 3) NextMenuTutorialStep();
}

void TutorialManager::OnRankingButtonClick() {
    if (currentMenuTutorialStep == 4) NextMenuTutorialStep();
}

void TutorialManager::OnRaceStart() {
    // This must come before the key is cleared, since NextMenuTutorialStep does nothing once the
    // key is 0 and the hint would stay up. There is no step check: starting a race ends the walk
    // wherever it stands.
    NextMenuTutorialStep();
    Prefs().SetInt(kMenuTutorialEnabled, 0);
    Prefs().SetInt(kMenuTutorialFinished, 1);
}

bool TutorialManager::UnlockCar(const std::string& carId) {
    ZK_CarTemplate* car = ZK_PlayerData::Instance().AvaibleCars().Find(carId);
    if (!car) {
        engine::Log::Warning("[Tutorial] no car \"" + carId + "\" to lend");
        return false;
    }
    // Remembered once: a second attempt finds the car already lent. The
    // note is on disk before the lent car is, or a crash between the two
    // would keep the car.
    if (!Prefs().HasKey(kLentCarBefore)) Prefs().SetString(kLentCarBefore, DescribeCar(*car));
    if (!Prefs().Flush()) {
        engine::Log::Warning("[Tutorial] \"" + carId +
                             "\" is not lent: the preferences cannot be saved, so it could not "
                             "be taken back; the tutorial race waits for a later start");
        return false;
    }
    if (ZK_CarTemplate* record = CatalogueCar(carId)) {
        record->CarStatus = ZK_CarTemplate::Status::Bought;
    }
    ZK_GameData::SetPlayerCarId(carId);
    ZK_GameData::SetMenuCarId(carId);
    ZK_PlayerData::Instance().Cars().Add(carId, car);
    for (CarPart& part : car->parts) {
        // The top level, as RestoreCar counts it: five prices give level 4.
        part.upgradeLevel = static_cast<std::int32_t>(part.upgradePrices.size()) - 1;
    }
    // The stats are brought up to date after the levels change and before listeners are told about
    // the car.
    car->UpdateCarStats();
    if (WorkshopManager::OnUpgradeBought.HasSubscribers())
        WorkshopManager::OnUpgradeBought.Raise(car);
    SaveData();
    return true;
}

void TutorialManager::EraseCar(const std::string& carId) {
    ZK_CarTemplate* car = ZK_PlayerData::Instance().AvaibleCars().Find(carId);
    if (!car) {
        engine::Log::Warning("[Tutorial] no car \"" + carId + "\" to take back");
        return;
    }
    // The note is read before its key goes. With the key gone, the next UnlockCar writes a fresh
    // note and does not reuse this one.
    const std::string before = Prefs().GetString(kLentCarBefore);
    Prefs().DeleteKey(kLentCarBefore);
    bool ownedBefore = false;
    if (RestoreCar(*car, before)) {
        ownedBefore = car->CarStatus == ZK_CarTemplate::Status::Bought;
    } else {
        // Without a note that fits, the car is treated as never owned: its parts lose their levels
        // and it goes back to being on offer.
        for (CarPart& part : car->parts) part.upgradeLevel = CarPart::kNoLevel;
        car->CarStatus = ZK_CarTemplate::Status::Avaible;
    }
    car->UpdateCarStats();
    // Undoes the Bought mark that UnlockCar put on the catalogue's record, or keeps it for a
    // player who had the car before.
    if (ZK_CarTemplate* record = CatalogueCar(carId)) record->CarStatus = car->CarStatus;
    const std::string next = ownedBefore ? carId : std::string(kCarAfterTutorial);
    // The selection moves to the next car before the lent one is removed below, so the selected id
    // does not name a car just taken out.
    ZK_GameData::SetPlayerCarId(next);
    ZK_GameData::SetMenuCarId(next);
    if (!ownedBefore) ZK_PlayerData::Instance().Cars().Remove(carId);
    SaveData();
    engine::Log::Info("Tutorial car erased: " + carId);
}

void TutorialManager::SetCarForRace(const std::string& playerCarId, const std::string& enemyCarId) {
    // IsTutorialRace reads this type. Without it the revs, shift and win handlers would ignore the
    // race.
    if (DataManager::Instance) DataManager::Instance->raceType = DataManager::RaceType::Tutorial;
    ZK_GameData::SetPlayerCarId(playerCarId);
    ZK_GameData::SetMenuCarId(playerCarId);
    enemyCarName = enemyCarId;
    ZK_GhostCarManager::TutorialEnemyCarName = enemyCarId;
}
