#pragma once
// A clip as the animation stand-in knows it: a name, a length, whether it loops and the
// events placed in it. Clips are shared, immutable data, made with MakeAnimationClip.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationEvent.h"

namespace engine {

struct AnimationClip {
  std::string name;
  float length = 1.f;  // seconds
  bool loop = false;
  std::vector<AnimationEvent> events;  // sorted by time, all within 0..length

  // Appends the events met when the clip's normalized time (0 at its start, 1 at its end;
  // a loop counts on: 1.5 is half-way through its second pass) goes from `from` to `to`:
  // those at a time in [from, to). A clip that does not loop also raises an event placed at
  // its very end once the step reaches the end.
  void EventsBetween(double from, double to, std::vector<const AnimationEvent*>& out) const;
};

using AnimationClipRef = std::shared_ptr<const AnimationClip>;

// A negative or non-finite length becomes 0 (the clip ends at once); events without a
// method name or at a time outside 0..length are dropped. Each fix is logged as a warning.
AnimationClipRef MakeAnimationClip(std::string name, float lengthSeconds, bool loop = false,
                                   std::vector<AnimationEvent> events = {});

}  // namespace engine
