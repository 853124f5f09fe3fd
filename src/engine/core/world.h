#pragma once
// The world: every scene object, its lifecycle, deferred destruction, time
// and the frame loop. Routines and delayed calls (routine_scheduler.h), scene
// loading (scene_loader.h), resource delivery (resource_delivery.h) and the
// engine state the game reaches through static calls (engine_context.h) are
// parts it owns.
//
// One frame, in this order:
//   1. time advances (frame count, unscaled and scaled delta)
//   2. systems' FrameStart (input), asynchronous resources that are due
//   3. physics steps of 0.02 s of game time, as many as the accumulated game
//      time allows; each step: pending Starts, every FixedUpdate, systems'
//      Simulate, then AfterSimulate (trigger callbacks). A time scale of 0
//      stops further steps at once, even in the middle of the frame's steps,
//      and drops the time left over so nothing is caught up later.
//   4. pending Starts, every Update
//   5. delayed calls that are due, then routines that are due (next frame,
//      game-time and real-time waits, predicates)
//   6. every LateUpdate
//   7. systems' Draw
//   8. end-of-frame routines
//   9. deferred destruction
//  10. a pending scene load (at most one per frame)
//  11. systems' FrameEnd
//
// Components run in the order they were created. A component created during
// a frame gets its Start (and first Update) in the next phase that flushes
// Starts, never in the middle of a pass over the components.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/type_index.h"

namespace engine {

class Asset;
class EngineContext;
class EngineSystem;
class ResourceDelivery;
class RoutineScheduler;
class SceneLoader;
struct AsyncOperation;
struct ResourceRequest;

// Which world the game's static calls (GameObject::Create, Time, Input,
// Resources, Log ...) reach, per thread:
//   - the world that is doing work of its own: running a frame, building its
//     first scene, telling its components of focus or quit, being torn down,
//     or made current by a World::Scope;
//   - else the newest world that is still alive.
// With no world at all they reach the process defaults (engine_context.h):
// what is registered there at start-up (scenes, resources, script commands)
// is copied into every world made afterwards, so content that registers
// before the launcher makes its world reaches that world, and a test's fresh
// world starts with exactly the defaults and nothing another world added.
class World {
  public:
    // The longest frame the game time accepts; a stall does not turn into a
    // burst of physics steps.
    static constexpr double kMaxDeltaTime = 1.0 / 3.0;

    World();  // the newest world: current on this thread unless another is at work
    // A world that never becomes the newest: the static calls reach it only
    // while it does work of its own (its frames) or under a Scope, so one
    // made beside the game's world (a race simulated in the background)
    // never takes the game's place.
    struct BackgroundTag {
        explicit BackgroundTag() = default;
    };
    static constexpr BackgroundTag kBackground{};
    explicit World(BackgroundTag);
    ~World();  // destroys every object, then its engine state
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // Makes `world` current on this thread for the scope's lifetime, as when
    // one world's component drives a second world (a race simulated in the
    // background).
    class Scope {
      public:
        explicit Scope(World& world);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        World* previous_;
    };

    // Input, screen, registries, preferences, log lines: this world's own.
    EngineContext& context() { return *context_; }

    // Runs one whole frame that lasted `unscaledDelta` seconds of real time.
    void Frame(double unscaledDelta);
    void Frames(int count, double unscaledDelta = 1.0 / 60.0);
    // Runs frames until `seconds` of unscaled time have passed.
    void RunFor(double seconds, double unscaledDelta = 1.0 / 60.0);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // Objects made between Begin and End wake (Awake, OnEnable) together at
    // End, in creation order, after their builder has set every field.
    void BeginConstruction();
    void EndConstruction();
    bool InConstruction() const { return constructionDepth_ > 0; }

    void Destroy(Object* object);           // at the end of the frame
    void DestroyImmediate(Object* object);  // now
    void DontDestroyOnLoad(GameObject* object);

