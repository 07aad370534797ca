#include "engine/render/detail/gl/RenderView.h"

#include <cmath>

namespace engine::gl {

RenderView RenderView::Perspective(Vector3 position, Quaternion rotation, float fovY, float aspect,
                                   float nearClip, float farClip) {
  if (!(fovY > 1.f && fovY < 179.f)) fovY = 60.f;
  if (!(aspect > 0.01f && aspect < 100.f)) aspect = 16.f / 9.f;
  if (!(nearClip > 0.f)) nearClip = 0.1f;
  if (!(farClip > nearClip * 1.001f)) farClip = nearClip * 1000.f;

  RenderView v;
  v.position_ = position;
  rotation = rotation.Normalized();
  v.right_ = rotation * Vector3::Right();
  v.up_ = rotation * Vector3::Up();
  v.forward_ = rotation * Vector3::Forward();
  v.tanHalfFovY_ = std::tan(fovY * 0.5f * 3.14159265f / 180.f);
  v.tanHalfFovX_ = v.tanHalfFovY_ * aspect;

  // View: world to camera axes, still left-handed (camera looks along +z).
  Mat4 view;
  const Vector3 axes[3] = {v.right_, v.up_, v.forward_};
  for (int row = 0; row < 3; ++row) {
    view.at(row, 0) = axes[row].x;
    view.at(row, 1) = axes[row].y;
    view.at(row, 2) = axes[row].z;
    view.at(row, 3) = -Vector3::Dot(axes[row], position);
  }
  // Projection: view +z to GL depth in [-1, 1] (w = +z), x and y as they are.
  Mat4 proj;
  proj.m.fill(0);
  proj.at(0, 0) = 1.f / v.tanHalfFovX_;
  proj.at(1, 1) = 1.f / v.tanHalfFovY_;
  proj.at(2, 2) = (farClip + nearClip) / (farClip - nearClip);
  proj.at(2, 3) = -2.f * farClip * nearClip / (farClip - nearClip);
  proj.at(3, 2) = 1.f;
  v.viewProjection_ = proj * view;

  // Frustum planes from the rows of the combined matrix; normals point inward.
  const Mat4& m = v.viewProjection_;
  auto row = [&m](int r) { return Vector4(m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)); };
  const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  v.planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (Vector4& p : v.planes_) {
    const float len = p.XYZ().Magnitude();
    if (len > 0) p = p / len;
  }
  return v;
}

bool RenderView::SphereVisible(Vector3 center, float radius) const {
  for (const Vector4& p : planes_)
    if (Vector3::Dot(p.XYZ(), center) + p.w < -radius) return false;
  return true;
}

bool RenderView::ToViewport(Vector3 world, Vector2& out) const {
  const Vector4 clip = viewProjection_ * Vector4(world, 1);
  if (clip.w <= 1e-6f) return false;
  out = {(clip.x / clip.w) * 0.5f + 0.5f, (clip.y / clip.w) * 0.5f + 0.5f};
  return true;
}

}  // namespace engine::gl
