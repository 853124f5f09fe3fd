#pragma once
// The race screen: it shows the chapter panel that fits the car in use and
// starts the race its panel has chosen, for one ticket.

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

class RaceManager;

class RaceCanvas : public engine::Component {
  public:
    using RacePanelEvent = engine::Event<>;

    // Raised when a race is started; the menu tutorial follows it.
    static RacePanelEvent OnButtonStart;

    // The out-of-tickets panel.
    engine::Ref<engine::GameObject> fuelPanel;
    // The chapter panels in chapter order, each carrying a RaceManager.
    std::array<engine::Ref<engine::GameObject>, 3> chapters;

    void ButtonStart();
    // Hides every chapter panel and shows the one at `index` (the chapter
    // arrows); an index outside the chapters does nothing.
    void ShowChapter(std::int32_t index);

    void OnEnable() override;
    const char* TypeName() const override { return "RaceCanvas"; }

  private:
    RaceManager* ManagerOf(std::int32_t chapter) const;

    // A second press before the scene changes would spend a second ticket
    // on the same race.
    bool startAccepted_ = false;
};
