#pragma once
// A 4x4 float matrix in OpenGL's column-major layout (m[column * 4 + row]), with only what
// the renderer needs.
#include <array>

#include "engine/core/Math.h"

namespace engine::gl {

struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }
  float at(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }

  static Mat4 FromColumns(Vector3 x, Vector3 y, Vector3 z, Vector3 translation) {
    Mat4 r;
    r.m = {x.x, x.y, x.z, 0, y.x,           y.y,           y.z,           0,
           z.x, z.y, z.z, 0, translation.x, translation.y, translation.z, 1};
    return r;
  }
  // Position, rotation and per-axis scale, as a transform composes them.
  static Mat4 TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    return FromColumns(rotation * Vector3(scale.x, 0, 0), rotation * Vector3(0, scale.y, 0),
                       rotation * Vector3(0, 0, scale.z), position);
  }

  friend Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int row = 0; row < 4; ++row) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += a.at(row, k) * b.at(k, c);
        r.at(row, c) = s;
      }
    return r;
  }
  Vector4 operator*(Vector4 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
            at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
  }
  Vector3 TransformPoint(Vector3 p) const { return (*this * Vector4(p, 1)).XYZ(); }
  Vector3 Column(int c) const { return {at(0, c), at(1, c), at(2, c)}; }
};

}  // namespace engine::gl
