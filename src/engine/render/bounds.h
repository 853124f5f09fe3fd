#pragma once
// Bounds as the renderer moves them into the world.

#include "engine/core/bounds.h"

namespace engine {

struct Matrix4x4;

// The box around `bounds` after an affine transform (a renderer's world bounds).
Bounds TransformBounds(const Bounds& bounds, const Matrix4x4& matrix);

}  // namespace engine
