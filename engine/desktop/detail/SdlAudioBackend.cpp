/*
 * Plays game sounds on a fixed set of SDL_mixer channels, with one Voice record per channel. The
 * On... callbacks find a source's channels by scanning those records, and Start fills a record
 * when a sound begins. Records are not cleared when a sound ends, so lookups go through Live to
 * skip stale ones. Chunks are cached by clip name and belong to the backend until it is destroyed.
 */
#include "engine/desktop/detail/SdlAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine::desktop {

std::shared_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string soundsDir) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning(std::string("Audio: the sound device does not open (") + Mix_GetError() +
                 "); playing silently");
    // Undoes the subsystem start above, since no backend will exist whose destructor could do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  // The constructor is private, which rules out make_shared.
  return std::shared_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(soundsDir)));
}

SdlAudioBackend::SdlAudioBackend(std::string soundsDir)
    : soundsDir_(std::move(soundsDir)), voices_(static_cast<size_t>(kChannels)) {}

SdlAudioBackend::~SdlAudioBackend() {
  // Channels stop before the samples they read are freed, and the chunks go before the mixer
  // closes.
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The negated comparison also sends NaN to silence. Distance 8 gives 1, 16 gives 0.5, and 120 or
// more gives 0.
float SdlAudioBackend::PointGain(float distance) {
  if (!(distance >= 0.f)) return 0.f;
  if (distance >= kSilentDistance) return 0.f;
  if (distance <= kFullVolumeDistance) return 1.f;
  return kFullVolumeDistance / distance;
}

Mix_Chunk* SdlAudioBackend::Chunk(const AudioClipRef& clip) {
  if (!clip || clip->name.empty()) return nullptr;
  auto it = chunks_.find(clip->name);
  if (it != chunks_.end()) return it->second;
  // Names come from scene data: a path in them would reach outside the sounds folder.
  const bool safe = clip->name.find('/') == std::string::npos && clip->name.find('\\') == std::string::npos &&
                    clip->name.find("..") == std::string::npos;
  Mix_Chunk* chunk = nullptr;
  const std::string path = soundsDir_ + "/" + clip->name + ".wav";
  if (safe) chunk = Mix_LoadWAV(path.c_str());
  if (!chunk)
    Log::Warning("Audio: no sound file for clip '" + clip->name + "' (" + path + "); it stays silent");
  // A failed load is stored as null too, so the clip is neither retried nor logged again.
  chunks_.emplace(clip->name, chunk);
  return chunk;
}

// A channel counts only if it still plays the chunk its record names. Mix_Playing is also true for
// paused channels, so a paused sound stays live and can be resumed.
bool SdlAudioBackend::Live(int channel) const {
  return channel >= 0 && channel < kChannels && voices_[static_cast<size_t>(channel)].chunk &&
         Mix_Playing(channel) && Mix_GetChunk(channel) == voices_[static_cast<size_t>(channel)].chunk;
}

int SdlAudioBackend::MainChannel(uint64_t sourceId) const {
  for (int c = 0; c < kChannels; ++c) {
    const Voice& v = voices_[static_cast<size_t>(c)];
    if (v.main && v.source == sourceId && Live(c)) return c;
  }
  return -1;
}

// Combines the voice's own volume with the listener's: 0.5 at master 0.5 gives 0.25, which is 32
// of the mixer's 128.
void SdlAudioBackend::Apply(int channel) {
  const Voice& v = voices_[static_cast<size_t>(channel)];
  const float volume = std::clamp(v.volume * master_, 0.f, 1.f);
  Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

int SdlAudioBackend::Start(Mix_Chunk* chunk, bool loop, Voice voice) {
  if (!chunk) return -1;
  // Set the volume before the first samples mix: pick the channel, then start it.
  int channel = -1;
  // Paused channels count as playing, so their sounds are not overwritten.
  for (int c = 0; c < kChannels; ++c)
    if (!Mix_Playing(c)) {
      channel = c;
      break;
    }
  if (channel < 0) return -1;  // every channel busy: the new sound is dropped
  voice.chunk = chunk;
  voices_[static_cast<size_t>(channel)] = voice;
  Apply(channel);
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    voices_[static_cast<size_t>(channel)] = {};
    return -1;
  }
  // A sound started while the listener is paused keeps its channel and waits for the resume.
  if (listenerPaused_ || voice.pausedBySource) Mix_Pause(channel);
  return channel;
}

void SdlAudioBackend::OnPlay(uint64_t sourceId, std::string_view, const AudioClipRef& clip, float volume,
                             bool loop) {
  // Halting the old main clip keeps one main voice per source; its one-shots play on. This happens
  // even if the new clip turns out to have no chunk.
  if (int c = MainChannel(sourceId); c >= 0) Mix_HaltChannel(c);
  Voice v;
  v.source = sourceId;
  v.main = true;
  v.volume = volume;
  Start(Chunk(clip), loop, v);
}

// Stops the one-shots of the source as well, unlike OnEnd, which halts only the main clip.
void SdlAudioBackend::OnStop(uint64_t sourceId, std::string_view) {
  for (int c = 0; c < kChannels; ++c)
    if (voices_[static_cast<size_t>(c)].source == sourceId && Live(c)) Mix_HaltChannel(c);
}

void SdlAudioBackend::OnPause(uint64_t sourceId, std::string_view) {
  const int c = MainChannel(sourceId);
  if (c < 0) return;
  voices_[static_cast<size_t>(c)].pausedBySource = true;
  Mix_Pause(c);
}

void SdlAudioBackend::OnUnPause(uint64_t sourceId, std::string_view) {
  const int c = MainChannel(sourceId);
  if (c < 0) return;
  // The source's own pause flag is cleared even under a listener pause, so OnListenerPause(false)
  // will then resume the channel.
  voices_[static_cast<size_t>(c)].pausedBySource = false;
  if (!listenerPaused_) Mix_Resume(c);
}

void SdlAudioBackend::OnEnd(uint64_t sourceId, std::string_view) {
  if (int c = MainChannel(sourceId); c >= 0) Mix_HaltChannel(c);
}

// The voice is left non-main, so pausing or replaying the source does not touch it.
void SdlAudioBackend::OnOneShot(uint64_t sourceId, std::string_view, const AudioClipRef& clip, float volume,
                                float volumeScale) {
  Voice v;
  v.source = sourceId;
  v.volume = volume;
  v.scale = volumeScale;
  Start(Chunk(clip), false, v);
}

void SdlAudioBackend::OnClipAtPoint(const AudioClipRef& clip, Vector3 position, float volume) {
  float gain = 1.f;
  // With no world or no main camera there is no distance to measure, and the clip plays at full
  // gain.
  if (World::CurrentOrNull())
    if (Camera* cam = Camera::main())
      gain = PointGain(Vector3::Distance(cam->transform().position(), position));
  // Inaudible clips return before taking a channel or loading a file.
  if (gain <= 0.f) return;
  Voice v;
  v.volume = volume * gain;
  Start(Chunk(clip), false, v);
}

void SdlAudioBackend::OnVolume(uint64_t sourceId, std::string_view, float volume) {
  for (int c = 0; c < kChannels; ++c) {
    Voice& v = voices_[static_cast<size_t>(c)];
    if (v.source != sourceId || !Live(c)) continue;
    // One-shots keep their share of the source volume: scale 0.5 at a new volume of 0.8 gives 0.4.
    v.volume = v.main ? volume : volume * v.scale;
    Apply(c);
  }
}

// Two pauses overlap here: lifting the listener's leaves channels paused that their source paused
// itself.
void SdlAudioBackend::OnListenerPause(bool paused) {
  listenerPaused_ = paused;
  for (int c = 0; c < kChannels; ++c) {
    if (!Live(c)) continue;
    if (paused)
      Mix_Pause(c);
    else if (!voices_[static_cast<size_t>(c)].pausedBySource)
      Mix_Resume(c);
  }
}

void SdlAudioBackend::OnListenerVolume(float volume) {
  // The master is kept apart from each voice's volume, so going to 0 and back restores the earlier
  // levels.
  master_ = std::clamp(volume, 0.f, 1.f);
  for (int c = 0; c < kChannels; ++c)
    if (Live(c)) Apply(c);
}

int SdlAudioBackend::SoundingVoices(uint64_t sourceId) const {
  int n = 0;
  for (int c = 0; c < kChannels; ++c)
    if (voices_[static_cast<size_t>(c)].source == sourceId && Live(c)) ++n;
  return n;
}

int SdlAudioBackend::SoundingVoices() const {
  int n = 0;
  for (int c = 0; c < kChannels; ++c)
    if (Live(c)) ++n;
  return n;
}

bool SdlAudioBackend::MainPaused(uint64_t sourceId) const {
  const int c = MainChannel(sourceId);
  return c >= 0 && Mix_Paused(c);
}

int SdlAudioBackend::MainVolume(uint64_t sourceId) const {
  const int c = MainChannel(sourceId);
  // Passing -1 to Mix_Volume reads the volume without changing it.
  return c >= 0 ? Mix_Volume(c, -1) : -1;
}

}  // namespace engine::desktop
