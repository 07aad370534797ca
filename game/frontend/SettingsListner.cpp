/*
 * Turns presses on the settings panel into calls on the shared SoundsManager, the quality setting
 * and the world's time scale. Each audio switch keeps its state in a flag: a press reads the flag,
 * swaps the on and off icons, passes the change to the audio service and flips the flag. The flags
 * are the panel's own and are not read back from the service.
 */
#include "game/frontend/SettingsListner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"
#include "game/gameplay/SoundsManager.h"

namespace {

void Click(SoundsManager* sounds) {
  if (sounds) sounds->PlaySound(sounds->buttonPress);
}

}  // namespace

engine::MethodList SettingsListner::Methods() const {
  static constexpr const engine::MethodRef* list[] = {&kStopMusic,      &kStopSound,    &kOnPress_Low,
                                                      &kOnPress_Medium, &kOnPress_High, &kSaveSetting};
  return list;
}

// The flags read "on" at every opening, whatever the icons show.
void SettingsListner::OnEnable() {
  isMusicOn = true;
  isSoundOn = true;
  if (engine::Text* t = versionTxt.Get()) t->SetText("V" + engine::Device::ApplicationVersion());
}

void SettingsListner::StopMusic() {
  // The service may be absent: icons and flag still change then, and just the audio calls are
  // skipped.
  SoundsManager* sounds = SoundsManager::instance.Get();
  if (isMusicOn) {
    SetActive(MusicOff, true);
    SetActive(MusicOn, false);
    if (sounds) {
      sounds->Stop_PlayingMusic();
      sounds->Set_MusicVolume(0);
    }
    isMusicOn = false;
    // Switching off ends here, so the button click is heard only when music is switched on.
    return;
  }
  SetActive(MusicOff, false);
  SetActive(MusicOn, true);
  if (sounds) {
    // front() on an empty list is undefined, so without a track only the status and volume are
    // set.
    if (sounds->gameBG.empty())
      engine::Log::Warning("Settings: no game track to turn the music on with");
    else
      sounds->PlayMusic_Game(sounds->gameBG.front());
    sounds->Set_MusicStatus();
    sounds->Set_MusicVolume(1.0f);
  }
  isMusicOn = true;
  Click(sounds);
}

void SettingsListner::StopSound() {
  SoundsManager* sounds = SoundsManager::instance.Get();
  // Unlike the music switch, this one does nothing without the service, so icons and flag stay as
  // they were.
  if (!sounds) return;
  if (isSoundOn) {
    SetActive(SoundOff, true);
    SetActive(SoundOn, false);
    sounds->Stop_PlayingSound();
    sounds->Set_SoundVolume(0);
    isSoundOn = false;
    return;
  }
  SetActive(SoundOff, false);
  SetActive(SoundOn, true);
  sounds->Set_SoundVolume(1.0f);
  sounds->Set_SoundStatus();
  isSoundOn = true;
  Click(sounds);
}

void SettingsListner::SetQuality(int level) {
  engine::QualitySettings::SetQualityLevel(level);
  // Switches on the marker whose index equals the level and the rest off: with three markers,
  // level 1 gives off, on, off.
  for (size_t i = 0; i < ControlsHover.size(); ++i) SetActive(ControlsHover[i], static_cast<int>(i) == level);
}

void SettingsListner::PrivacyOpen(const std::string& PrivacyLink) { engine::Device::OpenURL(PrivacyLink); }

void SettingsListner::SaveSetting() {
  // Closing puts time back to normal speed, whatever scale was in force while the panel was open.
  world().SetTimeScale(1.f);
  Click(SoundsManager::instance.Get());
  gameObject().SetActive(false);
}
