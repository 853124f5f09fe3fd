#pragma once
// A world's routines and delayed calls, resumed where the frame order
// (world.h) puts them. Routines started while others are being resumed wait
// for the next pass; a routine stopped while it runs ends at its next wait.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace engine {

class Component;
class GameObject;

class RoutineScheduler {
  public:
    explicit RoutineScheduler(TimeState& time) : time_(time) {}
    ~RoutineScheduler();  // destroys every routine still waiting
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine to its first wait; 0 for an empty routine.
    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    void StopAllOf(const GameObject* object);
    std::size_t RunningCount() const;
    // The waits that are due: every kind but end-of-frame, or only those.
    void ResumeDue(bool endOfFrame);

    void Invoke(Component* owner, std::function<void()> fn, float seconds);
    void CancelInvoke(const Component* owner);
    // Calls asked for in an earlier frame whose game time has come.
    void RunDelayedCalls();

  private:
    struct Entry {
        RoutineId id = 0;
        Routine::Handle handle;
        Component* owner = nullptr;
        bool running = false;
        bool stopped = false;
    };
    struct DelayedCall {
        Component* owner;
        std::function<void()> fn;
        double due;
        std::int64_t frame;
    };

    void Resume(std::size_t index);

    TimeState& time_;
    std::vector<Entry> routines_;
    RoutineId nextId_ = 0;
    std::vector<DelayedCall> delayedCalls_;
};

}  // namespace engine
