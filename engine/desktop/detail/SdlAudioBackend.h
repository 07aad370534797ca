#pragma once
// The audio backend of the desktop build, over SDL2_mixer. Every sound plays on a mixer
// channel: the main clip of a source (looping for a looping source: the music), its
// one-shot voices and clips played at a point. Clips are the files <sounds>/<name>.wav,
// loaded on first use and kept; a missing or unreadable file is logged once and that clip
// stays silent. A clip at a point is attenuated by distance to the main camera:
// full volume within kFullVolumeDistance, then falling as kFullVolumeDistance / distance,
// silent beyond kSilentDistance (no panning).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/detail/AudioBackend.h"

struct Mix_Chunk;

namespace engine::desktop {

class SdlAudioBackend final : public AudioBackend {
 public:
  static constexpr float kFullVolumeDistance = 8.f;
  static constexpr float kSilentDistance = 120.f;
  static constexpr int kChannels = 32;

  // Opens the sound device; null with a warning when it cannot be opened.
  static std::shared_ptr<SdlAudioBackend> Open(std::string soundsDir);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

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

  // What is sounding (paused channels count), for tests and the profile line.
  int SoundingVoices(uint64_t sourceId) const;
  int SoundingVoices() const;
  bool MainPaused(uint64_t sourceId) const;
  // The mixer volume (0..128) of the source's main clip, -1 when it has none.
  int MainVolume(uint64_t sourceId) const;
  static float PointGain(float distance);

 private:
  struct Voice {
    uint64_t source = 0;  // 0: a clip at a point
    bool main = false;
    bool pausedBySource = false;
    float volume = 1;  // before the listener's master volume
    float scale = 1;   // one-shots: share of the source volume
    Mix_Chunk* chunk = nullptr;
  };
  explicit SdlAudioBackend(std::string soundsDir);
  Mix_Chunk* Chunk(const AudioClipRef& clip);
  int Start(Mix_Chunk* chunk, bool loop, Voice voice);
  bool Live(int channel) const;
  int MainChannel(uint64_t sourceId) const;
  void Apply(int channel);

  std::string soundsDir_;
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;  // null: missing, logged
  std::vector<Voice> voices_;                              // by channel
  float master_ = 1;
  bool listenerPaused_ = false;
};

}  // namespace engine::desktop
