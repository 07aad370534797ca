#pragma once
// A legacy clip player: clips by name, one playing at a time from its start, its events
// sent to the object's behaviours with weight 1. Advanced by the AnimatorSystem with scaled
// time; a clip that does not loop stops at its end.
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Animation : public Behaviour {
 public:
  AnimationClipRef clip;           // the default clip
  bool playAutomatically = false;  // play the default clip at each switch-on

  // Named after the clip when `name` is empty; replaces a clip of the same name.
  void AddClip(AnimationClipRef added, std::string name = {});
  AnimationClipRef GetClip(std::string_view name) const;
  int GetClipCount() const { return static_cast<int>(clips_.size()); }

  // The default clip from its start; false (warning) without one.
  bool Play();
  // A clip added by that name from its start; false (warning) for an unknown name.
  bool Play(std::string_view name);
  void Stop();
  bool isPlaying() const { return playing_ != nullptr; }
  bool IsPlaying(std::string_view name) const { return playing_ && playingName_ == name; }
  float time() const { return time_; }  // seconds into the playing clip

  void Advance(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool Begin(AnimationClipRef c, std::string name);
  struct Entry {
    std::string name;
    AnimationClipRef clip;
  };
  std::vector<Entry> clips_;
  AnimationClipRef playing_;
  std::string playingName_;
  float time_ = 0.f;
};

}  // namespace engine
