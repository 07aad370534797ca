/*
 * Builds immutable clips and finds which of their events a time step crosses. MakeAnimationClip
 * settles the length and filters and sorts the events once, so EventsBetween can divide by the
 * length and count on each event lying between 0 and 1 in normalized time.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
// A very short looping clip under a long frame would otherwise raise its events without end.
constexpr int kMaxPassesPerStep = 64;
}  // namespace

void AnimationClip::EventsBetween(double from, double to, std::vector<const AnimationEvent*>& out) const {
  // Written as a negation so that a NaN bound is turned away along with an empty or backward step.
  if (!(to > from)) return;
  for (const AnimationEvent& e : events) {
    const double at = length > 0.f ? static_cast<double>(e.time) / static_cast<double>(length) : 0.0;
    if (!loop) {
      if ((from <= at && at < to) || (at >= 1.0 && from < 1.0 && to >= 1.0)) out.push_back(&e);
      continue;
    }
    // The first whole pass in which the event is not before `from`: at 0.25 with from 1.5 gives
    // ceil(1.25) = 2, so it is met at 2.25.
    double k = std::max(0.0, std::ceil(from - at));
    for (int pass = 0; pass < kMaxPassesPerStep && at + k < to; ++pass, k += 1.0)
      if (at + k >= from) out.push_back(&e);
  }
}

AnimationClipRef MakeAnimationClip(std::string name, float lengthSeconds, bool loop,
                                   std::vector<AnimationEvent> events) {
  auto clip = std::make_shared<AnimationClip>();
  if (!std::isfinite(lengthSeconds) || lengthSeconds < 0.f) {
    Log::Warning("AnimationClip '" + name + "': length " + std::to_string(lengthSeconds) +
                 " refused; using 0");
    lengthSeconds = 0.f;
  }
  clip->name = std::move(name);
  clip->length = lengthSeconds;
  clip->loop = loop;
  for (AnimationEvent& e : events) {
    if (e.functionName.empty()) {
      Log::Warning("AnimationClip '" + clip->name + "': an event without a method name is dropped");
      continue;
    }
    if (!std::isfinite(e.time) || e.time < 0.f || e.time > lengthSeconds) {
      Log::Warning("AnimationClip '" + clip->name + "': event '" + e.functionName + "' at " +
                   std::to_string(e.time) + " s lies outside the clip; dropped");
      continue;
    }
    e.clipWeight = 0.f;
    e.clipName = clip->name;
    clip->events.push_back(std::move(e));
  }
  // Stable, so events at the same time keep the order they were given in.
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return clip;
}

}  // namespace engine
