#include "engine/render/detail/gl/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::gl {
namespace {

uint32_t Add(MeshData& m, Vector3 p, Vector3 n) {
  m.vertices.push_back({p, n});
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

void Quad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

}  // namespace

void MeshBuilder::OrientOutward(MeshData& mesh) {
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const auto& a = mesh.vertices[mesh.indices[i]];
    const auto& b = mesh.vertices[mesh.indices[i + 1]];
    const auto& c = mesh.vertices[mesh.indices[i + 2]];
    const Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
    if (Vector3::Dot(face, a.normal + b.normal + c.normal) < 0)
      std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
  }
}

MeshData MeshBuilder::Box() {
  MeshData m;
  const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
  for (int axis = 0; axis < 3; ++axis) {
    const Vector3 u = axes[(axis + 1) % 3] * 0.5f;
    const Vector3 v = axes[(axis + 2) % 3] * 0.5f;
    for (float sign : {1.f, -1.f}) {
      const Vector3 n = axes[axis] * sign;
      const Vector3 c = n * 0.5f;
      const uint32_t a = Add(m, c - u - v, n), b = Add(m, c + u - v, n), d = Add(m, c + u + v, n),
                     e = Add(m, c - u + v, n);
      Quad(m, a, b, d, e);
    }
  }
  OrientOutward(m);
  return m;
}

MeshData MeshBuilder::Plane() {
  MeshData m;
  const Vector3 n = Vector3::Up();
  const uint32_t a = Add(m, {-0.5f, 0, -0.5f}, n), b = Add(m, {0.5f, 0, -0.5f}, n),
                 c = Add(m, {0.5f, 0, 0.5f}, n), d = Add(m, {-0.5f, 0, 0.5f}, n);
  Quad(m, a, b, c, d);
  OrientOutward(m);
  return m;
}

MeshData MeshBuilder::Sphere(int rings, int segments) {
  rings = std::max(rings, 3);
  segments = std::max(segments, 3);
  MeshData m;
  const float pi = std::numbers::pi_v<float>;
  for (int r = 0; r <= rings; ++r) {
    const float theta = pi * static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s <= segments; ++s) {
      const float phi = 2 * pi * static_cast<float>(s) / static_cast<float>(segments);
      const Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
      Add(m, n * 0.5f, n);
    }
  }
  const auto at = [segments](int r, int s) { return static_cast<uint32_t>(r * (segments + 1) + s); };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // The pole rows would give zero-area triangles; keep one triangle there.
      if (r != 0) m.indices.insert(m.indices.end(), {at(r, s), at(r, s + 1), at(r + 1, s + 1)});
      if (r != rings - 1) m.indices.insert(m.indices.end(), {at(r, s), at(r + 1, s + 1), at(r + 1, s)});
    }
  OrientOutward(m);
  return m;
}

MeshData MeshBuilder::Cylinder(int segments) {
  segments = std::max(segments, 3);
  MeshData m;
  const float pi = std::numbers::pi_v<float>;
  for (int s = 0; s < segments; ++s) {
    const float a0 = 2 * pi * static_cast<float>(s) / static_cast<float>(segments);
    const float a1 = 2 * pi * static_cast<float>(s + 1) / static_cast<float>(segments);
    const Vector3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
    const Vector3 p0 = n0 * 0.5f, p1 = n1 * 0.5f;
    const Vector3 up{0, 0.5f, 0};
    Quad(m, Add(m, p0 - up, n0), Add(m, p1 - up, n1), Add(m, p1 + up, n1), Add(m, p0 + up, n0));
    for (float sign : {1.f, -1.f}) {
      const Vector3 n = Vector3::Up() * sign;
      const uint32_t c = Add(m, up * sign, n), b0 = Add(m, p0 + up * sign, n), b1 = Add(m, p1 + up * sign, n);
      m.indices.insert(m.indices.end(), {c, b0, b1});
    }
  }
  OrientOutward(m);
  return m;
}

}  // namespace engine::gl
