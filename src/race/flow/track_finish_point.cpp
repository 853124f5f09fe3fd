#include "race/flow/track_finish_point.h"

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/bot.h"

void TrackFinishPoint::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* entered = other.gameObject();
    const int layer = entered->layer();
    // An object on a car layer without the matching component (a wheel, a
    // loose part) is not a car crossing the line.
    if (layer == engine::Layers::NameToLayer("Car")) {
        if (auto* car = entered->GetComponent<ZK_DragCarController>()) {
            car->SetFinishTime(engine::Time::GameTime());
            OnPointTriggered.Raise();
        }
    } else if (layer == engine::Layers::NameToLayer("Ghost")) {
        if (auto* bot = entered->GetComponent<ZK_Bot>()) bot->FinishTime = engine::Time::GameTime();
    }
}
