/*
 * Keeps one process-wide list of canvases, which a canvas joins in its constructor and leaves in
 * its destructor under a shared lock. The per-world queries filter that list, while root, scale
 * and sorting order come from walking up the transform parents. None of these answers is cached,
 * so disabling or moving a canvas shows in the next query.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas_scaler.h"

namespace engine {
namespace {

// Worlds may live on more than one thread; the list is never destroyed, so
// a canvas that outlives static destruction can still leave it.
struct CanvasList {
    std::mutex mutex;
    std::vector<Canvas*> canvases;  // creation order
};

// Starts at 1 and is not lowered by destruction, so a caller can keep 0 to mean a count not yet
// read.
std::atomic<std::uint64_t> g_canvasesMade{1};

CanvasList& AllCanvases() {
    static auto* list = new CanvasList;
    return *list;
}

const Canvas* EnabledCanvasAbove(const Canvas& c) {
    for (Transform* t = c.transform()->Parent(); t; t = t->Parent()) {
        if (const auto* above = t->gameObject()->GetComponent<Canvas>()) {
            // A disabled canvas is passed over rather than ending the search, so an enabled one
            // higher up still counts.
            if (above->enabled()) return above;
        }
    }
    return nullptr;
}

}  // namespace

Canvas::Canvas() {
    g_canvasesMade.fetch_add(1, std::memory_order_relaxed);
    CanvasList& list = AllCanvases();
    const std::lock_guard lock(list.mutex);
    list.canvases.push_back(this);
}

Canvas::~Canvas() {
    CanvasList& list = AllCanvases();
    const std::lock_guard lock(list.mutex);
    list.canvases.erase(std::find(list.canvases.begin(), list.canvases.end(), this));
}

std::uint64_t Canvas::Generation() { return g_canvasesMade.load(std::memory_order_relaxed); }

void Canvas::RootCanvasesOf(const World& world, bool includeInactive, std::vector<Canvas*>& out) {
    out.clear();
    CanvasList& list = AllCanvases();
    // Held for the whole walk and not recursive: nothing called in the loop may create or destroy
    // a canvas.
    const std::lock_guard lock(list.mutex);
    for (Canvas* c : list.canvases) {
        const GameObject* o = c->gameObject();
        if (!o || !c->IsAlive() || &o->world() != &world) continue;
        // A canvas waiting for its destruction at the end of the frame is no
        // longer found on its object.
        if (o->GetComponent<Canvas>() != c) continue;
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (c->enabled() && c->isRootCanvas()) out.push_back(c);
    }
}

void Canvas::CanvasObjectsOf(const World& world, std::vector<const GameObject*>& out) {
    out.clear();
    CanvasList& list = AllCanvases();
    const std::lock_guard lock(list.mutex);
    for (const Canvas* c : list.canvases) {
        const GameObject* o = c->gameObject();
        if (o && c->IsAlive() && &o->world() == &world) out.push_back(o);
    }
}

bool Canvas::isRootCanvas() const { return EnabledCanvasAbove(*this) == nullptr; }

const Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (const Canvas* above = EnabledCanvasAbove(*c)) c = above;
    return c;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    // Read from the root, so a scaler on a nested canvas has no effect.
    const auto* scaler = root->GetComponent<CanvasScaler>();
    if (!scaler) return 1.0f;
    return scaler->ScaleFor(Screen::safeWidth(), Screen::safeHeight());
}

// Under a root at order 0, a nested canvas at 5 yields 0, or 5 once it overrides. A canvas that is
// not a root has an enabled one above it, so the climb does not reach null.
int Canvas::EffectiveSortingOrder() const {
    const Canvas* c = this;
    while (!c->isRootCanvas() && !c->overrideSorting) c = EnabledCanvasAbove(*c);
    return c->sortingOrder;
}

}  // namespace engine
