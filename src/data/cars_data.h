#pragma once
// The built-in catalogue of thirty cars. A default-constructed CarsData is
// always the complete catalogue of a new game; the cars save file is merged
// onto it afterwards. Each car lives behind its own allocation so pointers to
// it stay valid for the catalogue's whole life.

#include <memory>
#include <string_view>
#include <vector>

#include "data/car_template.h"

class CarsData {
  public:
    CarsData();
    CarsData(const CarsData&) = delete;
    CarsData& operator=(const CarsData&) = delete;

    std::vector<std::unique_ptr<ZK_CarTemplate>> cars;

    // First car with this id, or null.
    ZK_CarTemplate* FindById(std::string_view id) const;
    // First car with this display name (exact comparison), or null.
    ZK_CarTemplate* FindByName(std::string_view carName) const;

    // The seven parts a car of the given tier has in a new game, each at level -1.
    static std::vector<CarPart> BuiltInParts(std::int32_t tier);
};
