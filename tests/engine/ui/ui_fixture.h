#pragma once
// A world with the UI system installed, a 1280 x 720 screen and one canvas,
// plus builders for the widgets the tests stack up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace ui_test {

using namespace engine;

class UiFixture : public ::testing::Test {
  protected:
    // The size is the fixture world's own; it goes with the world.
    UiFixture() { Screen::SetSize(1280, 720); }

    World world;
    UiSystem ui{world};
    GameObject* canvas = MakeCanvas("Canvas");
    std::vector<std::string> clicks;

    GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<RectTransform>();
        o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return o;
    }

    static RectTransform* Widget(GameObject* o, Vector2 position, Vector2 size) {
        auto* r = o->AddComponent<RectTransform>();
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(position);
        return r;
    }

    // A button with an image, centred `position` from its parent's centre,
    // that records its name in `clicks`.
    Button* MakeButton(const std::string& name, GameObject* parent, Vector2 position = {0, 0},
                       Vector2 size = {200, 100}) {
        GameObject* o = GameObject::Create(name, parent->transform());
        Widget(o, position, size);
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        b->onClick.Subscribe([this, name] { clicks.push_back(name); });
        return b;
    }

    void Frame() { world.Frame(1.0 / 60.0); }
    // Screen point of a position given from the screen's centre.
    static Vector2 FromCentre(Vector2 p) {
        return {static_cast<float>(Screen::width()) / 2 + p.x,
                static_cast<float>(Screen::height()) / 2 + p.y};
    }
    void Click(Vector2 screen) {
        Input::QueuePointerDown(screen.x, screen.y);
        Frame();
        Input::QueuePointerUp(screen.x, screen.y);
        Frame();
    }
    void ClickCentre() { Click(FromCentre({0, 0})); }
};

}  // namespace ui_test
