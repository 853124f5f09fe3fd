#pragma once
// Where the dyno is shown. In the workshop, under the car on the stand: its
// curves now and with the level the buy button would buy, redrawn whenever
// the part, a level or the car changes. On the race panel, a button opens a
// page with the player's car and the chosen opponent side by side, on one
// scale so the two compare at a glance.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "strip/dyno.h"

class WorkshopManager;
class ZK_CarTemplate;

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace strip {

class DynoChart;

class WorkshopDyno : public engine::Component {
  public:
    engine::Ref<WorkshopManager> workshop;
    engine::Ref<DynoChart> chart;

    void Refresh();
    void LateUpdate() override;
    void OnEnable() override;
    const char* TypeName() const override { return "WorkshopDyno"; }

  private:
    // What the chart was drawn for: the car, its levels, the part on offer
    // and the language of its words. Compared every frame, so it is kept
    // without a string built for it.
    struct Shown {
        const ZK_CarTemplate* car = nullptr;
        std::array<std::int32_t, 8> levels{};
        std::int32_t part = -1;
        std::string now;  // the legend's word, short enough to need no heap

        bool operator==(const Shown&) const = default;
    };
    Shown Current() const;

    DynoBench bench_;
    std::optional<Shown> shown_;
};

class RaceDynoPage : public engine::Component {
  public:
    engine::Ref<engine::GameObject> page;  // the overlay, hidden until opened
    engine::Ref<DynoChart> player;
    engine::Ref<DynoChart> opponent;

    // Reads both cars afresh and shows the page; false (and the page stays
    // shut) when no career race is chosen.
    bool Open();
    void Close();
    void LateUpdate() override;
    const char* TypeName() const override { return "RaceDynoPage"; }

  private:
    DynoBench bench_;
    std::string shownFor_;
};

// Who the chosen career race's opponent is, in words: its place on the
// ladder or the chapter it is the boss of; empty with no such race.
std::string RivalTitle();

}  // namespace strip
