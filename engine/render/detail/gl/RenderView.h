#pragma once
// One camera's view for a frame: the matrices, the camera axes (for billboards) and the
// frustum. This is the one place where the engine's left-handed world (+x right, +y up,
// +z forward) meets OpenGL's clip space: the view keeps engine axes and the projection
// maps view +z (into the screen) to GL depth, so on screen x is right and y is up, and a
// triangle whose cross(b - a, c - a) faces the viewer is drawn clockwise.
#include <array>

#include "engine/core/Math.h"
#include "engine/render/detail/gl/Mat4.h"

namespace engine::gl {

class RenderView {
 public:
  // fovY in degrees; aspect = width / height. Bad values fall back to sane ones.
  static RenderView Perspective(Vector3 position, Quaternion rotation, float fovY, float aspect,
                                float nearClip, float farClip);

  const Mat4& viewProjection() const { return viewProjection_; }
  Vector3 position() const { return position_; }
  Vector3 right() const { return right_; }
  Vector3 up() const { return up_; }
  Vector3 forward() const { return forward_; }
  float tanHalfFovX() const { return tanHalfFovX_; }
  float tanHalfFovY() const { return tanHalfFovY_; }

  // False only when the sphere lies wholly outside one of the six frustum planes.
  bool SphereVisible(Vector3 center, float radius) const;
  // Screen position in [0,1]^2 (y up) and whether the point is in front of the camera.
  bool ToViewport(Vector3 world, Vector2& out) const;

 private:
  Mat4 viewProjection_;
  Vector3 position_, right_{1, 0, 0}, up_{0, 1, 0}, forward_{0, 0, 1};
  float tanHalfFovX_ = 1, tanHalfFovY_ = 1;
  std::array<Vector4, 6> planes_{};
};

}  // namespace engine::gl
