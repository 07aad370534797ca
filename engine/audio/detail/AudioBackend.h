#pragma once
// Where the audio system sends what should be heard. The headless build records the events
// (SilentAudioBackend); the desktop build turns them into mixer calls. Sources are named by
// a process-unique id (stable for the source's life) and their object's name.
#include <cstdint>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // The main clip of a source starts from the beginning, replacing whatever main clip it had.
  virtual void OnPlay(uint64_t sourceId, std::string_view source, const AudioClipRef& clip, float volume,
                      bool loop) = 0;
  // Everything of the source goes quiet: the main clip and every one-shot voice.
  virtual void OnStop(uint64_t sourceId, std::string_view source) = 0;
  // The main clip only; one-shot voices are not paused.
  virtual void OnPause(uint64_t sourceId, std::string_view source) = 0;
  virtual void OnUnPause(uint64_t sourceId, std::string_view source) = 0;
  // The main clip is over: it reached its end, or the source's clip was swapped while it
  // played. One-shot voices go on.
  virtual void OnEnd(uint64_t sourceId, std::string_view source) = 0;
  // volume is the voice's own (source volume x volumeScale); later source volume changes
  // apply to the voice scaled by volumeScale.
  virtual void OnOneShot(uint64_t sourceId, std::string_view source, const AudioClipRef& clip, float volume,
                         float volumeScale) = 0;
  virtual void OnClipAtPoint(const AudioClipRef& clip, Vector3 position, float volume) = 0;
  // A new source volume for the main clip and the source's voices.
  virtual void OnVolume(uint64_t sourceId, std::string_view source, float volume) = 0;
  virtual void OnListenerPause(bool paused) = 0;
  // The master volume over every source and point clip.
  virtual void OnListenerVolume(float volume) = 0;
};

}  // namespace engine
