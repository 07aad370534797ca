#pragma once
// The tween stand-in: moves and turns transforms over time (docs/tween.md).
// Tweens start stepping in the world's animate phase, with scaled time, and read their start
// values when they are made. A tween on a destroyed target is dropped without completing.
#include <cstddef>

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Transform;
class World;

class Tween {
 public:
  // Moves the world position to `to` (default ease OutQuad).
  static TweenHandle Move(Transform& target, Vector3 to, float duration);
  // Turns the world rotation to the Euler angles `eulerTo` in degrees along the shortest way;
  // relative, it turns by those angles about the world axes (360 is a whole turn).
  static TweenHandle Rotate(Transform& target, Vector3 eulerTo, float duration);
  // Kills every tween of `target`; returns how many.
  static int Kill(Transform& target, bool complete = false);
  static size_t ActiveCount(World& world);
};

}  // namespace engine
