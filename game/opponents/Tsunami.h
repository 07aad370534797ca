#pragma once
// One wave: moved in a straight line at constant speed by a tween, then handed to its
// finished callback (its pool takes it back). Waves are reused, never destroyed.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

class Tsunami : public engine::Behaviour {
 public:
  using FinishedCallback = std::function<void(Tsunami&)>;

  // Called with the wave when its move completes (not when it is killed).
  FinishedCallback onFinished;

  // Places the wave at spawnPos (world), switches it on and moves it to destination over
  // `duration` seconds of game time, linearly. A move still running is dropped first.
  void Activate(engine::Vector3 spawnPos, engine::Vector3 destination, float duration,
                FinishedCallback finishedCallback);
  // Drops the running move without completing it and switches the wave off.
  void Deactivate();
  bool IsMoving() const { return moveTween_.IsActive(); }

 private:
  engine::TweenHandle moveTween_;
};
