#pragma once
// Where the dyno is shown. In the workshop, under the car on the stand: its
// curves now and with the level the buy button would buy, redrawn whenever
// the part, a level or the car changes. On the race panel, a button opens a
// page with the player's car and the chosen opponent side by side, on one
// scale so the two compare at a glance.

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "strip/dyno.h"

class WorkshopManager;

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

    // What the chart shows now: the car, its levels and the part on offer.
    static std::string KeyOf(const WorkshopManager& workshop);

    void Refresh();
    void LateUpdate() override;
    void OnEnable() override;
    const char* TypeName() const override { return "WorkshopDyno"; }

  private:
    DynoBench bench_;
    std::string shownFor_;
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
