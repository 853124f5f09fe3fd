#pragma once
// The engine's state that the game reaches through static calls: input, the
// screen's size, the current event system, the resource and scene
// registries, the preference store, the script command table, captured log
// lines. Every world holds one context of its own (world.h says which world
// is current), so a fresh world is a clean fixture and two worlds in one
// process never see each other's state.
//
// The process defaults are the context reached while no world exists.
// Registrations made there (at start-up, before the launcher makes its world)
// are copied into each world's context when the world first reaches that
// registry; state such as input or the screen size always starts fresh.
// Registering into the defaults belongs to start-up, before any thread but
// the main one makes a world.
//
// Each library keeps its own state in a part of the context, a type it
// defines next to the code that uses it, so the core knows none of them:
//
//   struct InputState final : ContextPart {
//       explicit InputState(const InputState* defaults);
//       ...
//   };
//   InputState& state = EngineContext::Current().Part<InputState>();
//
// A part is made on first use; its constructor receives the defaults' part
// of the same type (null when the part is the defaults' own), to copy what
// it inherits.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/type_index.h"

namespace engine {

struct ContextPart {
    virtual ~ContextPart() = default;
};

class EngineContext {
  public:
    EngineContext() = default;
    // Parts go in the reverse order of their making.
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    // The current world's context, or the defaults while no world exists.
    static EngineContext& Current();
    static EngineContext& Defaults();
    bool IsDefaults() const { return this == &Defaults(); }

    template <class T>
    T& Part() {
        const std::size_t id = detail::TypeIndex<T>();
        if (IsDefaults()) return static_cast<T&>(DefaultsPart(id, &MakeDefaultsPart<T>));
        if (id < parts_.size() && parts_[id]) return static_cast<T&>(*parts_[id]);
        const auto& inherited =
            static_cast<const T&>(Defaults().DefaultsPart(id, &MakeDefaultsPart<T>));
        return static_cast<T&>(Adopt(id, std::make_unique<T>(&inherited)));
    }

  private:
    template <class T>
    static std::unique_ptr<ContextPart> MakeDefaultsPart() {
        return std::make_unique<T>(nullptr);
    }
    // The defaults are shared by every thread's worlds, and a part may first
    // be reached by a background world; their table is reached under a lock.
    ContextPart& DefaultsPart(std::size_t id, std::unique_ptr<ContextPart> (*make)());
    ContextPart& Adopt(std::size_t id, std::unique_ptr<ContextPart> part);

    std::vector<std::unique_ptr<ContextPart>> parts_;  // by part id
    std::vector<std::size_t> made_;                    // ids in the order parts were made
};

}  // namespace engine
