/*
 * Holds what is shared by a world's sounds: the backend, the listener's pause and volume, the
 * sources with something to advance, and the point clips. Sources add themselves through Track and
 * call the backend directly; the system moves their time each frame and drops those that have gone
 * quiet.
 */
#include "engine/audio/detail/AudioSystem.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/detail/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// A point clip within a millionth of a second of its end counts as over.
constexpr double kEndEpsilon = 1e-6;
}  // namespace

AudioSystem::AudioSystem() : backend_(std::make_shared<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() {
  // Sources that outlive the system must be free to register with another one; a flag left set
  // would make their Track return early.
  for (auto& h : sources_)
    if (AudioSource* s = h.Get()) s->tracked_ = false;
}

AudioSystem* AudioSystem::Current() {
  World* world = World::CurrentOrNull();
  return world ? &world->GetOrAddSystem<AudioSystem>() : nullptr;
}

void AudioSystem::SetBackend(std::shared_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_shared<SilentAudioBackend>();
}

SilentAudioBackend* AudioSystem::Silent() const { return dynamic_cast<SilentAudioBackend*>(backend_.get()); }

// Doesn't look for duplicates; AudioSource::Track guards with its tracked_ flag.
void AudioSystem::Track(AudioSource& source) { sources_.emplace_back(&source); }

void AudioSystem::OnAnimate(World& world, float /*dt*/) {
  // Leaving before any time is added is what makes sources and point clips hold their place.
  if (listenerPaused_) return;
  // Audio runs on unscaled time: it goes on at time scale 0.
  const float dt = world.time().unscaledDeltaTime;
  for (size_t i = 0; i < sources_.size();) {
    AudioSource* source = sources_[i].Get();
    if (source && source->Advance(dt)) {
      ++i;
      continue;
    }
    // Clearing the flag lets the next Play or PlayOneShot list the source again. The index stays
    // put after the erase because the next entry has moved into it.
    if (source) source->tracked_ = false;
    sources_.erase(sources_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  std::erase_if(pointVoices_, [dt](PointVoice& v) {
    v.elapsed += dt;
    return v.elapsed + kEndEpsilon >= v.clip->length;
  });
}

void AudioSystem::SetListenerPause(bool paused) {
  if (paused == listenerPaused_) return;
  listenerPaused_ = paused;
  backend_->OnListenerPause(paused);
}

void AudioSystem::SetListenerVolume(float volume) {
  if (std::isnan(volume)) {
    Log::Warning("AudioListener.SetVolume: NaN refused");
    return;
  }
  volume = Mathf::Clamp01(volume);
  if (volume == listenerVolume_) return;
  listenerVolume_ = volume;
  backend_->OnListenerVolume(volume);
}

void AudioSystem::PlayClipAtPoint(const AudioClipRef& clip, Vector3 position, float volume) {
  if (!clip) {
    Log::Warning("AudioSource.PlayClipAtPoint: no clip given");
    return;
  }
  if (std::isnan(volume)) {
    Log::Warning("AudioSource.PlayClipAtPoint: NaN volume refused for '" + clip->name + "'");
    return;
  }
  volume = Mathf::Clamp01(volume);
  // Only the clip and its elapsed time are kept, enough to know when it ends; position and volume
  // go to the backend alone.
  pointVoices_.push_back({clip, 0.0});
  backend_->OnClipAtPoint(clip, position, volume);
}

}  // namespace engine
