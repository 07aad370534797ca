#pragma once
// The headless audio backend, and the window's when no sound device opens: plays nothing and
// keeps the latest events in order for tests. The store is a ring (the oldest events go), so a
// run of any length stays in the same memory; the counts per kind cover every event.
#include <array>
#include <cstddef>
#include <deque>
#include <string>

#include "engine/audio/detail/AudioBackend.h"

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

  // Far more than a test looks back over; about half a megabyte when full.
  static constexpr size_t kDefaultCapacity = 4096;

  // The latest Capacity() events, oldest first.
  const std::deque<AudioEvent>& Events() const { return events_; }
  // Every event of the kind since the start or the last Clear, also those the ring let go.
  size_t Count(AudioEventKind kind) const { return counts_[static_cast<size_t>(kind)]; }
  void Clear();
  size_t Capacity() const { return capacity_; }
  // At least 1; the oldest events beyond it go at once.
  void SetCapacity(size_t capacity);

 private:
  void Record(AudioEventKind kind, std::string_view source, const AudioClipRef& clip, float volume);
  std::deque<AudioEvent> events_;
  std::array<size_t, static_cast<size_t>(AudioEventKind::ListenerVolume) + 1> counts_{};
  size_t capacity_ = kDefaultCapacity;
};

}  // namespace engine