    GameObject* Find(std::string_view nameOrPath) const;  // active objects only
    GameObject* FindIncludingInactive(std::string_view nameOrPath) const;
    std::vector<GameObject*> RootObjects() const;
    const std::vector<GameObject*>& AllObjects() const { return objects_; }
    // A search that found nothing stays answered until a component is added
    // or an object's activity changes, the only ways a match can appear: the
    // game asks for class-wide instances that a scene may not have every step.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        std::uint64_t& missed = MissedSearch(detail::TypeIndex<T>(), includeInactive);
        if (missed == searchGeneration_) return nullptr;
        for (Component* c : components_) {
            if (!c || c->destroyRequested_) continue;
            if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        missed = searchGeneration_;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_) {
            if (!c || c->destroyRequested_) continue;
            if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
        return out;
    }

    // Application events, as the window or the script driver reports them.
    // Components hear them first, then the subscribers of the two events
    // (the preference store writes itself out there).
    void SetApplicationFocus(bool hasFocus);
    void Quit();  // OnApplicationQuit to every active component, then quitRequested
    Event<bool>& FocusChanged() { return focusChanged_; }
    Event<>& Quitting() { return quitting_; }
    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    // Routines and delayed calls, normally reached through Component.
    RoutineId StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines(const Component* owner);
    void StopRoutinesOf(const GameObject* object);
    std::size_t RunningRoutineCount() const;
    void Invoke(Component* owner, std::function<void()> fn, float seconds);
    void CancelInvoke(const Component* owner);

    // Scenes (scene_manager.h is the game's view of these).
    void LoadScene(std::string name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name);
    // The first scene of a run, built before the first frame; false (and a
    // log line) for a name that is not in the build.
    bool StartWithScene(const std::string& name);
    const std::string& ActiveSceneName() const;
    Event<std::string>& ActiveSceneChanged();
    bool SceneLoadPending() const;

    // Resources loaded in the background, delivered some frames later.
    void QueueResourceDelivery(std::shared_ptr<ResourceRequest> request,
                               std::function<void(std::shared_ptr<Asset>)> onLoaded);

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class SceneLoader;

    static bool Runs(const Component* c);
    static bool Calls(const Component* c, std::uint8_t callback);
    void Register(GameObject* object);
    void RegisterComponent(Component* component);
    void WakeComponent(Component* component);
    void EnableComponent(Component* component);
    void RefreshActive(GameObject* root);
    std::uint64_t& MissedSearch(std::size_t type, bool includeInactive) const;
    void DisableComponent(Component* component);
    void DestroyNow(GameObject* object);
    void DestroyNow(Component* component);
    void Unlist(Component* component);
    void FlushStarts();
    void RunFixedSteps();
    void ProcessDeferredDestruction();
    void Compact();

    // First, so that it is the last to go: components' OnDestroy and the
    // preference store's last write still reach this world's state.
    std::unique_ptr<EngineContext> context_;
    TimeState time_;
    std::vector<GameObject*> objects_;  // creation order; owned below
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<Component*> components_;  // update order; null once removed
    // The components with a frame callback, in the same order: the frame's
    // passes walk only these.
    std::vector<Component*> frameComponents_;
    std::vector<Component*> pendingStarts_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<GameObject*> constructed_;
    int constructionDepth_ = 0;
    bool componentsDirty_ = false;
    // Bumped whenever a search could find more than before; per type and
    // inactive flag, the generation in which a search last found nothing.
    std::uint64_t searchGeneration_ = 1;
    mutable std::vector<std::uint64_t> missedSearches_;

    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<ResourceDelivery> deliveries_;
    std::unique_ptr<SceneLoader> scenes_;
    std::vector<EngineSystem*> systems_;

    Event<bool> focusChanged_;
    Event<> quitting_;
    bool quitRequested_ = false;
    // The live worlds of this thread, newest last.
    World* older_ = nullptr;
    World* newer_ = nullptr;
};

// The game's spelling of the world's object operations.
inline void Destroy(Object* object) { World::Current().Destroy(object); }
inline void DestroyImmediate(Object* object) { World::Current().DestroyImmediate(object); }
inline void DontDestroyOnLoad(GameObject* object) { World::Current().DontDestroyOnLoad(object); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
