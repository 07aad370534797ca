#pragma once
// The headless audio backend: plays nothing, keeps every event in order for tests and logs.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

enum class AudioEventKind {
  Play,
  Stop,
  Pause,
  UnPause,
  End,
  OneShot,
  ClipAtPoint,
  Volume,
  ListenerPause,
  ListenerResume,
  ListenerVolume
};

struct AudioEvent {
  AudioEventKind kind;
  std::string source;  // the source object's name; empty for point clips and listener events
  std::string clip;    // empty when the event has no clip
  float volume = 0.f;  // the volume the event carries; 0 when it carries none
  bool loop = false;   // Play only
  Vector3 position{};  // ClipAtPoint only
};

const char* AudioEventKindName(AudioEventKind kind);

class SilentAudioBackend final : public AudioBackend {
 public:
  void OnPlay(uint64_t sourceId, std::string_view source, const AudioClipRef& clip, float volume,
              bool loop) override;
  void OnStop(uint64_t sourceId, std::string_view source) override;
  void OnPause(uint64_t sourceId, std::string_view source) override;
  void OnUnPause(uint64_t sourceId, std::string_view source) override;
  void OnEnd(uint64_t sourceId, std::string_view source) override;
  void OnOneShot(uint64_t sourceId, std::string_view source, const AudioClipRef& clip, float volume,
                 float volumeScale) override;
  void OnClipAtPoint(const AudioClipRef& clip, Vector3 position, float volume) override;
  void OnVolume(uint64_t sourceId, std::string_view source, float volume) override;
  void OnListenerPause(bool paused) override;
  void OnListenerVolume(float volume) override;

  const std::vector<AudioEvent>& Events() const { return events_; }
  size_t Count(AudioEventKind kind) const;
  void Clear() { events_.clear(); }

 private:
  void Record(AudioEventKind kind, std::string_view source, const AudioClipRef& clip, float volume);
  std::vector<AudioEvent> events_;
};

}  // namespace engine
