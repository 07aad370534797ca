#pragma once
// The settings panel: music and sound-effects switches over the audio service (which keeps
// the volumes), three quality buttons, the version label, the privacy page and close. The
// panel stores nothing itself.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class SettingsListner : public engine::Behaviour {
 public:
  using ObjectRef = engine::Handle<engine::GameObject>;

  ObjectRef SoundOn;
  ObjectRef SoundOff;
  ObjectRef MusicOn;
  ObjectRef MusicOff;
  engine::Handle<engine::Text> versionTxt;
  std::vector<ObjectRef> ControlsHover;  // Low, Medium, High
  bool isMusicOn = true;
  bool isSoundOn = true;

  void StopMusic();
  void StopSound();
  void OnPress_Low() { SetQuality(0); }
  void OnPress_Medium() { SetQuality(1); }
  void OnPress_High() { SetQuality(2); }
  void PrivacyOpen(const std::string& PrivacyLink);
  void SaveSetting();

  static constexpr engine::Method<SettingsListner> kStopMusic =
      engine::Bind<&SettingsListner::StopMusic>("StopMusic");
  static constexpr engine::Method<SettingsListner> kStopSound =
      engine::Bind<&SettingsListner::StopSound>("StopSound");
  static constexpr engine::Method<SettingsListner> kOnPress_Low =
      engine::Bind<&SettingsListner::OnPress_Low>("OnPress_Low");
  static constexpr engine::Method<SettingsListner> kOnPress_Medium =
      engine::Bind<&SettingsListner::OnPress_Medium>("OnPress_Medium");
  static constexpr engine::Method<SettingsListner> kOnPress_High =
      engine::Bind<&SettingsListner::OnPress_High>("OnPress_High");
  static constexpr engine::Method<SettingsListner> kSaveSetting =
      engine::Bind<&SettingsListner::SaveSetting>("SaveSetting");
  engine::MethodList Methods() const override;

 protected:
  void OnEnable() override;

 private:
  void SetQuality(int level);
};
