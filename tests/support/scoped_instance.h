#pragma once
// Sets a class-wide pointer (DataManager::Instance and the like) for the
// lifetime of a test scope and puts back what it held before, so a test
// that fails half-way never leaves its object behind for the next test.
//
//   support::ScopedInstance data(DataManager::Instance, manager);

#include <utility>

namespace support {

template <class T>
class ScopedInstance {
  public:
    ScopedInstance(T*& slot, T* value) : slot_(slot), previous_(std::exchange(slot, value)) {}
    ~ScopedInstance() { slot_ = previous_; }
    ScopedInstance(const ScopedInstance&) = delete;
    ScopedInstance& operator=(const ScopedInstance&) = delete;

  private:
    T*& slot_;
    T* previous_;
};

}  // namespace support
