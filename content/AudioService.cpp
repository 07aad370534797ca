/*
 * Builds the game's sound as one object tree: a root carrying the SoundsManager, with a child for
 * the looping music source and another for effects. The component is added once both sources
 * exist, and its source and clip fields are then filled in one pass.
 */
#include "content/AudioService.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/gameplay/SoundsManager.h"

namespace content {

using namespace engine;

SoundsManager* BuildAudioService(World& w) {
  GameObject* root = w.CreateGameObject("SoundsManager");
  GameObject* music = w.CreateGameObject("MusicSource", &root->transform());
  auto* musicSource = music->AddComponent<AudioSource>();
  musicSource->SetLoop(true);
  GameObject* effects = w.CreateGameObject("SoundSource", &root->transform());
  auto* soundSource = effects->AddComponent<AudioSource>();

  auto* s = root->AddComponent<SoundsManager>();
  s->musicSource = musicSource;
  s->soundSource = soundSource;
  s->menuBG = MakeClip("music_menu", 48.f);
  // Two gameplay tracks in a list, where the menu has one.
  s->gameBG = {MakeClip("music_town", 64.f), MakeClip("music_chase", 52.f)};
  s->buttonPress = MakeClip("click", 0.12f);
  s->yayy = MakeClip("yayy", 0.9f);
  s->attack = MakeClip("attack", 0.35f);
  s->hit = MakeClip("hit", 0.3f);
  s->alarmSound = MakeClip("alarm", 2.5f);
  return s;
}

}  // namespace content
