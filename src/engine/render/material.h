#pragma once
// How a surface is shaded: a base colour multiplied with the vertex colours,
// and an emissive colour added after lighting (lamps, glowing signs).
// Materials are shared between renderers; changing one changes them all.

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/resources.h"

namespace engine {

class Material final : public Asset {
  public:
    Material() = default;
    explicit Material(std::string materialName, Color baseColor = Color::White(),
                      Color emissive = Color::Black())
        : color(baseColor), emissiveColor(emissive) {
        name = std::move(materialName);
    }

    Color color = Color::White();
    Color emissiveColor = Color::Black();
};

}  // namespace engine
