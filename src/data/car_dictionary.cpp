/*
 * Keeps the entries in a vector of slots, whose order is the enumeration order, and a hash map
 * from id to slot number for lookups. Removal blanks a slot rather than closing the gap, so the
 * numbers held in the map stay right.
 */
#include "data/car_dictionary.h"

bool CarDictionary::Add(std::string_view id, ZK_CarTemplate* car) {
    std::string key(id);
    if (index_.count(key)) return false;
    std::size_t slot;
    // With A, B, C in slots 0 to 2, removing B and adding D puts D in slot 1: A, D, C.
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = slots_.size();
        slots_.emplace_back();
    }
    slots_[slot] = Slot{key, car, true};
    index_.emplace(std::move(key), slot);
    return true;
}

void CarDictionary::Set(std::string_view id, ZK_CarTemplate* car) {
    if (auto it = index_.find(std::string(id)); it != index_.end()) {
        slots_[it->second].car = car;
        return;
    }
    Add(id, car);
}

bool CarDictionary::Remove(std::string_view id) {
    auto it = index_.find(std::string(id));
    if (it == index_.end()) return false;
    slots_[it->second] = Slot{};
    freeSlots_.push_back(it->second);
    index_.erase(it);
    return true;
}

void CarDictionary::Clear() {
    slots_.clear();
    freeSlots_.clear();
    index_.clear();
}

bool CarDictionary::ContainsKey(std::string_view id) const {
    return index_.count(std::string(id)) != 0;
}

ZK_CarTemplate* CarDictionary::Find(std::string_view id) const {
    auto it = index_.find(std::string(id));
    return it == index_.end() ? nullptr : slots_[it->second].car;
}

std::vector<ZK_CarTemplate*> CarDictionary::Values() const {
    std::vector<ZK_CarTemplate*> out;
    out.reserve(index_.size());
    for (const Slot& slot : slots_) {
        // The flag decides, not the pointer, so an entry stored with a null record is still
        // listed.
        if (slot.used) out.push_back(slot.car);
    }
    return out;
}

std::vector<std::string> CarDictionary::Keys() const {
    std::vector<std::string> out;
    out.reserve(index_.size());
    for (const Slot& slot : slots_) {
        if (slot.used) out.push_back(slot.id);
    }
    return out;
}
