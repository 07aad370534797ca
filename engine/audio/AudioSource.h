#pragma once
// A sound emitter on an object: one main clip (play, stop, pause, loop) and any number of
// overlapping one-shot voices. Playback is advanced by the AudioSystem with unscaled frame
// time; the backend hears every change. A source that is switched off plays nothing.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class AudioBackend;

class AudioSource : public Component {
 public:
  AudioSource();

  AudioClipRef clip() const { return clip_; }
  // A different clip while the main clip plays or is paused ends that playback.
  void SetClip(AudioClipRef clip);
  float volume() const { return volume_; }
  void SetVolume(float v);  // clamped to [0,1]; NaN is refused
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }  // read at the next Play
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  bool isPlaying() const { return state_ == State::Playing; }  // the main clip, not one-shots
  bool isPaused() const { return state_ == State::Paused; }
  float time() const { return static_cast<float>(time_); }  // position of the main clip; 0 when stopped

  // From the start. Refused (warning) when switched off or without a clip.
  void Play();
  // Ends the main clip and cuts every one-shot voice of this source.
  void Stop();
  void Pause();    // the main clip only; nothing when it is not playing
  void UnPause();  // resumes from where it paused
  // Overlapping voice at volume x volumeScale; a null clip is ignored (warning).
  void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1.f);
  size_t ActiveOneShots() const { return voices_.size(); }

  // A clip heard once at a world point, independent of any source (current world).
  static void PlayClipAtPoint(const AudioClipRef& clip, Vector3 position, float volume = 1.f);

  // Process-unique; names this source to the backend.
  uint64_t id() const { return id_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  enum class State { Stopped, Playing, Paused };
  struct Voice {
    AudioClipRef clip;
    float volumeScale;
    double elapsed;
  };

  AudioBackend& Backend() const;
  void Track();
  bool Sounding() const { return state_ != State::Stopped || !voices_.empty(); }
  void StopAll();
  void EndMain();
  // Advances playback by dt; false once nothing is left to advance.
  bool Advance(float dt);

  AudioClipRef clip_;
  AudioClipRef playing_;  // the clip of the current main playback
  std::vector<Voice> voices_;
  uint64_t id_;
  float volume_ = 1.f;
  double time_ = 0;  // double: long tracks sum many small steps
  State state_ = State::Stopped;
  bool loop_ = false;
  bool playingLoops_ = false;
  bool playOnAwake_ = false;
  bool switchedOnBefore_ = false;
  bool tracked_ = false;  // listed by the AudioSystem
};

}  // namespace engine
