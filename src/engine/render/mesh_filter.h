#pragma once
// Which mesh an object shows; the object's MeshRenderer draws it.

#include <memory>

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshFilter final : public Component {
  public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> m) : mesh(std::move(m)) {}

    std::shared_ptr<Mesh> mesh;

    const char* TypeName() const override { return "MeshFilter"; }
};

}  // namespace engine
