/*
 * Callers fetch the service through the static handle, pass one of its clips to a play method and
 * set volumes through the setters. The two private volumes are the shared state: the setters
 * update them, and the status methods apply them again.
 */
#pragma once
// The game's audio service: a music source, an effects source and the clips the game
// plays by name. Survives scene loads; reached through SoundsManager::instance.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class AudioSource;
}

class SoundsManager : public engine::Behaviour {
 public:
  static inline engine::Handle<SoundsManager> instance;

  // Effects and music have their own sources, so stopping or pausing one leaves the other running.
  engine::Handle<engine::AudioSource> soundSource;
  engine::Handle<engine::AudioSource> musicSource;
  engine::AudioClipRef menuBG;
  // Tracks picked by position through PlayMusic_Game(int), so reordering them changes what an
  // index plays.
  std::vector<engine::AudioClipRef> gameBG;
  engine::AudioClipRef buttonPress;
  engine::AudioClipRef yayy;
  engine::AudioClipRef attack;
  engine::AudioClipRef hit;
  engine::AudioClipRef alarmSound;

  void PlaySound(const engine::AudioClipRef& _clip);
  void PlaySoundAfterStop(const engine::AudioClipRef& _clip);
  void Stop_PlayingSound();
  void Stop_PlayingMusic();
  // Pause and UnPause act on the music only; effects keep playing.
  void Pause();
  void UnPause();
  void PlayMusic_Menu();
  void PlayMusic_Game(int index);  // an index outside gameBG plays nothing (logged)
  void PlayMusic_Game(const engine::AudioClipRef& sound);
  // The setters apply a volume, store it in the prefs and make it the new default.
  void Set_MusicVolume(float _val);
  void Set_SoundVolume(float _val);
  void Set_MusicStatus();
  void Set_SoundStatus();

  float defaultSoundVolume() const { return defaultSoundSourceVolume; }
  float defaultMusicVolume() const { return defaultMusicSourceVolume; }
  // Scene setting of the two default volumes.
  void SetDefaultVolumes(float sound, float music) {
    // Changes only the remembered values; the sources and prefs follow when a setter or status
    // method runs.
    defaultSoundSourceVolume = sound;
    defaultMusicSourceVolume = music;
  }

  static constexpr engine::Method<SoundsManager> kPause = engine::Bind<&SoundsManager::Pause>("Pause");
  static constexpr engine::Method<SoundsManager> kUnPause = engine::Bind<&SoundsManager::UnPause>("UnPause");
  static constexpr engine::Method<SoundsManager> kStop_PlayingSound =
      engine::Bind<&SoundsManager::Stop_PlayingSound>("Stop_PlayingSound");
  static constexpr engine::Method<SoundsManager> kStop_PlayingMusic =
      engine::Bind<&SoundsManager::Stop_PlayingMusic>("Stop_PlayingMusic");
  static constexpr engine::Method<SoundsManager> kPlayMusic_Menu =
      engine::Bind<&SoundsManager::PlayMusic_Menu>("PlayMusic_Menu");
  engine::MethodList Methods() const override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  // Full volume until Start or SetDefaultVolumes replaces it.
  float defaultSoundSourceVolume = 1.f;
  float defaultMusicSourceVolume = 1.f;
};
