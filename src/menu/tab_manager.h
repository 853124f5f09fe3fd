#pragma once
// A group of tabs of which one is open: opening one closes the others.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

class Tab;

class TabManager : public engine::Component {
  public:
    std::vector<engine::Ref<Tab>> Tabs;
    std::int32_t Size = 0;
    // The tab open at start.
    std::int32_t SelectedTabIndex = 0;

    void HandleTabStateChanged(Tab* tab);

    void Start() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "TabManager"; }
};
