/*
 * Clicks toggles that share one group and checks which are on afterwards and in what order the
 * changes were reported. Every toggle made here appends its name and new state to `events`, so a
 * missing, extra or misplaced report fails the comparison.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/toggle_group.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using Strings = std::vector<std::string>;

class ToggleTest : public UiFixture {
  protected:
    // Can use `canvas` here because the base class is fully built before this member.
    ToggleGroup* group = canvas->AddComponent<ToggleGroup>();
    Strings events;

    Toggle* MakeToggle(const std::string& name, float x, bool on) {
        GameObject* o = GameObject::Create(name, canvas->transform());
        Widget(o, {x, 0}, {100, 50});
        o->AddComponent<Image>();
        auto* t = o->AddComponent<Toggle>();
        // State and group are set before subscribing, so building a toggle adds nothing to
        // `events`.
        t->SetIsOnWithoutNotify(on);
        t->SetGroup(group);
        t->onValueChanged.Subscribe(
            [this, name](bool v) { events.push_back(name + (v ? " on" : " off")); });
        return t;
    }
    void ClickToggle(const Toggle* t) {
        // The toggles are direct children of the canvas, so their anchored position is also their
        // offset from the screen's centre.
        Click(FromCentre(t->GetComponent<RectTransform>()->anchoredPosition()));
    }
};

TEST_F(ToggleTest, GroupKeepsExactlyOneOnAndReportsTheOldOneFirst) {
    Toggle* a = MakeToggle("A", -200, true);
    Toggle* b = MakeToggle("B", 0, false);
    Toggle* c = MakeToggle("C", 200, false);
    Frame();

    ClickToggle(b);
    EXPECT_EQ(events, (Strings{"A off", "B on"}));
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(c->isOn());

    events.clear();
    ClickToggle(b);
    EXPECT_TRUE(b->isOn()) << "the last one on cannot be switched off";
    EXPECT_TRUE(events.empty()) << "no change, no value-changed event";

    group->allowSwitchOff = true;
    ClickToggle(b);
    EXPECT_EQ(events, Strings{"B off"});
    EXPECT_FALSE(group->AnyTogglesOn());

    // A member on a hidden panel takes no part.
    events.clear();
    // C is still on when it is hidden. Switching A on then neither turns C off nor reports "C
    // off", as it would for an active member.
    c->SetIsOn(true);
    c->gameObject()->SetActive(false);
    a->SetIsOn(true);
    EXPECT_TRUE(c->isOn());
    EXPECT_EQ(events, (Strings{"C on", "A on"}));
}

TEST_F(ToggleTest, GroupStartsWithOneOn) {
    Toggle* a = MakeToggle("A", -200, false);
    Toggle* b = MakeToggle("B", 0, false);
    // Neither toggle was made on; after this frame the group has switched on the first.
    Frame();
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(b->isOn());
}

}  // namespace
}  // namespace ui_test
