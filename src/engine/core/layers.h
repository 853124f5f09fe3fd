#pragma once
// Named layers (0..31). "Default" is 0; the game's "Car" and "Ghost" are
// registered from the start, as an editor's project settings would hold them.

#include <string>
#include <string_view>

namespace engine {

class Layers {
  public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kUI = 5;
    static constexpr int kCar = 8;
    static constexpr int kGhost = 9;

    // -1 for a name that is not registered.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static void Register(int layer, std::string name);
    static int Mask(int layer) { return 1 << layer; }
};

}  // namespace engine
