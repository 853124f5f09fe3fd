/*
 * Runs coroutines and delayed calls against a shared frame clock. Start resumes a routine at once
 * up to its first wait; ResumeDue later tests the stored waits and resumes the routines that are
 * due. Stopping or finishing a routine only empties its entry's handle, and empty entries are
 * erased at the end of a ResumeDue pass, so indices hold while routines start or stop others.
 * Delayed calls work the same way, with an empty function as the mark.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/component.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : routines_) {
        if (e.handle) e.handle.destroy();
    }
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
    // Takes the coroutine away from the Routine, whose destructor would otherwise destroy it on
    // return; from here the entry owns it.
    Routine::Handle handle = routine.Release();
    if (!handle) return 0;
    RoutineId id = ++nextId_;
    routines_.push_back(Entry{id, handle, owner, false, false});
    Resume(routines_.size() - 1);
    return id;
}

void RoutineScheduler::Resume(std::size_t index) {
    // Copied, because the routine may start others, and the push_back can reallocate routines_ and
    // invalidate references into it.
    Routine::Handle handle = routines_[index].handle;
    routines_[index].running = true;
    handle.resume();
    // Entries are only appended while routines run, so the index still holds.
    Entry& entry = routines_[index];
    entry.running = false;
    if (handle.done() || entry.stopped) {
        handle.destroy();
        entry.handle = {};
    }
}

void RoutineScheduler::Stop(RoutineId id) {
    for (Entry& e : routines_) {
        if (e.id != id || !e.handle) continue;
        // Destroying a coroutine that is not suspended is undefined behaviour, so a running one is
        // only flagged, and Resume destroys it at its next wait.
        if (e.running) {
            e.stopped = true;
        } else {
            e.handle.destroy();
            e.handle = {};
        }
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (Entry& e : routines_) {
        if (e.owner == owner && e.handle) Stop(e.id);
    }
}

// Reads the owner of each entry that still has a handle, so a component's routines must be stopped
// before the component is freed.
void RoutineScheduler::StopAllOf(const GameObject* object) {
    for (Entry& e : routines_) {
        if (e.handle && e.owner->gameObject() == object) Stop(e.id);
    }
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](const Entry& e) { return bool(e.handle); }));
}

void RoutineScheduler::ResumeDue(bool endOfFrame) {
    time_.inEndOfFrame = endOfFrame;
    const std::int64_t frame = time_.frameCount;
    const std::size_t count = routines_.size();  // routines started in this pass wait their turn
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = routines_[i];
        if (!e.handle || e.running) continue;
        RoutineWait& wait = e.handle.promise().wait;
        bool due = false;
        using Kind = RoutineWait::Kind;
        if (endOfFrame) {
            // A wait begun earlier in this frame ends in this frame, hence >=; one begun during an
            // end-of-frame pass carries the next frame's number.
            due = wait.kind == Kind::EndOfFrame && frame >= wait.frame;
        } else if (frame > wait.frame) {
            // Reached only in a later frame than the one the wait began in, so even a wait of 0
            // seconds lasts until the next frame.
            switch (wait.kind) {
                case Kind::NextFrame:
                    due = true;
                    break;
                case Kind::GameSeconds:
                    // The tolerance accepts a clock that falls just short of the target, so a
                    // rounding error does not cost another frame.
                    due = time_.time + TimeState::kEpsilon >= wait.until;
                    break;
                case Kind::RealSeconds:
                    due = time_.unscaledTime + TimeState::kEpsilon >= wait.until;
                    break;
                case Kind::Until:
                    due = !wait.predicate || wait.predicate();
                    break;
                case Kind::EndOfFrame:
                case Kind::None:
                    break;
            }
        }
        if (due) Resume(i);
    }
    time_.inEndOfFrame = false;
    std::erase_if(routines_, [](const Entry& e) { return !e.handle; });
}

void RoutineScheduler::Invoke(Component* owner, std::function<void()> fn, float seconds) {
    delayedCalls_.push_back(
        DelayedCall{owner, std::move(fn), time_.time + seconds, time_.frameCount});
}

// Leaves the entries in place, since a delayed call may cancel others while RunDelayedCalls is
// walking the list.
void RoutineScheduler::CancelInvoke(const Component* owner) {
    for (DelayedCall& call : delayedCalls_) {
        if (call.owner == owner) call.fn = nullptr;
    }
}

void RoutineScheduler::RunDelayedCalls() {
    const std::size_t count = delayedCalls_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A call asked for at time 2.0 with 0.5 seconds is due at 2.5; with 0 seconds it still
        // waits for a later frame.
        if (!delayedCalls_[i].fn || delayedCalls_[i].frame >= time_.frameCount ||
            time_.time + TimeState::kEpsilon < delayedCalls_[i].due) {
            continue;
        }
        // Moved out before the call, since fn may add delayed calls and reallocate the vector.
        std::function<void()> fn = std::move(delayedCalls_[i].fn);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly for the
        // erase below.
        delayedCalls_[i].fn = nullptr;
        fn();
    }
    std::erase_if(delayedCalls_, [](const DelayedCall& c) { return !c.fn; });
}

}  // namespace engine
