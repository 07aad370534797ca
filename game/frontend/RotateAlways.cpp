/*
 * Scales the turn by frame time, so speed does not depend on frame rate: 100 over 0.02 seconds
 * turns each chosen axis by 2 degrees.
 */
#include "game/frontend/RotateAlways.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void RotateAlways::Update() {
  const float step = speed * (clockwise ? 1.f : -1.f) * engine::Time::deltaTime();
  const engine::Vector3 axes(rotateX ? 1.f : 0.f, rotateY ? 1.f : 0.f, rotateZ ? 1.f : 0.f);
  transform().Rotate(axes * step);
}
