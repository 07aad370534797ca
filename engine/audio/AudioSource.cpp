/*
 * Runs one main clip as a small state machine (stopped, playing, paused) beside a list of one-shot
 * voices. Play and PlayOneShot tell the backend first, then list the source with the AudioSystem,
 * which calls Advance until nothing is left to sound. Positions are counted here, not read back
 * from the backend, so the end of a clip is found by comparing summed time with its length.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/detail/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Summed frame times land a hair either side of a clip's end; treat both as the end.
constexpr double kEndEpsilon = 1e-6;

uint64_t NextSourceId() {
  static uint64_t next = 1;
  return next++;
}

}  // namespace

AudioSource::AudioSource() : id_(NextSourceId()) {}

AudioBackend& AudioSource::Backend() const { return world().GetOrAddSystem<AudioSystem>().backend(); }

void AudioSource::Track() {
  // The system doesn't check for duplicates; a second entry would advance this source twice a
  // frame. The system clears the flag when it drops the source.
  if (tracked_) return;
  tracked_ = true;
  world().GetOrAddSystem<AudioSystem>().Track(*this);
}

void AudioSource::SetClip(AudioClipRef clip) {
  if (clip == clip_) return;
  clip_ = std::move(clip);
  if (state_ != State::Stopped) EndMain();
}

void AudioSource::SetVolume(float v) {
  if (std::isnan(v)) {
    Log::Warning("AudioSource.SetVolume: NaN refused on '" + gameObject().name() + "'");
    return;
  }
  v = Mathf::Clamp01(v);
  // Compared after clamping, so 1.5 on a source already at 1 sends nothing.
  if (v == volume_) return;
  volume_ = v;
  // A quiet source just stores the value; the next Play or PlayOneShot passes it on.
  if (Sounding()) Backend().OnVolume(id_, gameObject().name(), volume_);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource.Play: '" + gameObject().name() + "' is switched off; nothing plays");
    return;
  }
  if (!clip_) {
    Log::Warning("AudioSource.Play: '" + gameObject().name() + "' has no clip");
    if (state_ != State::Stopped) EndMain();
    return;
  }
  // Clip and loop flag are copied for this run, so a later SetLoop leaves it alone until the next
  // Play.
  playing_ = clip_;
  playingLoops_ = loop_;
  time_ = 0;
  state_ = State::Playing;
  Backend().OnPlay(id_, gameObject().name(), playing_, volume_, playingLoops_);
  Track();
}

void AudioSource::Stop() {
  if (Sounding()) StopAll();
}

void AudioSource::Pause() {
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  Backend().OnPause(id_, gameObject().name());
}

// No Track is needed: a paused source still counts as sounding, so the system never dropped it.
void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  Backend().OnUnPause(id_, gameObject().name());
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
  if (!clip) {
    Log::Warning("AudioSource.PlayOneShot: no clip given to '" + gameObject().name() + "'");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource.PlayOneShot: '" + gameObject().name() + "' is switched off; nothing plays");
    return;
  }
  if (std::isnan(volumeScale)) {
    Log::Warning("AudioSource.PlayOneShot: NaN volume scale refused on '" + gameObject().name() + "'");
    return;
  }
  volumeScale = Mathf::Max(volumeScale, 0.f);
  voices_.push_back({clip, volumeScale, 0.0});
  // The backend gets the clamped product and the raw scale: volume 0.5 with scale 3 sends 1 and 3.
  Backend().OnOneShot(id_, gameObject().name(), clip, Mathf::Clamp01(volume_ * volumeScale), volumeScale);
  Track();
}

void AudioSource::PlayClipAtPoint(const AudioClipRef& clip, Vector3 position, float volume) {
  AudioSystem* system = AudioSystem::Current();
  if (!system) {
    Log::Warning("AudioSource.PlayClipAtPoint: no world; nothing plays");
    return;
  }
  system->PlayClipAtPoint(clip, position, volume);
}

void AudioSource::OnEnable() {
  // Only the first switch-on starts the clip; later re-activations stay quiet.
  if (switchedOnBefore_) return;
  // Set even when nothing plays, so a source first switched on without a clip won't start by
  // itself later.
  switchedOnBefore_ = true;
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  if (Sounding()) StopAll();
}

void AudioSource::OnDestroy() {
  // Switch-off already told the backend; drop what is left so nothing outlives the source.
  voices_.clear();
  playing_.reset();
  state_ = State::Stopped;
  time_ = 0;
}

// State is cleared before the backend is told. Unlike EndMain, this also cuts the one-shot voices.
void AudioSource::StopAll() {
  state_ = State::Stopped;
  time_ = 0;
  playing_.reset();
  voices_.clear();
  Backend().OnStop(id_, gameObject().name());
}

void AudioSource::EndMain() {
  state_ = State::Stopped;
  time_ = 0;
  playing_.reset();
  Backend().OnEnd(id_, gameObject().name());
}

bool AudioSource::Advance(float dt) {
  if (state_ == State::Playing && playing_) {
    time_ += dt;
    const double length = playing_->length;
    if (time_ + kEndEpsilon >= length) {
      if (!playingLoops_) {
        EndMain();
      } else if (length > 0) {
        // Removes every whole pass at once, so a long frame keeps its remainder: at time 5 in a 2
        // second clip, floor(2.5) = 2 passes go and 1 is left.
        time_ -= length * std::floor((time_ + kEndEpsilon) / length);
        // The epsilon can wrap a hair early: 1.9999995 in a 2 second clip becomes -0.0000005,
        // which is raised to 0.
        if (time_ < 0) time_ = 0;
      } else {
        // A looping clip of length 0 stays at its start until stopped, without dividing by zero.
        time_ = 0;
      }
    }
  }
  // Voices advance even while the main clip is paused, and leave without a backend event.
  std::erase_if(voices_, [dt](Voice& v) {
    v.elapsed += dt;
    return v.elapsed + kEndEpsilon >= v.clip->length;
  });
  return Sounding();
}

}  // namespace engine
