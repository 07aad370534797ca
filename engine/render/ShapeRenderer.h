#pragma once
// A visible primitive on an object (box, sphere, capsule, cylinder, plane), drawn with its
// colour (or its material's) at the object's pose and scale. Data only.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Plane };

class ShapeRenderer : public Behaviour {
 public:
  PrimitiveShape shape = PrimitiveShape::Box;
  Vector3 center;                // local offset
  Vector3 size{1, 1, 1};         // local extents before the object's scale
  Color color = Color::White();  // used when there is no material
  MaterialRef material;
  bool castShadows = true;
  // A share of the colour's alpha, set by the camera that must see past this shape (0 hides it).
  float fade = 1.f;

  Color EffectiveColor() const {
    Color c = material ? material->color : color;
    c.a *= fade;
    return c;
  }
};

}  // namespace engine
