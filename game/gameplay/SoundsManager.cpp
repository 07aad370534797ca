/*
 * Plays effects and music through two separate sources and keeps their volumes in step with the
 * prefs. Start picks the volumes, applies them through the setters and then starts the menu track.
 * Every play, stop and volume call tolerates a missing source by leaving the audio untouched,
 * while the volume methods still write the prefs.
 */
#include "game/gameplay/SoundsManager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "game/gameplay/Constants.h"

using engine::Prefs;

engine::MethodList SoundsManager::Methods() const {
  static constexpr const engine::MethodRef* list[] = {&kPause, &kUnPause, &kStop_PlayingSound, &kStop_PlayingMusic,
                                                      &kPlayMusic_Menu};
  return list;
}

void SoundsManager::Awake() {
  instance = this;
  // Keeps the object across scene changes, so music and the instance handle outlast the scene that
  // created them.
  world().DontDestroyOnLoad(&gameObject());
}

void SoundsManager::Start() {
  // A non-zero ConsentAd selects the stored volumes, where a missing entry reads as 0 and is
  // silent. Otherwise the scene defaults are used, and the setters store them.
  if (Constants::Getprefs("ConsentAd") != 0) {
    Set_SoundVolume(Prefs::GetFloat("SoundVolume", 0.f));
    Set_MusicVolume(Prefs::GetFloat("MusicVolume", 0.f));
  } else {
    Set_SoundVolume(defaultSoundSourceVolume);
    Set_MusicVolume(defaultMusicSourceVolume);
  }
  PlayMusic_Menu();
}

void SoundsManager::PlaySound(const engine::AudioClipRef& _clip) {
  if (auto* s = soundSource.Get()) s->PlayOneShot(_clip, 1.f);
}

void SoundsManager::PlaySoundAfterStop(const engine::AudioClipRef& _clip) {
  // Stops what the effects source is playing first, so the new clip does not sound on top of it.
  Stop_PlayingSound();
  if (auto* s = soundSource.Get()) s->PlayOneShot(_clip, 1.f);
}

void SoundsManager::Stop_PlayingSound() {
  if (auto* s = soundSource.Get()) s->Stop();
}

void SoundsManager::Stop_PlayingMusic() {
  if (auto* s = musicSource.Get()) s->Stop();
}

void SoundsManager::Pause() {
  if (auto* s = musicSource.Get()) s->Pause();
}

void SoundsManager::UnPause() {
  if (auto* s = musicSource.Get()) s->UnPause();
}

void SoundsManager::PlayMusic_Menu() { PlayMusic_Game(menuBG); }

void SoundsManager::PlayMusic_Game(int index) {
  // The sign is tested before the cast, since a negative index would turn into a huge size_t.
  if (index < 0 || static_cast<size_t>(index) >= gameBG.size()) {
    engine::Log::Error("PlayMusic_Game: no game track " + std::to_string(index));
    return;
  }
  PlayMusic_Game(gameBG[static_cast<size_t>(index)]);
}

void SoundsManager::PlayMusic_Game(const engine::AudioClipRef& sound) {
  if (auto* s = musicSource.Get()) {
    // The clip has to be in place before Play, which starts whatever the source holds.
    s->SetClip(sound);
    s->Play();
  }
}

void SoundsManager::Set_MusicVolume(float _val) {
  if (auto* s = musicSource.Get()) s->SetVolume(_val);
  Prefs::SetFloat("MusicVolume", _val);
  // Reading the value back keeps the default equal to the stored one, so a later Set_MusicStatus
  // applies the volume chosen last.
  defaultMusicSourceVolume = Prefs::GetFloat("MusicVolume", 0.f);
}

void SoundsManager::Set_SoundVolume(float _val) {
  if (auto* s = soundSource.Get()) s->SetVolume(_val);
  Prefs::SetFloat("SoundVolume", _val);
  defaultSoundSourceVolume = Prefs::GetFloat("SoundVolume", 0.f);
}

// Pushes the remembered default to the source and the prefs without changing it; this is how
// values given to SetDefaultVolumes take effect after Start.
void SoundsManager::Set_MusicStatus() {
  if (auto* s = musicSource.Get()) s->SetVolume(defaultMusicSourceVolume);
  Prefs::SetFloat("MusicVolume", defaultMusicSourceVolume);
}

void SoundsManager::Set_SoundStatus() {
  if (auto* s = soundSource.Get()) s->SetVolume(defaultSoundSourceVolume);
  Prefs::SetFloat("SoundVolume", defaultSoundSourceVolume);
}
