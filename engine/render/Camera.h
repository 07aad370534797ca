#pragma once
// A view into the world. The main camera is the first enabled camera on an active object
// tagged "MainCamera" (else the first enabled camera).
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Behaviour {
 public:
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClip = 0.1f;
  float farClip = 500.f;
  Color backgroundColor{0.45f, 0.7f, 0.95f, 1.f};
  int depth = 0;  // higher draws later

  static Camera* main();
};

}  // namespace engine
