#include "app/main_thread_queue.h"

#include "engine/core/world.h"

MainThreadQueue* MainThreadQueue::instance = nullptr;

namespace {
// Enqueue from another thread may race a scene load that destroys the
// instance; this lock keeps `instance` and its queue consistent.
std::mutex g_instanceLock;
}  // namespace

void MainThreadQueue::Enqueue(std::function<void()> action) {
    std::lock_guard<std::mutex> guard(g_instanceLock);
    if (!instance || !instance->queue) return;
    std::lock_guard<std::mutex> queueGuard(instance->queue->lock);
    instance->queue->actions.push_back(std::move(action));
}

void MainThreadQueue::Awake() {
    std::lock_guard<std::mutex> guard(g_instanceLock);
    if (!instance) {
        instance = this;
        engine::DontDestroyOnLoad(gameObject());
    } else if (instance != this) {
        engine::Destroy(gameObject());
    }
}

void MainThreadQueue::Start() {
    std::lock_guard<std::mutex> guard(g_instanceLock);
    queue = std::make_unique<Queue>();
}

void MainThreadQueue::Update() {
    if (!queue) return;
    std::function<void()> action;
    {
        std::lock_guard<std::mutex> guard(queue->lock);
        if (queue->actions.empty()) return;
        action = std::move(queue->actions.front());
        queue->actions.pop_front();
    }
    // Run outside the lock: the action may enqueue more.
    if (action) action();
}

void MainThreadQueue::OnDestroy() {
    std::lock_guard<std::mutex> guard(g_instanceLock);
    if (instance == this) instance = nullptr;
}
