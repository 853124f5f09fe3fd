#pragma once
// The places in the game's scenes that an add-on may build on. Each scene's
// builder offers its places as it makes them; an add-on that extends a
// scene after its builder has run asks for a place by its slot, instead of
// looking for the scene's objects by their names, so a renamed or moved
// object cannot silently leave the add-on out.

#include <cstdint>
#include <vector>

namespace engine {
class Transform;
}  // namespace engine

namespace content {

enum class SceneSlot : std::int32_t {
    RaceResult,        // the result screen's panel; its top row is left free
    RaceControlKeys,   // a control tile's key label; tag: the RaceControl it names
    RaceControlsHint,  // a line of the race's controls hint; tag: 0 the keys, 1 the controller
    RaceChoice,        // a race panel's card of the chosen opponent, prize and Start
    Garage,            // the garage panel
    Settings,          // the settings panel's card
    Workshop,          // the workshop panel; its WorkshopManager is on the same object
};

struct OfferedSlot {
    engine::Transform* at = nullptr;
    std::int32_t tag = 0;
};

// Marks `at` as a place of `slot`; the mark lives and goes with the object.
void OfferSlot(engine::Transform& at, SceneSlot slot, std::int32_t tag = 0);
// The places of `slot` in the current world, hidden ones too, in the order
// they were offered.
std::vector<OfferedSlot> SlotsOf(SceneSlot slot);

}  // namespace content
