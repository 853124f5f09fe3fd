/*
 * Turns script commands into queued pointer, key, touch and window requests, or into a JSON report
 * on one object. The input and window handlers check their arguments, queue the request, run the
 * driver's frames so that it takes effect, and then answer. Commands that aim at a widget by path
 * share Locate, which turns the path into a screen point, and click and press also ask Reachable
 * whether that point leads to the widget. Pointer, key and finger state lives in Input between
 * commands, so a press can be followed by moves and a later release.
 */
#include "engine/automation/ui_script_commands.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/automation/script_driver.h"
#include "engine/automation/script_numbers.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_draw_order.h"

namespace engine {
namespace {

using Args = ScriptDriver::Args;
using nlohmann::json;

// Pointer positions and drags in screen pixels. Well beyond any screen, and
// small enough that a drag's length and step count stay exact.
constexpr float kMaxPixels = 100000.0f;

// Both coordinates of a pointer command; false with `error` set otherwise.
bool ParsePoint(const Args& a, float& x, float& y, std::string& error) {
    // Both numbers are parsed before either output is written, so a failure leaves x and y
    // untouched. The argument list must already hold two entries; callers check the count first.
    const auto px = ParseFloatArgument(a[0], -kMaxPixels, kMaxPixels, &error);
    if (!px) return false;
    const auto py = ParseFloatArgument(a[1], -kMaxPixels, kMaxPixels, &error);
    if (!py) return false;
    x = *px;
    y = *py;
    return true;
}

json ToJson(Color c) { return json::array({c.r, c.g, c.b, c.a}); }
json ToJson(Vector2 v) { return json::array({v.x, v.y}); }
json ToJson(const Rect& r) { return json::array({r.x, r.y, r.width, r.height}); }

GameObject* ParentOf(const GameObject* o) {
    const Transform* p = o->transform()->Parent();
    return p ? p->gameObject() : nullptr;
}

// One enabled component with a down, up or click handler is enough. Disabled components are
// skipped, so an object whose handlers are all switched off lets the search in PointerReceiver go
// on to its parent.
bool TakesPointer(const GameObject* o) {
    for (const auto& c : o->Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        Component* raw = c.get();
        if (dynamic_cast<IPointerDownHandler*>(raw) || dynamic_cast<IPointerUpHandler*>(raw) ||
            dynamic_cast<IPointerClickHandler*>(raw)) {
            return true;
        }
    }
    return false;
}

// The object that a press on `o` would reach, as the event system picks it.
GameObject* PointerReceiver(GameObject* o) {
    // The walk starts at the object itself and climbs, so a label without handlers inside a button
    // resolves to the button. Null means that neither the object nor an ancestor listens.
    for (; o; o = ParentOf(o)) {
        if (TakesPointer(o)) return o;
    }
    return nullptr;
}

// Filled by Locate. The centre is a snapshot in screen pixels: it does not follow the widget if
// later frames move it. After a failed Locate the object may be set while the centre is not.
struct Target {
    GameObject* object = nullptr;
    Vector2 centre;
};

// Finds the widget at `path` and its centre on screen; false with `error`
// set when a player could not reach it at all.
bool Locate(ScriptDriver& d, const std::string& path, Target& t, std::string& error) {
    // Inactive objects are found too, so that Reachable can report "is inactive" instead of a
    // misleading "no object", and release can still aim at a widget that was hidden while held.
    t.object = d.world().FindIncludingInactive(path);
    if (!t.object) {
        error = "no object at '" + path + "'";
        return false;
    }
    const auto* rect = t.object->GetComponent<RectTransform>();
    if (!rect) {
        error = "'" + path + "' is not a UI widget (no RectTransform)";
        return false;
    }
    // The layout is synced before the rectangle is read; otherwise the centre could come from
    // positions that are out of date.
    SyncUiLayout();
    t.centre = rect->ScreenRect().center();
    return true;
}

// Would a player's press at the widget's centre reach it?
bool Reachable(const std::string& path, const Target& t, std::string& error) {
    // The order of the checks decides which reason the script sees: an inactive widget is reported
    // as inactive even if it is also off the screen or covered.
    if (!t.object->activeInHierarchy()) {
        error = "'" + path + "' is inactive";
        return false;
    }
    const Vector2 c = t.centre;
    // The edges count as on the screen: with a width of 800, x = 800 goes on to the raycast and x
    // = 800.5 fails here.
    if (c.x < 0 || c.y < 0 || c.x > static_cast<float>(Screen::width()) ||
        c.y > static_cast<float>(Screen::height())) {
        error = "'" + path + "' is off the screen";
        return false;
    }
    // The path may name a child that has no handlers of its own, so the check works with the
    // object that would receive the press, not with the named one.
    GameObject* expected = PointerReceiver(t.object);
    if (!expected) {
        error = "'" + path + "' takes no pointer input";
        return false;
    }
    Graphic* hit = RaycastUi(c);
    if (!hit) {
        error = "'" + path + "' is hidden: nothing catches the pointer at its centre";
        return false;
    }
    // Receivers are compared, not the graphics hit. A button's label lying over its background
    // still leads to the button and passes, while a panel in front leads elsewhere, or to null,
    // and is named as the cover.
    if (PointerReceiver(hit->gameObject()) != expected) {
        error = "'" + path + "' is covered by '" + PathOf(*hit->gameObject()) + "'";
        return false;
    }
    // The receiver's Selectable is asked, so the path of a label inside a disabled button fails
    // too. A receiver without a Selectable has no such state and passes.
    if (const auto* s = expected->GetComponent<Selectable>(); s && !s->IsInteractable()) {
        error = "'" + path + "' is not interactable";
        return false;
    }
    return true;
}

json At(const std::string& path, Vector2 p) { return {{"path", path}, {"x", p.x}, {"y", p.y}}; }

CommandResult Click(ScriptDriver& d, const Args& a) {
    if (a.size() != 1) return CommandResult::Fail("usage: click PATH");
    Target t;
    std::string error;
    if (!Locate(d, a[0], t, error) || !Reachable(a[0], t, error)) return CommandResult::Fail(error);
    // Down and up each get a frame of their own, so the press is dispatched before the release is
    // queued. Both use the centre measured before the press, even if the widget moves in between.
    Input::QueuePointerDown(t.centre.x, t.centre.y);
    d.RunFrames(1);
    Input::QueuePointerUp(t.centre.x, t.centre.y);
    d.RunFrames(1);
    return CommandResult::Ok(At(a[0], t.centre));
}

CommandResult Press(ScriptDriver& d, const Args& a) {
    if (a.size() != 1) return CommandResult::Fail("usage: press PATH");
    Target t;
    std::string error;
    if (!Locate(d, a[0], t, error) || !Reachable(a[0], t, error)) return CommandResult::Fail(error);
    if (Input::IsPointerDown(kMousePointerId)) {
        return CommandResult::Fail("the pointer is already pressed");
    }
    // No release follows: the pointer stays down for later pointer-move, pointer-drag or release
    // commands.
    Input::QueuePointerDown(t.centre.x, t.centre.y);
    d.RunFrames(1);
    return CommandResult::Ok(At(a[0], t.centre));
}

CommandResult Release(ScriptDriver& d, const Args& a) {
    if (a.size() != 1) return CommandResult::Fail("usage: release PATH");
    Target t;
    std::string error;
    // A widget hidden while held is still released where it last stood.
    if (!Locate(d, a[0], t, error)) return CommandResult::Fail(error);
    // The path only says where to lift the pointer. The centre is measured afresh, so a widget
    // that moved since the press gets the release at its present place.
    if (!Input::IsPointerDown(kMousePointerId)) {
        return CommandResult::Fail("the pointer is not pressed");
    }
    Input::QueuePointerUp(t.centre.x, t.centre.y);
    d.RunFrames(1);
    return CommandResult::Ok(At(a[0], t.centre));
}

CommandResult Key(ScriptDriver& d, const Args& a) {
    if (a.size() != 2 || (a[0] != "down" && a[0] != "up")) {
        return CommandResult::Fail("usage: key down|up NAME");
    }
    const KeyCode key = KeyFromName(a[1]);
    if (key == KeyCode::None) return CommandResult::Fail("no key is named '" + a[1] + "'");
    const bool down = a[0] == "down";
    // A request that would change nothing is an error: "down" on a held key compares true with
    // true, "up" on a free key false with false.
    if (down == Input::GetKey(key)) {
        return CommandResult::Fail("key '" + KeyName(key) +
                                   (down ? "' is already held" : "' is not held"));
    }
    if (down) {
        Input::QueueKeyDown(key);
    } else {
        Input::QueueKeyUp(key);
    }
    d.RunFrames(1);
    // The held flag is read back after the frame, so the answer reports the state Input reached
    // and not the one requested.
    return CommandResult::Ok({{"key", KeyName(key)}, {"held", Input::GetKey(key)}});
}

CommandResult PointerMove(ScriptDriver& d, const Args& a) {
    float x = 0, y = 0;
    if (a.size() != 2) return CommandResult::Fail("usage: pointer-move X Y");
    if (std::string error; !ParsePoint(a, x, y, error)) {
        return CommandResult::Fail("usage: pointer-move X Y: " + error);
    }
    // Only the position changes. A pointer held by an earlier press stays held, so this can also
    // carry on a drag.
    Input::QueuePointerMove(x, y);
    d.RunFrames(1);
    return CommandResult::Ok({{"x", x}, {"y", y}});
}

CommandResult PointerDrag(ScriptDriver& d, const Args& a) {
    float dx = 0, dy = 0;
    if (a.size() != 2) return CommandResult::Fail("usage: pointer-drag DX DY");
    if (std::string error; !ParsePoint(a, dx, dy, error)) {
        return CommandResult::Fail("usage: pointer-drag DX DY: " + error);
    }
    const Vector3 start3 = Input::mousePosition();
    const Vector2 start{start3.x, start3.y};
    // Read once, before anything is queued, because the press below changes what IsPointerDown
    // returns. The same flag later decides the release, so a pointer held by an earlier command is
    // still held afterwards.
    const bool pressHere = !Input::IsPointerDown(kMousePointerId);
    int frames = 0;
    if (pressHere) {
        Input::QueuePointerDown(start.x, start.y);
        d.RunFrames(1);
        ++frames;
    }
    // Steps of about 16 pixels, one per frame, as a finger would move.
    const float length = std::sqrt(dx * dx + dy * dy);
    // A 100 pixel drag gives 6.25, rounded up to 7 steps. Even a zero drag takes 2 steps, and 1000
    // pixels would need 63 but is capped at 30, about 33 pixels each.
    const int steps = std::clamp(static_cast<int>(std::ceil(length / 16.0f)), 2, 30);
    for (int i = 1; i <= steps; ++i) {
        // Each position is computed from the start, not added to the previous one, so rounding
        // does not build up and the last step, with f = 1, lands on the full offset.
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        Input::QueuePointerMove(start.x + dx * f, start.y + dy * f);
        d.RunFrames(1);
        ++frames;
    }
    if (pressHere) {
        Input::QueuePointerUp(start.x + dx, start.y + dy);
        d.RunFrames(1);
        ++frames;
    }
    // "to" is the requested end point, not a position read back. The frame count includes press
    // and release: 100 pixels with a free pointer take 7 + 2 = 9 frames.
    return CommandResult::Ok(
        {{"from", ToJson(start)}, {"to", ToJson(start + Vector2{dx, dy})}, {"frames", frames}});
}

// Finger ids as a script names them: small whole numbers, as a window's are.
constexpr std::int64_t kMaxFingerId = 9999;

CommandResult TouchCommand(ScriptDriver& d, const Args& a) {
    const char* usage = "usage: touch down|move ID X Y, touch up|cancel ID";
    if (a.empty()) return CommandResult::Fail(usage);
    const std::string& what = a[0];
    const bool withPoint = what == "down" || what == "move";
    if (!withPoint && what != "up" && what != "cancel") return CommandResult::Fail(usage);
    // Down and move need an id and a point, four words with the verb; up and cancel take only the
    // id, two words. The indexing below relies on this check.
    if (a.size() != (withPoint ? 4u : 2u)) return CommandResult::Fail(usage);
    std::string error;
    const auto id = ParseIntegerArgument(a[1], 0, kMaxFingerId, &error);
    if (!id) return CommandResult::Fail(std::string(usage) + ": " + error);
    const int finger = static_cast<int>(*id);
    float x = 0, y = 0;
    if (withPoint && !ParsePoint({a[2], a[3]}, x, y, error)) {
        return CommandResult::Fail(std::string(usage) + ": " + error);
    }
    const bool down = Input::IsPointerDown(finger);
    if (what == "down") {
        if (down) return CommandResult::Fail("finger " + a[1] + " is already down");
        int onGlass = 0;
        // A finger that has just ended or been cancelled can still be listed, so the phase is
        // checked and only fingers still touching count towards the limit.
        for (int i = 0; i < Input::touchCount(); ++i) {
            const TouchPhase phase = Input::GetTouch(i).phase;
            if (phase != TouchPhase::Ended && phase != TouchPhase::Canceled) ++onGlass;
        }
        if (onGlass >= Input::kMaxTouches) {
            return CommandResult::Fail("already " + std::to_string(Input::kMaxTouches) +
                                       " fingers down");
        }
        Input::QueueTouchDown(finger, x, y);
    } else if (!down) {
        return CommandResult::Fail("finger " + a[1] + " is not down");
    } else if (what == "move") {
        Input::QueueTouchMove(finger, x, y);
    } else if (what == "up") {
        // A finger lifts where it last was.
        for (int i = 0; i < Input::touchCount(); ++i) {
            const engine::Touch t = Input::GetTouch(i);
            if (t.fingerId == finger) {
                x = t.position.x;
                y = t.position.y;
            }
        }
        Input::QueueTouchUp(finger, x, y);
    } else {
        Input::QueueTouchCancel(finger);
    }
    d.RunFrames(1);
    // Read after the frame has run, so "down" tells whether the finger is still touching once the
    // event was handled.
    json out = {{"finger", finger}, {"down", Input::IsPointerDown(finger)}};
    if (withPoint) {
        out["x"] = x;
        out["y"] = y;
    }
    // Names the object that holds this finger's press, or null when there is none, so a script can
    // see what a touch caught without a reachability check beforehand.
    GameObject* held = EventSystem::current()->pointerPressReceiver(finger);
    out["holds"] = held ? json(PathOf(*held)) : json(nullptr);
    return CommandResult::Ok(out);
}

// Screen sizes a script may ask for: a few pixels up to beyond 8K.
constexpr std::int64_t kMinWindowSide = 16;
constexpr std::int64_t kMaxWindowSide = 16384;

CommandResult WindowCommand(ScriptDriver& d, const Args& a) {
    const char* usage = "usage: window WIDTHxHEIGHT";
    if (a.size() != 1) return CommandResult::Fail(usage);
    // Splits at the first 'x': "800x600" gives "800" and "600". In "800x600x2" the height text is
    // "600x2", which the parser refuses as trailing junk. With nothing after the 'x', substr
    // yields an empty view and does not throw.
    const std::size_t x = a[0].find('x');
    if (x == std::string::npos) return CommandResult::Fail(usage);
    std::string error;
    const auto w = ParseIntegerArgument(std::string_view(a[0]).substr(0, x), kMinWindowSide,
                                        kMaxWindowSide, &error);
    if (!w) return CommandResult::Fail(std::string(usage) + ": " + error);
    const auto h = ParseIntegerArgument(std::string_view(a[0]).substr(x + 1), kMinWindowSide,
                                        kMaxWindowSide, &error);
    if (!h) return CommandResult::Fail(std::string(usage) + ": " + error);
    Screen::RequestSize(static_cast<int>(*w), static_cast<int>(*h));
    d.RunFrames(1);
    // The size is read back from Screen after the frame, so the answer shows the size in effect,
    // which a script should use instead of the one it asked for.
    return CommandResult::Ok({{"width", Screen::width()}, {"height", Screen::height()}});
}

// Only inspects: no frame is run and no input queued, so it can be called between a press and its
// release without disturbing them. Inactive objects are reported as well.
CommandResult Get(ScriptDriver& d, const Args& a) {
    if (a.size() != 1) return CommandResult::Fail("usage: get PATH");
    GameObject* o = d.world().FindIncludingInactive(a[0]);
    if (!o) return CommandResult::Fail("no object at '" + a[0] + "'");
    SyncUiLayout();
    json out = {{"path", PathOf(*o)},
                {"activeSelf", o->activeSelf()},
                {"activeInHierarchy", o->activeInHierarchy()}};
    // From here on, keys appear only when the object has the matching component, so an absent key
    // means that there is no such component, while null means an empty sprite or texture.
    if (const auto* r = o->GetComponent<RectTransform>()) {
        out["rect"] = ToJson(r->ScreenRect());
        out["anchoredPosition"] = ToJson(r->anchoredPosition());
        out["sizeDelta"] = ToJson(r->sizeDelta());
    }
    if (auto* g = o->GetComponent<Graphic>()) {
        out["enabled"] = g->enabled();
        out["color"] = ToJson(g->color);
        out["raycastTarget"] = g->raycastTarget;
        // Being enabled is not the same as being drawn, so "drawn" is answered by looking for the
        // graphic in the actual draw order.
        const auto order = DrawOrder();
        out["drawn"] = std::find(order.begin(), order.end(), g) != order.end();
    }
    if (const auto* text = o->GetComponent<Text>()) {
        out["text"] = text->text;
        out["fontSize"] = text->fontSize;
    }
    if (const auto* image = o->GetComponent<Image>()) {
        const auto& shown = image->activeSprite();
        out["sprite"] = shown ? json(shown->name) : json(nullptr);
        out["fillAmount"] = image->fillAmount();
        out["filled"] = image->type == ImageType::Filled;
    }
    if (const auto* raw = o->GetComponent<RawImage>()) {
        out["texture"] = raw->texture ? json(raw->texture->name) : json(nullptr);
    }
    if (const auto* s = o->GetComponent<Selectable>()) {
        out["interactable"] = s->interactable();
        out["selectableEnabled"] = s->enabled();
    }
    if (const auto* toggle = o->GetComponent<Toggle>()) out["isOn"] = toggle->isOn();
    if (const auto* scroll = o->GetComponent<ScrollRect>()) {
        out["normalizedPosition"] = ToJson(scroll->normalizedPosition());
    }
    // True only for this very object; a selected child does not count.
    out["selected"] = EventSystem::current()->currentSelectedGameObject() == o;
    return CommandResult::Ok(out);
}

}  // namespace

// The handlers are local to this file, so scripts reach them through this table. The usage texts
// are repeated inside the handlers' error messages; change both together.
void RegisterUiCommands() {
    ScriptDriver::RegisterCommand("click", "click PATH", Click);
    ScriptDriver::RegisterCommand("press", "press PATH", Press);
    ScriptDriver::RegisterCommand("release", "release PATH", Release);
    ScriptDriver::RegisterCommand("key", "key down|up NAME", Key);
    ScriptDriver::RegisterCommand("pointer-move", "pointer-move X Y", PointerMove);
    ScriptDriver::RegisterCommand("pointer-drag", "pointer-drag DX DY", PointerDrag);
    ScriptDriver::RegisterCommand("touch", "touch down|move ID X Y, touch up|cancel ID",
                                  TouchCommand);
    ScriptDriver::RegisterCommand("window", "window WIDTHxHEIGHT", WindowCommand);
    ScriptDriver::RegisterCommand("get", "get PATH", Get);
}

}  // namespace engine
