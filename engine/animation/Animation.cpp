/*
 * Plays one clip at a time and raises the events that each time step passes over. Both Play
 * overloads go through Begin, which restarts from zero even if the same clip is already playing.
 * While enabled, the component is registered with the AnimatorSystem.
 */
#include "engine/animation/Animation.h"

#include <cmath>

#include "engine/animation/detail/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void Animation::AddClip(AnimationClipRef added, std::string name) {
  if (!added) {
    Log::Warning("Animation '" + gameObject().name() + "': AddClip without a clip ignored");
    return;
  }
  if (name.empty()) name = added->name;
  for (Entry& e : clips_)
    if (e.name == name) {
      e.clip = std::move(added);
      return;
    }
  clips_.push_back({std::move(name), std::move(added)});
}

AnimationClipRef Animation::GetClip(std::string_view name) const {
  for (const Entry& e : clips_)
    if (e.name == name) return e.clip;
  return nullptr;
}

bool Animation::Begin(AnimationClipRef c, std::string name) {
  playing_ = std::move(c);
  playingName_ = std::move(name);
  time_ = 0.f;
  return true;
}

// The default clip is played directly and need not be in clips_, so playing it by name works only
// if it was also added.
bool Animation::Play() {
  if (!clip) {
    Log::Warning("Animation '" + gameObject().name() + "': no default clip to play");
    return false;
  }
  return Begin(clip, clip->name);
}

bool Animation::Play(std::string_view name) {
  AnimationClipRef c = GetClip(name);
  if (!c) {
    Log::Warning("Animation '" + gameObject().name() + "': no clip named '" + std::string(name) + "'");
    return false;
  }
  return Begin(std::move(c), std::string(name));
}

void Animation::Stop() {
  playing_.reset();
  playingName_.clear();
  time_ = 0.f;
}

void Animation::Advance(float dt) {
  // Written as !(dt > 0.f) so that NaN is rejected along with zero and negative steps.
  if (!playing_ || !(dt > 0.f) || !std::isfinite(dt)) return;
  const AnimationClipRef c = playing_;  // a receiver may play another clip
  const double length = c->length;
  // Fractions of the clip's length; a loop may pass 1: with length 2, time 1.5 and dt 1 the range
  // is 0.75 to 1.25 and the time wraps to 0.5. A zero-length clip covers 0 to 1 in one step.
  const double from = length > 0.0 ? time_ / length : 0.0;
  const double to = length > 0.0 ? (static_cast<double>(time_) + dt) / length : 1.0;
  const bool ended = !c->loop && to >= 1.0;
  if (c->loop && length > 0.0)
    time_ = static_cast<float>(std::fmod(static_cast<double>(time_) + dt, length));
  else
    time_ += dt;
  // Stops before the events go out, so a clip that a receiver starts is not cut off here; the
  // local reference keeps the old clip's events alive.
  if (ended) Stop();
  std::vector<const AnimationEvent*> met;
  c->EventsBetween(from, to, met);
  for (const AnimationEvent* e : met) {
    AnimationEvent raised = *e;
    raised.clipWeight = 1.f;
    raised.clipName = c->name;
    SendAnimationEvent(gameObject(), raised);
    if (IsPendingDestroy()) return;
  }
}

void Animation::OnEnable() {
  AnimatorSystem::Of(world()).Register(*this);
  if (playAutomatically && clip) Play();
}

// Playback state is kept, so a later enable resumes at the same time unless playAutomatically
// restarts the default clip.
void Animation::OnDisable() {
  if (AnimatorSystem* s = world().GetSystem<AnimatorSystem>()) s->Unregister(*this);
}

}  // namespace engine
