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

void Walk(const Transform& t, std::size_t batch, std::vector<Batch>& batches) {
    const GameObject* o = t.gameObject();
    if (!o->activeInHierarchy()) return;
    if (const auto* canvas = o->GetComponent<Canvas>()) {
        if (!canvas->enabled()) return;
        if (canvas->overrideSorting && !canvas->isRootCanvas()) {
            batches.push_back({canvas->sortingOrder, {}});
            batch = batches.size() - 1;
        }
    }
    for (Graphic* g : o->GetComponents<Graphic>()) {
        if (g->enabled()) batches[batch].graphics.push_back(g);
    }
    for (const Transform* child : t.Children()) Walk(*child, batch, batches);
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
    std::vector<Batch> batches;
    std::vector<Canvas*> roots;
    for (Canvas* c : RootCanvases(false, roots)) {
        batches.push_back({c->sortingOrder, {}});
        Walk(*c->transform(), batches.size() - 1, batches);
    }
    std::stable_sort(batches.begin(), batches.end(),
                     [](const Batch& a, const Batch& b) { return a.order < b.order; });
    std::vector<Graphic*> out;
    for (const Batch& b : batches) out.insert(out.end(), b.graphics.begin(), b.graphics.end());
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
