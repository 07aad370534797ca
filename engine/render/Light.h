#pragma once
// A light: directional (its object's forward is the light direction) or point.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Light : public Behaviour {
 public:
  enum class Type { Directional, Point };
  Type type = Type::Directional;
  Color color = Color::White();
  float intensity = 1.f;
  float range = 10.f;  // point lights
};

}  // namespace engine
