#pragma once
// Car records by id, enumerated in the order the game relies on: the order of
// addition, except that an entry added after a removal takes the slot of the
// most recently removed entry (the freed slots are reused last-freed first).
// The owned-cars list of the garage and salon follows this order, so a car the
// tutorial lends and takes back leaves no gap and no reordering.
//
// The records belong to the catalogue; the dictionary only points at them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ZK_CarTemplate;

class CarDictionary {
  public:
    // Adds an entry; false (and no change) when the id is already present.
    bool Add(std::string_view id, ZK_CarTemplate* car);
    // Replaces the record of an existing id in place, or adds it.
    void Set(std::string_view id, ZK_CarTemplate* car);
    bool Remove(std::string_view id);
    void Clear();

    bool ContainsKey(std::string_view id) const;
    // The record under `id`, or null.
    ZK_CarTemplate* Find(std::string_view id) const;
    std::size_t Count() const { return index_.size(); }

    // Records in enumeration order.
    std::vector<ZK_CarTemplate*> Values() const;
    std::vector<std::string> Keys() const;

  private:
    struct Slot {
        std::string id;
        ZK_CarTemplate* car = nullptr;
        bool used = false;
    };
    std::vector<Slot> slots_;
    std::vector<std::size_t> freeSlots_;  // most recently freed last
    std::unordered_map<std::string, std::size_t> index_;
};
