#pragma once
// Turns a car id into a car standing in the scene: loads the model
// "Prefabs/Cars/" + id in the background, sets it up from the menu car's
// catalogue entry (a player model) or from the chosen opponent (a bot model),
// and announces it through CarLoadedAction. Every car in the game comes
// through here. All members are class-wide.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "race/assembly/car_creation_mode.h"
#include "race/drivetrain/drive_context.h"

class ZK_CarTemplate;
class ZK_DragCarController;

class ZK_CarFactory : public engine::Component {
  public:
    // The opponent of the tutorial race.
    static constexpr float kTutorialHorsePower = 150.0f;
    static constexpr float kTutorialMass = 150.0f;

    static ZK_CarCreationMode _Mode;
    // One callback per arrived car, with the car's scene object.
    static engine::Event<engine::GameObject*> CarLoadedAction;
    // Whether the tutorial has reached its free step; the tutorial sets it
    // while it lives. Every car set up here carries it in its DriveContext.
    static std::function<bool()> TutorialThirdStep;

    // Returns at once; the car arrives through CarLoadedAction.
    static void CreateCar(std::string_view id, ZK_CarCreationMode creationMode);

    // The set-up rows, public for tools that build cars without loading.
    static void SetupPlayerCar(ZK_DragCarController& car);
    // The same from the player's car `carId` instead of the stored menu car
    // (a simulation beside the game); false when the player data has no such car.
    static bool SetupPlayerCar(ZK_DragCarController& car, const std::string& carId);
    // The same from a catalogue entry set up by the caller (a recorded run's
    // car with its part levels), touching no player data.
    static void SetupPlayerCar(ZK_DragCarController& car, ZK_CarTemplate& carTemplate);
    static void SetupOpponentCar(engine::GameObject& carObject, ZK_DragCarController& car);

    const char* TypeName() const override { return "ZK_CarFactory"; }

    // The race a car set up now runs in: the tutorial's gate for a tutorial race.
    static DriveContext CurrentDriveContext();

  private:
    static void HandleCarLoaded(engine::GameObject* car);
};
