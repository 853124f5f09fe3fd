/*
 * Keeps one process-wide table of names indexed by layer number, which lookups read and
 * registration overwrites.
 */
#include "engine/core/layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, Layers::kCount>& Names() {
    // Built on the first call, so static initialisers elsewhere can already use it.
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[Layers::kUI] = "UI";
        n[Layers::kCar] = "Car";
        n[Layers::kGhost] = "Ghost";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i) {
        // Without the empty check, an empty name would match the first unnamed slot, initially 3.
        // The lowest layer wins a shared name.
        if (!names[i].empty() && names[i] == name) return i;
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[layer];
}

void Layers::Register(int layer, std::string name) {
    // An empty name unregisters the layer; numbers outside 0..31 are ignored.
    if (layer >= 0 && layer < kCount) Names()[layer] = std::move(name);
}

}  // namespace engine
