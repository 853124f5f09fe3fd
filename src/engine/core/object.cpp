#include "engine/core/object.h"

#include <atomic>

namespace engine {
namespace {
std::uint64_t NextInstanceId() {
    // Worlds on other threads (a race simulated in the background) make
    // objects too, and ids stay unique across all of them.
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}
}  // namespace

Object::Object() : id_(NextInstanceId()), life_(std::make_shared<ObjectLife>()) {}

Object::~Object() { life_->alive = false; }

}  // namespace engine
