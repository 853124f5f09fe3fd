/*
 * Runs a world: it owns the game objects, takes their components through waking, starting,
 * updating and destruction, and advances the clock with each Frame. Callbacks can create, switch
 * or destroy objects at almost any point, so loops hold Refs or recheck slots. Destruction leaves
 * nulls in the world's lists instead of shifting them, and the memory waits in graveyards.
 * Compact, near the end of a frame, frees that memory, closes the gaps and renumbers the indices
 * that objects and components keep.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/engine_context.h"
#include "engine/core/engine_system.h"
#include "engine/core/log.h"
#include "engine/core/resource_delivery.h"
#include "engine/core/resources.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_manager.h"

namespace engine {
namespace {

// Per thread, so a world run by another thread reaches only its own state.
thread_local World* t_newest = nullptr;  // the newest live world
thread_local World* t_atWork = nullptr;  // the world running a frame or a Scope

// The lists an activity change works through, kept from call to call so a
// light switched every physics step allocates nothing. OnEnable and
// OnDisable may switch other objects, which comes back in: each depth of
// that has lists of its own.
struct ActivityChange {
    // A Ref, because an earlier callback of the same change may destroy the object before its turn
    // comes.
    Ref<GameObject> object;
    bool nowActive;
};
struct ActivityScratch {
    std::vector<GameObject*> stack;
    std::vector<ActivityChange> changes;
};
// Held by pointer, so growing the pool for a deeper call does not move the lists an outer call is
// still using.
thread_local std::vector<std::unique_ptr<ActivityScratch>> t_activityScratch;
thread_local std::size_t t_activityDepth = 0;

class ActivityScratchLease {
  public:
    // Takes the lists for the current depth, creating them the first time that depth is reached.
    // Leases must end in reverse order, as locals do, because the depth is a plain counter.
    ActivityScratchLease() {
        if (t_activityDepth == t_activityScratch.size()) {
            t_activityScratch.push_back(std::make_unique<ActivityScratch>());
        }
        scratch_ = t_activityScratch[t_activityDepth++].get();
    }
    ~ActivityScratchLease() {
        scratch_->stack.clear();
        scratch_->changes.clear();  // no reference outlives the call
        --t_activityDepth;
    }
    // A copy would lower the depth a second time when it ended.
    ActivityScratchLease(const ActivityScratchLease&) = delete;
    ActivityScratchLease& operator=(const ActivityScratchLease&) = delete;
    ActivityScratch& operator*() const { return *scratch_; }

  private:
    ActivityScratch* scratch_;
};

}  // namespace

// Builds the world without linking it into the thread's chain of live worlds, so Current() returns
// it only while a Scope or one of its frames is running.
World::World(BackgroundTag)
    : context_(std::make_unique<EngineContext>()),
      routines_(std::make_unique<RoutineScheduler>(time_)),
      deliveries_(std::make_unique<ResourceDelivery>()),
      scenes_(std::make_unique<SceneLoader>(*this)) {}

World::World() : World(kBackground) {
    // The chain is linked both ways so that worlds can be destroyed in any order and t_newest
    // still falls back to the newest one left.
    older_ = t_newest;
    if (older_) older_->newer_ = this;
    t_newest = this;
}

World::~World() {
    {
        // Destruction runs OnDisable and OnDestroy, and that code must reach this world through
        // Current() even when another is newer.
        Scope scope(*this);
        for (GameObject* root : RootObjects()) DestroyNow(root);
        // Routines are freed while the destroyed objects' memory is still held in the graveyards.
        // The context goes last, so its parts still exist while objects and components are freed.
        routines_.reset();
        graveyard_.clear();
        componentGraveyard_.clear();
        owned_.clear();
        context_.reset();
    }
    if (older_) older_->newer_ = newer_;
    if (newer_) newer_->older_ = older_;
    if (t_newest == this) t_newest = older_;
}

// A world at work wins over the newest one, so code called from a frame reaches the world that
// called it.
World& World::Current() {
    World* world = t_atWork ? t_atWork : t_newest;
    assert(world && "no engine::World exists");
    return *world;
}

bool World::HasCurrent() { return t_atWork || t_newest; }

// Scopes nest: each remembers the world it replaced and puts it back, so they must end in reverse
// order.
World::Scope::Scope(World& world) : previous_(t_atWork) { t_atWork = &world; }

World::Scope::~Scope() { t_atWork = previous_; }

// ---------------------------------------------------------------- objects

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* object = owned.get();
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = object;
    transform->awoken_ = true;
    // Keeps the transform out of the component lists, the wake calls and OnDestroy, and makes
    // Destroy refuse it on its own.
    transform->updates_ = false;
    object->transform_ = transform.get();
    object->components_.push_back(std::move(transform));
    object->world_ = this;
    object->sceneId_ = scenes_->ActiveId();
    // objects_ and owned_ grow together, so this one index finds both the object and its owning
    // pointer. Anything that removes entries must keep the two lists in step.
    object->worldIndex_ = objects_.size();
    objects_.push_back(object);
    owned_.push_back(std::move(owned));
    // Objects made while construction is open are held back: their components are not enabled
    // until the outermost EndConstruction.
    if (constructionDepth_ > 0) {
        object->inConstruction_ = true;
        constructed_.push_back(object);
    }
    if (parent) object->transform_->SetParent(parent, false);
    return object;
}

// Calls nest, and each needs its EndConstruction; only the outermost one wakes what was built.
void World::BeginConstruction() { ++constructionDepth_; }

void World::EndConstruction() {
    assert(constructionDepth_ > 0);
    if (--constructionDepth_ > 0) return;
    std::vector<GameObject*> built;
    // Swapped out so that objects constructed by the wake callbacks below collect in a fresh list
    // instead of changing this one.
    built.swap(constructed_);
    std::vector<Ref<GameObject>> refs(built.begin(), built.end());
    // The whole batch leaves construction before the first callback, so a callback that switches
    // another object of the batch has its normal effect.
    for (GameObject* o : built) o->inConstruction_ = false;
    for (const Ref<GameObject>& ref : refs) {
        GameObject* o = ref.Get();
        if (!o || o->destroyRequested_) continue;
        // Flags may have been set while the builder ran; settle them first.
        bool parentActive =
            !o->transform_->Parent() || o->transform_->Parent()->gameObject()->activeInHierarchy_;
        o->activeInHierarchy_ = o->activeSelf_ && parentActive;
        ++searchGeneration_;
        if (!o->activeInHierarchy_) continue;
        std::size_t count = o->components_.size();
        // The count is taken beforehand, so components added by a callback are not visited here.
        // The second bound covers components that a callback removes.
        for (std::size_t i = 0; i < count && i < o->components_.size(); ++i) {
            if (!ref) break;
            WakeComponent(o->components_[i].get());
        }
    }
}

// Each type has two slots, the even one for active objects only and the odd one for searches that
// include inactive ones: type 3 uses 6 and 7. New slots start at 0. The reference holds only until
// another call grows the table.
std::uint64_t& World::MissedSearch(std::size_t type, bool includeInactive) const {
    const std::size_t slot = type * 2 + (includeInactive ? 1 : 0);
    if (slot >= missedSearches_.size()) missedSearches_.resize(slot + 1, 0);
    return missedSearches_[slot];
}

void World::RegisterComponent(Component* component) {
    // Advanced before the early return, so components without updates count as well. Changes of
    // activity advance it too, since they alter what a search can find.
    ++searchGeneration_;
    if (!component->updates_) return;
    component->worldIndex_ = components_.size();
    components_.push_back(component);
    // The frame passes walk this shorter list, so components that declare no frame callback cost
    // them nothing. Each list has its own index in the component, which Unlist uses to clear the
    // slot without a search.
    if (component->frameCallbacks_ != 0) {
        component->frameIndex_ = frameComponents_.size();
        frameComponents_.push_back(component);
    }
}

// Brings a component up to Awake and then OnEnable. Awake runs once in its life; later activations
// pass straight on to EnableComponent.
void World::WakeComponent(Component* c) {
    if (c->destroyRequested_ || !c->updates_) return;
    GameObject* o = c->gameObject_;
    if (!c->awoken_) {
        // Set before the call, so an Awake that switches its own object off and on is not entered
        // again.
        c->awoken_ = true;
        c->Awake();
    }
    if (o->destroyRequested_) return;  // destroyed itself while waking: nothing further
    EnableComponent(c);
}

void World::EnableComponent(Component* c) {
    GameObject* o = c->gameObject_;
    if (!c->enabled_ || c->enableNotified_ || c->destroyRequested_ || !o->activeInHierarchy_ ||
        o->inConstruction_) {
        return;
    }
    // enableNotified_ pairs the callbacks: OnDisable goes only to a component that was told
    // OnEnable. It is set first so that a disable from within OnEnable finds its pair and a nested
    // enable does nothing.
    c->enableNotified_ = true;
    c->OnEnable();
    // Start is left to the next FlushStarts. A component that its own OnEnable switched off again
    // is still queued, and the flush passes over it.
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        pendingStarts_.push_back(c);
    }
}

void World::DisableComponent(Component* c) {
    if (!c->enableNotified_) return;
    c->enableNotified_ = false;
    c->OnDisable();
}

// Works in two phases. The flags of the whole subtree are settled first, parents before children,
// and only then do callbacks run, so the first callback already sees the final state of the
// objects below it.
void World::RefreshActive(GameObject* root) {
    const ActivityScratchLease lease;
    std::vector<ActivityChange>& changes = (*lease).changes;
    std::vector<GameObject*>& stack = (*lease).stack;
    stack.push_back(root);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        Transform* parent = o->transform_->Parent();
        bool parentActive = !parent || parent->gameObject()->activeInHierarchy_;
        bool active = o->activeSelf_ && parentActive;
        if (active != o->activeInHierarchy_) {
            o->activeInHierarchy_ = active;
            ++searchGeneration_;
            // An object under construction only has its flag updated; EndConstruction does the
            // waking.
            if (!o->inConstruction_) changes.push_back({o, active});
        }
        const auto& children = o->transform_->Children();
        // Pushed in reverse, so the stack gives the children back in sibling order.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back((*it)->gameObject());
        }
    }
    for (const ActivityChange& change : changes) {
        GameObject* o = change.object.Get();
        // An earlier callback may have destroyed this object or switched it back. In the second
        // case the nested call has already dealt with the newer state, and acting on the old
        // record would undo it.
        if (!o || o->activeInHierarchy_ != change.nowActive) continue;
        std::size_t count = o->components_.size();
        for (std::size_t i = 0; i < count && i < o->components_.size(); ++i) {
            if (!change.object) break;
            Component* c = o->components_[i].get();
            if (change.nowActive) {
                WakeComponent(c);
            } else {
                DisableComponent(c);
            }
        }
        // Comes after the OnDisable calls, so routines started from them are stopped as well.
        if (!change.nowActive && change.object) StopRoutinesOf(o);
    }
}

// Marks the target now and leaves the destruction to the end of the frame. A marked component gets
// no more frame callbacks. The components of a marked game object go on updating until then, but
// those not yet started no longer start.
void World::Destroy(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* o = dynamic_cast<GameObject*>(object)) {
        o->destroyRequested_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (!c->updates_) {
            Log::Error("CORE: a transform cannot be destroyed on its own");
            return;
        }
        c->destroyRequested_ = true;
    }
    pendingDestroy_.emplace_back(object);
}

void World::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* o = dynamic_cast<GameObject*>(object)) {
        DestroyNow(o);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyNow(c);
    }
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The mark goes on the root whichever object of the tree is passed in.
    GameObject* root = object->transform_->Root()->gameObject();
    root->dontDestroyOnLoad_ = true;
}

// Gathers the subtree parents first and then makes three passes: OnDisable throughout, OnDestroy
// throughout, and unlinking from the leaves up. No OnDestroy of this call runs before the
// disabling pass is done. Refs are used because a callback may itself destroy members of the
// subtree.
void World::DestroyNow(GameObject* object) {
    if (!object->IsAlive()) return;
    std::vector<Ref<GameObject>> subtree;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyRequested_ = true;
        subtree.emplace_back(o);
        const auto& children = o->transform_->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back((*it)->gameObject());
        }
    }
    for (const Ref<GameObject>& ref : subtree) {
        if (GameObject* o = ref.Get()) {
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                DisableComponent(o->components_[i].get());
            }
        }
    }
    for (const Ref<GameObject>& ref : subtree) {
        if (GameObject* o = ref.Get()) {
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                c->destroyRequested_ = true;
                // A component that never woke, because its object was never active, gets no
                // OnDestroy.
                if (c->awoken_ && c->updates_) c->OnDestroy();
            }
        }
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = it->Get();
        if (!o) continue;
        StopRoutinesOf(o);
        for (const auto& c : o->components_) {
            CancelInvoke(c.get());
            if (c->updates_) Unlist(c.get());
            // Replaced by null instead of erased, because FlushStarts may be walking this list by
            // index further up the stack.
            std::replace(pendingStarts_.begin(), pendingStarts_.end(), c.get(),
                         static_cast<Component*>(nullptr));
            c->MarkDestroyed();
        }
        o->transform_->DetachFromParent();
        // Members of the subtree further down have detached by now. A child still listed, such as
        // one attached by a callback, is cut loose and becomes a root.
        for (Transform* child : o->transform_->children_) {
            child->parent_ = nullptr;
            child->MarkStale();
        }
        o->transform_->children_.clear();
        o->MarkDestroyed();
        objects_[o->worldIndex_] = nullptr;
        // Ownership moves to the graveyard, so pointers held by callers further up the stack still
        // point at existing memory until Compact. The null left in owned_ matches the one in
        // objects_.
        graveyard_.push_back(std::move(owned_[o->worldIndex_]));
    }
    componentsDirty_ = true;
}

void World::Unlist(Component* c) {
    if (c->worldIndex_ < components_.size() && components_[c->worldIndex_] == c) {
        components_[c->worldIndex_] = nullptr;
    }
    // RegisterComponent sets frameIndex_ only for components with frame callbacks, so the slot is
    // compared with the component before it is cleared; otherwise another's entry could be lost.
    if (c->frameIndex_ < frameComponents_.size() && frameComponents_[c->frameIndex_] == c) {
        frameComponents_[c->frameIndex_] = nullptr;
    }
}

void World::DestroyNow(Component* c) {
    if (!c->IsAlive() || !c->updates_) return;
    c->destroyRequested_ = true;
    DisableComponent(c);
    if (c->awoken_) c->OnDestroy();
    StopAllRoutines(c);
    CancelInvoke(c);
    Unlist(c);
    std::replace(pendingStarts_.begin(), pendingStarts_.end(), c, static_cast<Component*>(nullptr));
    c->MarkDestroyed();
    // Unlike the world's lists, the object's own list is erased from at once and later entries
    // move down. Loops over components_ that run callbacks therefore test its current size on each
    // round.
    auto& list = c->gameObject_->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            componentGraveyard_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    }
    componentsDirty_ = true;
}

namespace {

// The first object (in creation order) that the name or path names and that
// passes `accept`.
template <class Accept>
GameObject* FindObject(const std::vector<GameObject*>& objects, std::string_view nameOrPath,
                       Accept accept) {
    // A plain name matches an object at any depth. A path must begin at a root: "Car/Wheel" looks
    // for a root named "Car" and asks its transform for "Wheel".
    std::size_t slash = nameOrPath.find('/');
    for (GameObject* o : objects) {
        if (!o) continue;
        GameObject* candidate = nullptr;
        if (slash == std::string_view::npos) {
            if (o->Name() == nameOrPath) candidate = o;
        } else if (!o->transform()->Parent() && o->Name() == nameOrPath.substr(0, slash)) {
            Transform* t = o->transform()->Find(nameOrPath.substr(slash + 1));
            candidate = t ? t->gameObject() : nullptr;
        }
        // A rejected candidate does not end the search, as a later object of the same name may be
        // accepted.
        if (candidate && accept(candidate)) return candidate;
    }
    return nullptr;
}

}  // namespace

GameObject* World::Find(std::string_view nameOrPath) const {
    return FindObject(objects_, nameOrPath,
                      [](const GameObject* o) { return o->activeInHierarchy(); });
}

GameObject* World::FindIncludingInactive(std::string_view nameOrPath) const {
    return FindObject(objects_, nameOrPath, [](const GameObject*) { return true; });
}

// Returns a new list in creation order, so a caller such as the destructor can destroy roots while
// walking it.
std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> roots;
    for (GameObject* o : objects_) {
        if (o && !o->transform_->Parent()) roots.push_back(o);
    }
    return roots;
}

// ---------------------------------------------------------------- application events

void World::SetApplicationFocus(bool hasFocus) {
    Scope scope(*this);
    // Components registered by a callback land beyond this count and are not told. Destroyed ones
    // leave a null, so the indices keep their meaning during the loop.
    std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && !c->destroyRequested_ && c->IsActiveAndEnabled()) c->OnApplicationFocus(hasFocus);
    }
    focusChanged_.Raise(hasFocus);
}

// Tells the components first, then sets the flag, then raises the event, so listeners of the event
// already find the flag set. Frame does not look at the flag.
void World::Quit() {
    Scope scope(*this);
    std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && !c->destroyRequested_ && c->IsActiveAndEnabled()) c->OnApplicationQuit();
    }
    quitRequested_ = true;
    quitting_.Raise();
}

// Systems are not owned and run in the order they were added; adding one twice changes nothing. A
// system must be removed before it is destroyed, and not from its own frame callbacks, which are
// called while the list is being iterated.
void World::AddSystem(EngineSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) {
        systems_.push_back(system);
    }
}

void World::RemoveSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// ---------------------------------------------------------------- routines

RoutineId World::StartRoutine(Component* owner, Routine routine) {
    return routines_->Start(owner, std::move(routine));
}
void World::StopRoutine(RoutineId id) { routines_->Stop(id); }
void World::StopAllRoutines(const Component* owner) { routines_->StopAll(owner); }
void World::StopRoutinesOf(const GameObject* object) { routines_->StopAllOf(object); }
std::size_t World::RunningRoutineCount() const { return routines_->RunningCount(); }
void World::Invoke(Component* owner, std::function<void()> fn, float seconds) {
    routines_->Invoke(owner, std::move(fn), seconds);
}
void World::CancelInvoke(const Component* owner) { routines_->CancelInvoke(owner); }

// ---------------------------------------------------------------- scenes and resources

void World::LoadScene(std::string name) { scenes_->Load(std::move(name)); }

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string name) {
    return scenes_->LoadAsync(std::move(name));
}

bool World::StartWithScene(const std::string& name) {
    Scope scope(*this);
    return scenes_->StartWith(name);
}

bool World::SceneLoadPending() const { return scenes_->Pending(); }
const std::string& World::ActiveSceneName() const { return scenes_->ActiveName(); }
Event<std::string>& World::ActiveSceneChanged() { return scenes_->ActiveSceneChanged(); }

void World::QueueResourceDelivery(std::shared_ptr<ResourceRequest> request,
                                  std::function<void(std::shared_ptr<Asset>)> onLoaded) {
    // The due frame is fixed when the request is queued, counted from the current frame. Frame
    // passes its count to Deliver before the physics steps and Updates.
    deliveries_->Queue(std::move(request), std::move(onLoaded),
                       time_.frameCount + Resources::kAsyncLoadFrames);
}

// ---------------------------------------------------------------- the frame

void World::FlushStarts() {
    // Starts may create components whose Starts join this same flush.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        if (!c) continue;
        // Cleared before the checks, so a component passed over below can be queued again by
        // EnableComponent.
        c->startQueued_ = false;
        pendingStarts_[i] = nullptr;
        if (c->started_ || c->destroyRequested_ || c->gameObject_->destroyRequested_ ||
            !c->IsActiveAndEnabled()) {
            continue;  // queued again when it is enabled
        }
        c->started_ = true;
        c->Start();
    }
    pendingStarts_.clear();
}

// IsActiveAndEnabled, spelled out so the passes over every component do not
// pay a call per component.
inline bool World::Runs(const Component* c) {
    return c && c->enabled_ && c->awoken_ && c->gameObject_->activeInHierarchy_;
}

// Whether a frame pass calls `callback` of `c`: the component declares it,
// runs, has started and is not on its way out.
inline bool World::Calls(const Component* c, std::uint8_t callback) {
    return c && (c->frameCallbacks_ & callback) && Runs(c) && c->started_ && !c->destroyRequested_;
}

// Pays out the accumulated scaled time in fixed steps and carries the rest over: from an empty
// accumulator, a frame of 0.05 s runs two steps of 0.02 and keeps about 0.01.
void World::RunFixedSteps() {
    const double step = Time::kFixedDeltaTime;
    time_.fixedAccumulator += time_.deltaTime;
    // The scale is read again before each step, so a step that pauses the game also stops the
    // steps still owed. The epsilon lets a step run that is short only by rounding, which can
    // leave the accumulator slightly below zero.
    while (time_.timeScale > 0.0f && time_.fixedAccumulator + TimeState::kEpsilon >= step) {
        time_.fixedAccumulator -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        // Flushed in each step, so a component created in one step has started before the next
        // step's FixedUpdate.
        FlushStarts();
        const std::size_t count = frameComponents_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = frameComponents_[i];
            if (Calls(c, detail::kFixedUpdate)) c->FixedUpdate();
        }
        // Two loops, so that all systems have simulated before the first AfterSimulate.
        for (EngineSystem* s : systems_) s->Simulate(Time::kFixedDeltaTime);
        for (EngineSystem* s : systems_) s->AfterSimulate();
        time_.inFixedStep = false;
    }
    if (time_.timeScale <= 0.0f) {
        // The steps a pause cut off are dropped from game time as well, so
        // the frames' clock and the steps' clock never part: a time taken
        // in a frame and one taken in a step stay comparable over any
        // number of pauses. The part of a step not yet due is kept.
        const double skipped =
            std::floor((time_.fixedAccumulator + TimeState::kEpsilon) / step) * step;
        // If a step pauses the game with 0.05 s still owed, two whole steps are skipped: 0.04 s
        // leaves both clocks and 0.01 s stays. The max removes a remainder that the epsilon pushed
        // below zero.
        time_.fixedAccumulator = std::max(0.0, time_.fixedAccumulator - skipped);
        time_.time -= skipped;
    }
}

void World::Frame(double unscaledDelta) {
    Scope scope(*this);
    time_.frameCount += 1;
    time_.unscaledDeltaTime = static_cast<float>(unscaledDelta);
    time_.unscaledTime += unscaledDelta;
    // The cap is applied before scaling and limits how many physics steps one long frame can owe.
    // Unscaled time above takes the full delta.
    double scaled = std::min(unscaledDelta, kMaxDeltaTime) * time_.timeScale;
    time_.deltaTime = static_cast<float>(scaled);
    time_.time += scaled;

    for (EngineSystem* s : systems_) s->FrameStart();
    deliveries_->Deliver(time_.frameCount);
    RunFixedSteps();

    // The only flush outside the physics steps. A component created in Update has not started, so
    // Calls keeps it out of this frame's LateUpdate and it begins in the next frame.
    FlushStarts();
    std::size_t count = frameComponents_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = frameComponents_[i];
        if (Calls(c, detail::kUpdate)) c->Update();
    }
    routines_->RunDelayedCalls();
    routines_->ResumeDue(false);
    count = frameComponents_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = frameComponents_[i];
        if (Calls(c, detail::kLateUpdate)) c->LateUpdate();
    }
    for (EngineSystem* s : systems_) s->Draw();
    routines_->ResumeDue(true);

    // Runs on both sides of the scene change: first so that objects already given up are gone
    // before it, then for whatever the change itself passes to Destroy.
    ProcessDeferredDestruction();
    scenes_->Process();
    ProcessDeferredDestruction();
    // Placed after the passes because it moves entries and frees memory, which would break a loop
    // still walking the lists.
    Compact();
    for (EngineSystem* s : systems_) s->FrameEnd(unscaledDelta);
}

void World::Frames(int count, double unscaledDelta) {
    for (int i = 0; i < count; ++i) Frame(unscaledDelta);
}

void World::RunFor(double seconds, double unscaledDelta) {
    // Runs whole frames, so it can overshoot: 0.05 s in frames of 0.02 takes three and ends at
    // 0.06. The epsilon prevents an extra frame caused by rounding. The frame delta must be above
    // zero, or the end is never reached.
    double end = time_.unscaledTime + seconds - TimeState::kEpsilon;
    while (time_.unscaledTime < end) Frame(unscaledDelta);
}

void World::ProcessDeferredDestruction() {
    // Repeats until nothing is queued, because OnDisable and OnDestroy may call Destroy again. The
    // batch is swapped out so that those calls do not grow the list being walked.
    while (!pendingDestroy_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(pendingDestroy_);
        for (const Ref<Object>& ref : batch) {
            Object* object = ref.Get();
            if (!object) continue;
            if (auto* o = dynamic_cast<GameObject*>(object)) {
                DestroyNow(o);
            } else if (auto* c = dynamic_cast<Component*>(object)) {
                DestroyNow(c);
            }
        }
    }
}

void World::Compact() {
    // Raw pointers to anything destroyed earlier become invalid here; only a Ref may be kept from
    // one frame to the next.
    graveyard_.clear();
    componentGraveyard_.clear();
    if (!componentsDirty_) return;
    componentsDirty_ = false;
    std::erase(components_, nullptr);
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->worldIndex_ = i;
    std::erase(frameComponents_, nullptr);
    for (std::size_t i = 0; i < frameComponents_.size(); ++i) frameComponents_[i]->frameIndex_ = i;
    // DestroyNow leaves the nulls of objects_ and owned_ at the same positions, so erasing both
    // keeps them aligned and one renumbering serves the two: in A, null, C, the index of C goes
    // from 2 to 1.
    std::erase(objects_, nullptr);
    std::erase(owned_, nullptr);
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
}

}  // namespace engine
