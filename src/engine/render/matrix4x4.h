#pragma once
// A 4x4 float matrix for the renderer. Storage is column-major, so data() can
// go straight to glUniformMatrix4fv(..., GL_FALSE, data()). Vectors are
// columns: a point p becomes M * p.
//
// The world is left-handed (+X right, +Y up, +Z forward). View matrices flip
// z so that view space looks down -Z, and projections map to OpenGL clip space
// (x, y, z in -1..1 after the divide). Mirroring z leaves the picture's
// winding alone: front faces still appear clockwise on screen.

#include <array>

#include "engine/core/math.h"

namespace engine {

struct Matrix4x4 {
    std::array<float, 16> m{};  // m[column * 4 + row]

    float operator()(int row, int column) const { return m[column * 4 + row]; }
    float& operator()(int row, int column) { return m[column * 4 + row]; }
    const float* data() const { return m.data(); }

    static Matrix4x4 Identity();
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s);
    // Vertical field of view in degrees; OpenGL clip space.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    bool operator==(const Matrix4x4&) const = default;

    // Full projective transform, divided by w.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform: ignores the bottom row.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;

    Matrix4x4 Transpose() const;
    // The identity when the matrix cannot be inverted.
    Matrix4x4 Inverse() const;
};

class Transform;
// The object's full local-to-world matrix, parents included.
Matrix4x4 LocalToWorldMatrix(const Transform& transform);

}  // namespace engine
