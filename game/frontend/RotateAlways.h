#pragma once
// Spins its object about its own axes at a steady speed.
#include "engine/core/Behaviour.h"

class RotateAlways : public engine::Behaviour {
 public:
  bool rotateX = false;
  bool rotateY = true;
  bool rotateZ = false;
  float speed = 100.f;  // degrees per second
  bool clockwise = true;

 protected:
  void Update() override;
};
