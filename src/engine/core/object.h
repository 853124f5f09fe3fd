#pragma once
// Base of everything that lives in a scene, and the weak reference the game
// keeps to such things. A reference reads as empty once its target has been
// destroyed, so nothing ever dangles.

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Shared between an object and every reference to it; outlives the object.
struct ObjectLife {
    bool alive = true;
};

class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::uint64_t InstanceId() const { return id_; }
    const std::shared_ptr<ObjectLife>& Life() const { return life_; }
    // False from the moment the object is destroyed (for deferred destruction:
    // from the end of the frame in which Destroy was asked for).
    bool IsAlive() const { return life_->alive; }

  protected:
    Object();
    void MarkDestroyed() { life_->alive = false; }

  private:
    friend class World;
    std::uint64_t id_;
    std::shared_ptr<ObjectLife> life_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: a null reference converts implicitly, as a pointer would
    Ref(T* target) : target_(target), life_(target ? target->Life() : nullptr) {}  // NOLINT
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT: upcasts like pointers

    T* Get() const { return life_ && life_->alive ? target_ : nullptr; }
    T* operator->() const {
        T* t = Get();
        assert(t && "dereferenced an empty or destroyed reference");
        return t;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        target_ = nullptr;
        life_.reset();
    }

  private:
    T* target_ = nullptr;
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine
