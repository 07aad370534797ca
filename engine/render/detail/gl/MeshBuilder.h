#pragma once
// The primitive meshes, made in code in engine coordinates (left-handed, +y up): a unit box
// and plane, a sphere and cylinder of diameter 1 and height 1, centred on the origin.
// Every triangle winds so that cross(b - a, c - a) points out of the surface, along its
// vertices' normals; the renderer culls by that rule.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine::gl {

struct MeshData {
  struct Vertex {
    Vector3 position;
    Vector3 normal;
  };
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // triangles
};

class MeshBuilder {
 public:
  static MeshData Box();
  static MeshData Plane();  // in the xz plane, facing +y
  static MeshData Sphere(int rings = 8, int segments = 14);
  static MeshData Cylinder(int segments = 14);

 private:
  // Flips every triangle whose winding disagrees with its vertices' normals.
  static void OrientOutward(MeshData& mesh);
};

}  // namespace engine::gl
