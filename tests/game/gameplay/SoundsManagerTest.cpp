/*
 * Builds the audio service in a test world and checks how stored volumes, music tracks and sound
 * effects behave. Each test steps the world once after building, so the service has started before
 * its sources are read. Volumes go through Prefs as well as the live sources, so the tests compare
 * both sides.
 */
#include <gtest/gtest.h>

#include "content/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/detail/AudioSystem.h"
#include "engine/audio/detail/SilentAudioBackend.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "game/gameplay/SoundsManager.h"

using namespace engine;
using engine::testing::TestWorld;

TEST(SoundsManager, LaunchResetsStoredVolumesAndPlaysTheMenuMusic) {
  TestWorld t;
  Prefs::SetFloat("MusicVolume", 0.f);  // music was turned off in the settings
  SoundsManager* s = content::BuildAudioService(t.world());
  t.Step(1);
  EXPECT_EQ(SoundsManager::instance.Get(), s);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("MusicVolume"), 1.f);
  EXPECT_FLOAT_EQ(s->musicSource->volume(), 1.f);
  EXPECT_TRUE(s->musicSource->isPlaying());
  EXPECT_EQ(s->musicSource->clip(), s->menuBG);
  EXPECT_TRUE(s->gameObject().persistent());

  // With ConsentAd at 1 the next service takes the stored 0.25 and 0.5, where the first one put
  // the music back to 1.
  Prefs::SetInt("ConsentAd", 1);
  Prefs::SetFloat("SoundVolume", 0.25f);
  Prefs::SetFloat("MusicVolume", 0.5f);
  SoundsManager* second = content::BuildAudioService(t.world());
  t.Step(1);
  EXPECT_EQ(SoundsManager::instance.Get(), second) << "the latest service wins";
  EXPECT_FLOAT_EQ(second->soundSource->volume(), 0.25f);
  EXPECT_FLOAT_EQ(second->defaultMusicVolume(), 0.5f);
}

TEST(SoundsManager, VolumeSwitchesAndEffects) {
  TestWorld t;
  SoundsManager* s = content::BuildAudioService(t.world());
  t.Step(1);
  s->Set_SoundVolume(0.f);
  s->Set_SoundStatus();
  EXPECT_FLOAT_EQ(s->soundSource->volume(), 0.f);
  // The default of -1 tells a stored 0 from a key that was not written.
  EXPECT_FLOAT_EQ(Prefs::GetFloat("SoundVolume", -1.f), 0.f);
  s->Set_SoundVolume(1.f);
  s->Set_SoundStatus();
  EXPECT_FLOAT_EQ(s->soundSource->volume(), 1.f);

  s->PlaySound(s->buttonPress);
  s->PlaySound(s->yayy);
  EXPECT_EQ(s->soundSource->ActiveOneShots(), 2u) << "two sounds in one frame are both heard";
  // Drops the two running one-shots before starting its own, so the count goes from 2 to 1.
  s->PlaySoundAfterStop(s->hit);
  EXPECT_EQ(s->soundSource->ActiveOneShots(), 1u);

  s->PlayMusic_Game(1);
  EXPECT_EQ(s->musicSource->clip(), s->gameBG[1]);
  // Lets the game track advance, so a time of 0 below proves a restart.
  t.Step(5);
  s->PlayMusic_Menu();
  EXPECT_EQ(s->musicSource->clip(), s->menuBG);
  EXPECT_FLOAT_EQ(s->musicSource->time(), 0.f) << "from its start";
  s->PlayMusic_Game(9);
  EXPECT_TRUE(t.log().Contains("PlayMusic_Game: no game track 9"));
  EXPECT_EQ(s->musicSource->clip(), s->menuBG);
}

TEST(SoundsManager, MissingSourcesStillStoreTheVolumes) {
  TestWorld t;
  SoundsManager* s = content::BuildAudioService(t.world());
  t.Step(1);
  // The sources go missing in two ways: one object is destroyed, the other handle is cleared. The
  // last three calls have no expectation; they pass by returning.
  t->Destroy(&s->musicSource->gameObject());
  s->soundSource.Reset();
  t.Step(1);
  s->Set_MusicVolume(0.5f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("MusicVolume"), 0.5f);
  EXPECT_FLOAT_EQ(s->defaultMusicVolume(), 0.5f);
  s->PlaySound(s->buttonPress);
  s->Stop_PlayingMusic();
  s->PlayMusic_Menu();
}
