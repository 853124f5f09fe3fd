#include "engine/core/engine_context.h"

#include <mutex>

#include "engine/core/world.h"

namespace engine {

EngineContext::~EngineContext() {
    // A part's teardown may still reach another part (the preference store's
    // last write logs), so each goes on its own, newest first; one that is
    // reached again after it went is made again and goes in turn.
    while (!made_.empty()) {
        const std::size_t id = made_.back();
        made_.pop_back();
        std::unique_ptr<ContextPart> part = std::move(parts_[id]);
        part.reset();
    }
}

EngineContext& EngineContext::Current() {
    return World::HasCurrent() ? World::Current().context() : Defaults();
}

EngineContext& EngineContext::Defaults() {
    // Never destroyed: its parts may be reached from static teardown.
    static EngineContext* const defaults = new EngineContext();
    return *defaults;
}

ContextPart& EngineContext::DefaultsPart(std::size_t id, std::unique_ptr<ContextPart> (*make)()) {
    // Recursive: a part's constructor may reach another part of the defaults.
    static std::recursive_mutex lock;
    const std::lock_guard<std::recursive_mutex> held(lock);
    if (id < parts_.size() && parts_[id]) return *parts_[id];
    return Adopt(id, make());
}

ContextPart& EngineContext::Adopt(std::size_t id, std::unique_ptr<ContextPart> part) {
    if (id >= parts_.size()) parts_.resize(id + 1);
    parts_[id] = std::move(part);
    made_.push_back(id);
    return *parts_[id];
}

}  // namespace engine
