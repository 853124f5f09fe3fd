/*
 * Keeps offered places as marker components on the objects themselves, so a lookup searches the
 * live world and no separate list can go stale.
 */
#include "content/scene_slots.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace content {
namespace {

class SceneSlotMark : public engine::Component {
  public:
    SceneSlot slot = SceneSlot::RaceResult;
    std::int32_t tag = 0;
    const char* TypeName() const override { return "SceneSlotMark"; }
};

}  // namespace

void OfferSlot(engine::Transform& at, SceneSlot slot, std::int32_t tag) {
    auto* mark = at.gameObject()->AddComponent<SceneSlotMark>();
    mark->slot = slot;
    mark->tag = tag;
}

std::vector<OfferedSlot> SlotsOf(SceneSlot slot) {
    std::vector<OfferedSlot> out;
    // Without a world the answer is an empty list, the same as when nothing was offered.
    if (!engine::World::HasCurrent()) return out;
    // True includes inactive objects, so a closed panel is still found.
    for (SceneSlotMark* mark : engine::FindObjectsOfType<SceneSlotMark>(true)) {
        if (mark->slot == slot) out.push_back({mark->transform(), mark->tag});
    }
    return out;
}

}  // namespace content
