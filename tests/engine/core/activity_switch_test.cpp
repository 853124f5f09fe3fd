// Switching objects on and off from inside OnEnable and OnDisable: each
// switch is carried through whole, the one that set it off included, and a
// switch repeated many times ends where a single one would.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

class Switcher : public Component {
  public:
    explicit Switcher(std::string tag) : tag_(std::move(tag)) {}
    void OnEnable() override {
        g_calls.push_back(tag_ + ".OnEnable");
        if (onEnable) onEnable();
    }
    void OnDisable() override {
        g_calls.push_back(tag_ + ".OnDisable");
        if (onDisable) onDisable();
    }
    std::function<void()> onEnable, onDisable;

  private:
    std::string tag_;
};

TEST(ActivitySwitch, SwitchesSetOffFromCallbacksCompleteAndSoDoesTheOuterOne) {
    World world;
    // A panel of three; switching the panel off makes its first child switch
    // a lamp on, whose OnEnable switches a sign (with a child) off.
    GameObject* panel = GameObject::Create("Panel");
    GameObject* a = GameObject::Create("A", panel->transform());
    GameObject* b = GameObject::Create("B", panel->transform());
    GameObject* c = GameObject::Create("C", panel->transform());
    GameObject* lamp = GameObject::Create("Lamp");
    GameObject* sign = GameObject::Create("Sign");
    GameObject* letter = GameObject::Create("Letter", sign->transform());
    lamp->SetActive(false);
    auto* sa = a->AddComponent<Switcher>("A");
    b->AddComponent<Switcher>("B");
    c->AddComponent<Switcher>("C");
    lamp->AddComponent<Switcher>("Lamp")->onEnable = [sign] { sign->SetActive(false); };
    sign->AddComponent<Switcher>("Sign");
    letter->AddComponent<Switcher>("Letter");
    sa->onDisable = [lamp] { lamp->SetActive(true); };
    g_calls.clear();

    panel->SetActive(false);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"A.OnDisable", "Lamp.OnEnable", "Sign.OnDisable",
                                        "Letter.OnDisable", "B.OnDisable", "C.OnDisable"}));
    for (GameObject* o : {panel, a, b, c, sign, letter}) EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_TRUE(lamp->activeInHierarchy());

    // Flicked on and off over and over, as a dashboard light is each step.
    sa->onDisable = nullptr;
    g_calls.clear();
    for (int i = 0; i < 100; ++i) {
        panel->SetActive(true);
        panel->SetActive(false);
    }
    EXPECT_EQ(g_calls.size(), 100u * 6u);
    EXPECT_EQ(g_calls[0], "A.OnEnable");
    EXPECT_EQ(g_calls.back(), "C.OnDisable");
    for (GameObject* o : {panel, a, b, c}) EXPECT_FALSE(o->activeInHierarchy());
}

}  // namespace
