/*
 * Static front for the listener state held by the current world's AudioSystem. The setters create
 * that system when it is missing, so a pause or volume set before any sound plays is kept; the
 * getters only look it up and fall back to defaults.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/detail/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Reads do not create the system: without one, nothing is paused and the volume is full.
const AudioSystem* Existing() {
  World* world = World::CurrentOrNull();
  return world ? world->GetSystem<AudioSystem>() : nullptr;
}

}  // namespace

void AudioListener::SetPause(bool paused) {
  if (AudioSystem* system = AudioSystem::Current())
    system->SetListenerPause(paused);
  else
    Log::Warning("AudioListener.SetPause: no world");
}

bool AudioListener::paused() {
  const AudioSystem* system = Existing();
  return system && system->listenerPaused();
}

void AudioListener::SetVolume(float volume) {
  if (AudioSystem* system = AudioSystem::Current())
    system->SetListenerVolume(volume);
  else
    Log::Warning("AudioListener.SetVolume: no world");
}

float AudioListener::volume() {
  const AudioSystem* system = Existing();
  // Full volume matches the value a new AudioSystem starts with.
  return system ? system->listenerVolume() : 1.f;
}

}  // namespace engine
