#pragma once
// Hands work to the game thread: one queued action runs per frame, in the
// order they were queued. Enqueue may be called from any thread.

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/core/component.h"

class MainThreadQueue : public engine::Component {
  public:
    static MainThreadQueue* instance;

    // Dropped when there is no live instance or it has not had its first
    // frame yet.
    static void Enqueue(std::function<void()> action);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "MainThreadQueue"; }

  private:
    struct Queue {
        std::mutex lock;
        std::deque<std::function<void()>> actions;
    };
    // Created before the first frame; null until then.
    std::unique_ptr<Queue> queue;
};
