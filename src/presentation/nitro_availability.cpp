/*
 * Waits, frame by frame, for the race to have a player car, then judges that car once and, if it
 * has no nitro, empties and disables the control.
 */
#include "presentation/nitro_availability.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "race/drivetrain/drag_car_controller.h"
#include "race/flow/game_play_controller.h"

bool NitroAvailability::HasNitro(const ZK_DragCarController& car) {
    // Level 0 already counts as having nitro; only a negative level means none, and a tutorial
    // race overrides even that.
    return car.NitroLevel >= 0 || car.Context().tutorialRace;
}

void NitroAvailability::Awake() {
    if (engine::GameObject* h = hint.Get()) h->SetActive(false);
}

void NitroAvailability::LateUpdate() {
    if (decided_) return;
    ZK_GamePlayController* race = ZK_GamePlayController::Instance();
    ZK_DragCarController* car = race ? race->Player() : nullptr;
    if (!car) return;
    decided_ = true;
    Apply(HasNitro(*car));
}

void NitroAvailability::Apply(bool available) {
    available_ = available;
    if (available) return;
    if (engine::Image* fill = gauge.Get()) fill->SetFillAmount(0.0f);
    if (engine::Button* b = button.Get()) b->SetInteractable(false);
    for (const engine::Ref<engine::Graphic>& g : dimmed) {
        if (engine::Graphic* graphic = g.Get()) {
            const bool words = dynamic_cast<engine::Text*>(graphic) != nullptr;
            // This scales the current alpha in place, so a second pass would fade it further (0.35
            // twice leaves about 0.12); decided_ keeps it to one.
            graphic->color.a *= words ? kUnavailableTextAlpha : kUnavailableAlpha;
        }
    }
    if (engine::GameObject* h = hint.Get()) h->SetActive(true);
}
