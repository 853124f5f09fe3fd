/*
 * Start closes the tabs, listens to them and opens the selected one; each later change report from
 * a tab closes the others.
 */
#include "menu/tab_manager.h"

#include "menu/tab.h"

void TabManager::Start() {
    Size = static_cast<std::int32_t>(Tabs.size());
    for (const engine::Ref<Tab>& tab : Tabs) {
        if (!tab) continue;
        tab->SetState(Tab::State::Disabled);
        tab->OnStateChanged.Subscribe(this, &TabManager::HandleTabStateChanged);
    }
    // An index out of range or an empty slot leaves the whole group closed.
    if (SelectedTabIndex >= 0 && SelectedTabIndex < Size) {
        if (Tab* selected = Tabs[static_cast<std::size_t>(SelectedTabIndex)].Get()) {
            selected->SetState(Tab::State::Active);
        }
    }
}

void TabManager::OnDestroy() {
    for (const engine::Ref<Tab>& tab : Tabs) {
        if (tab) tab->OnStateChanged.Unsubscribe(this, &TabManager::HandleTabStateChanged);
    }
}

void TabManager::HandleTabStateChanged(Tab* tab) {
    for (const engine::Ref<Tab>& other : Tabs) {
        // SetState raises no OnStateChanged, so closing the others cannot lead back into this
        // handler.
        if (other && other.Get() != tab) other->SetState(Tab::State::Disabled);
    }
}
