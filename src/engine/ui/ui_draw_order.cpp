#include "engine/ui/ui_draw_order.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

struct Batch {
    int order;
    std::vector<Graphic*> graphics;
};

// What one drawing pass works with, kept per thread so that a frame's pass
// reuses the storage of the last one.
struct DrawPass {
    std::vector<Batch> batches;  // the first `used` are this pass's
    std::size_t used = 0;
    std::vector<const GameObject*> canvasObjects;
    std::vector<Canvas*> roots;

    std::size_t Open(int order) {
        if (used == batches.size()) batches.emplace_back();
        batches[used].order = order;
        batches[used].graphics.clear();
        return used++;
    }
    bool MayHaveCanvas(const GameObject* o) const {
        return std::find(canvasObjects.begin(), canvasObjects.end(), o) != canvasObjects.end();
    }
};

// Most objects carry one graphic or none: those are listed without building
// a list of the object's graphics.
void AddGraphics(const GameObject& o, std::vector<Graphic*>& out) {
    Graphic* only = nullptr;
    int count = 0;
    for (const auto& c : o.Components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get())) {
            only = g;
            ++count;
        }
    }
    if (count == 0) return;
    if (count == 1) {
        // Not found when it waits for its destruction at the end of the frame.
        if (o.GetComponent<Graphic>() == only && only->enabled()) out.push_back(only);
        return;
    }
    for (Graphic* g : o.GetComponents<Graphic>()) {
        if (g->enabled()) out.push_back(g);
    }
}

void Walk(const Transform& t, std::size_t batch, DrawPass& pass) {
    const GameObject* o = t.gameObject();
    if (!o->activeInHierarchy()) return;
    if (pass.MayHaveCanvas(o)) {
        if (const auto* canvas = o->GetComponent<Canvas>()) {
            if (!canvas->enabled()) return;
            if (canvas->overrideSorting && !canvas->isRootCanvas()) {
                batch = pass.Open(canvas->sortingOrder);
            }
        }
    }
    AddGraphics(*o, pass.batches[batch].graphics);
    for (const Transform* child : t.Children()) Walk(*child, batch, pass);
}

// The layout runs twice a frame; its list keeps its storage between runs.
const std::vector<Canvas*>& RootCanvases(bool includeInactive, std::vector<Canvas*>& roots) {
    roots.clear();
    if (World::HasCurrent()) Canvas::RootCanvasesOf(World::Current(), includeInactive, roots);
    return roots;
}

}  // namespace

void SyncRectChildren(const Transform& t) { RectTransform::SyncBelow(t); }

void SyncUiLayout() {
    // Nothing the layout calls lays out again, so one list per thread serves.
    thread_local std::vector<Canvas*> roots;
    for (Canvas* c : RootCanvases(true, roots)) {
        if (auto* r = c->GetComponent<RectTransform>()) {
            r->SyncTree();
        } else {
            SyncRectChildren(*c->transform());
        }
    }
}

std::vector<Graphic*> DrawOrder() {
    // Nothing a pass calls draws again, so one per thread serves.
    thread_local DrawPass pass;
    pass.used = 0;
    pass.canvasObjects.clear();
    if (World::HasCurrent()) Canvas::CanvasObjectsOf(World::Current(), pass.canvasObjects);
    for (Canvas* c : RootCanvases(false, pass.roots)) {
        Walk(*c->transform(), pass.Open(c->sortingOrder), pass);
    }
    const auto end = pass.batches.begin() + static_cast<std::ptrdiff_t>(pass.used);
    std::stable_sort(pass.batches.begin(), end,
                     [](const Batch& a, const Batch& b) { return a.order < b.order; });
    std::size_t total = 0;
    for (auto b = pass.batches.begin(); b != end; ++b) total += b->graphics.size();
    std::vector<Graphic*> out;
    out.reserve(total);
    for (auto b = pass.batches.begin(); b != end; ++b) {
        out.insert(out.end(), b->graphics.begin(), b->graphics.end());
    }
    return out;
}

Graphic* RaycastUi(Vector2 p) {
    SyncUiLayout();
    const std::vector<Graphic*> order = DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if ((*it)->raycastTarget && (*it)->ContainsScreenPoint(p)) return *it;
    }
    return nullptr;
}

}  // namespace engine
