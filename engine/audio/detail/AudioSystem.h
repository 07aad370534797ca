#pragma once
// Advances audio playback with unscaled frame time (audio ignores the time scale) and
// forwards every change to the installed backend (silent by default).
#include <memory>
#include <vector>

#include "engine/audio/detail/AudioBackend.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class AudioSource;
class SilentAudioBackend;

class AudioSystem final : public WorldSystem {
 public:
  AudioSystem();
  ~AudioSystem() override;

  // After tweens and animators, so sounds their events start this frame advance with it.
  int Order() const override { return 100; }
  void OnAnimate(World& world, float dt) override;

  // Null installs a fresh silent backend.
  void SetBackend(std::shared_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }
  // The recording backend when it is the one installed, else null.
  SilentAudioBackend* Silent() const;

  void SetListenerPause(bool paused);
  bool listenerPaused() const { return listenerPaused_; }
  void SetListenerVolume(float volume);  // clamped to [0,1]; NaN refused
  float listenerVolume() const { return listenerVolume_; }

  void PlayClipAtPoint(const AudioClipRef& clip, Vector3 position, float volume);
  size_t ActivePointClips() const { return pointVoices_.size(); }

  // The current world's system (created on first use); null without a world.
  static AudioSystem* Current();

 private:
  friend class AudioSource;
  struct PointVoice {
    AudioClipRef clip;
    float elapsed;
  };
  void Track(AudioSource& source);

  std::shared_ptr<AudioBackend> backend_;
  std::vector<Handle<AudioSource>> sources_;  // sources with something to advance
  std::vector<PointVoice> pointVoices_;
  float listenerVolume_ = 1.f;
  bool listenerPaused_ = false;
};

}  // namespace engine
