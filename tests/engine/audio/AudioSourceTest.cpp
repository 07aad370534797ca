/*
 * Drives AudioSource and AudioListener in a test world of 0.02 s frames, 50 to the second, and
 * checks the state of the sources as well as the events that reach the backend. The fixture
 * prepares one source on the object Music, whose name returns in the event strings and log lines.
 * Events are read from the recording backend through Silent and Events, until a test installs
 * another backend. Calls take effect at once, while clip time moves only with the world's steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/detail/AudioSystem.h"
#include "engine/audio/detail/SilentAudioBackend.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

// "Kind source clip volume", volume to two decimals, for comparing event sequences.
std::string Describe(const AudioEvent& e) {
  char volume[16];
  // The buffer suits the small volumes used here; a longer text would be cut off, not written past
  // the end.
  std::snprintf(volume, sizeof volume, "%.2f", e.volume);
  // An event without a clip leaves two spaces before its volume, and one without a source as well
  // leaves three. The expected strings below rely on that.
  return std::string(AudioEventKindName(e.kind)) + " " + e.source + " " + e.clip + " " + volume;
}

class AudioSourceTest : public ::testing::Test {
 protected:
  // The world and the clips have initialisers in the class, so they exist before this body uses
  // them.
  AudioSourceTest() {
    go = tw->CreateGameObject("Music");
    source = go->AddComponent<AudioSource>();
    source->SetClip(menu);
  }

  // Only valid while the recording backend is in place; with another one installed the system
  // returns null here.
  SilentAudioBackend& Silent() { return *tw->GetOrAddSystem<AudioSystem>().Silent(); }
  std::vector<std::string> Events() {
    std::vector<std::string> out;
    for (const AudioEvent& e : Silent().Events()) out.push_back(Describe(e));
    return out;
  }

  testing::TestWorld tw{0.02f};
  // In frames the clips last 50, 5 and 25; the step counts in the tests are chosen from these
  // lengths.
  AudioClipRef menu = MakeClip("menu", 1.f);
  AudioClipRef click = MakeClip("click", 0.1f);
  AudioClipRef hit = MakeClip("hit", 0.5f);
  GameObject* go = nullptr;
  AudioSource* source = nullptr;
};

// With the game clock stopped, 10 frames still add 10 * 0.02 = 0.2 s to the clip, so sound in a
// paused game goes on.
TEST_F(AudioSourceTest, PlayPauseUnPauseStopAdvanceWithUnscaledTimeAtTimeScaleZero) {
  tw->SetTimeScale(0.f);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.f);
  tw.Step(10);
  EXPECT_EQ(tw->time().time, 0.0);  // game time stood still
  EXPECT_NEAR(source->time(), 0.2f, 1e-4f);

  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  tw.Step(10);
  EXPECT_NEAR(source->time(), 0.2f, 1e-4f);

  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  tw.Step(5);
  EXPECT_NEAR(source->time(), 0.3f, 1e-4f);

  source->Play();  // restarts from the beginning
  EXPECT_FLOAT_EQ(source->time(), 0.f);
  tw.Step(1);
  EXPECT_NEAR(source->time(), 0.02f, 1e-4f);

  // Unlike Pause, Stop gives up the position, so the UnPause further down has nothing to resume.
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.f);
  tw.Step(3);
  EXPECT_FLOAT_EQ(source->time(), 0.f);
  source->UnPause();  // nothing was paused
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, NonLoopingClipEndsAfterItsLengthAndLoopingClipWraps) {
  source->SetClip(hit);  // 0.5 s = 25 frames
  source->Play();
  // 24 frames make 0.48 s, just short of the end; the next frame reaches 0.5 s, ends the clip and
  // sets its time back to 0.
  tw.Step(24);
  EXPECT_TRUE(source->isPlaying());
  tw.Step(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.f);
  EXPECT_EQ(Silent().Events().back().kind, AudioEventKind::End);

  source->SetLoop(true);
  source->Play();
  tw.Step(30);  // 0.6 s into a 0.5 s loop
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
  // The one End is from the first play without a loop: wrapping round raises none.
  EXPECT_EQ(Silent().Count(AudioEventKind::End), 1u);
}

TEST_F(AudioSourceTest, OneShotsOverlapEndOnTheirOwnAndStopCutsThem) {
  source->PlayOneShot(hit);
  source->PlayOneShot(click);
  source->PlayOneShot(hit);
  EXPECT_EQ(source->ActiveOneShots(), 3u);
  EXPECT_FALSE(source->isPlaying());  // one-shots are not the main clip
  tw.Step(5);                         // the 0.1 s click is over
  EXPECT_EQ(source->ActiveOneShots(), 2u);

  source->PlayOneShot(nullptr);  // ignored
  EXPECT_EQ(source->ActiveOneShots(), 2u);

  // One Stop event stands for the main clip and the two one-shots that are still sounding.
  source->Play();
  source->Stop();
  EXPECT_EQ(source->ActiveOneShots(), 0u);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Silent().Count(AudioEventKind::Stop), 1u);
  source->Stop();  // nothing left to stop: no second event
  EXPECT_EQ(Silent().Count(AudioEventKind::Stop), 1u);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysAtTheFirstSwitchOnOnly) {
  GameObject* holder = tw->CreateGameObject("Typing");
  // Switched off before the source is added, so its first switch-on comes after the clip, loop and
  // flag are set.
  holder->SetActive(false);
  auto* typing = holder->AddComponent<AudioSource>();
  typing->SetClip(click);
  typing->SetLoop(true);
  typing->SetPlayOnAwake(true);
  tw.Step(2);
  EXPECT_FALSE(typing->isPlaying());

  holder->SetActive(true);
  // True without a step in between: the sound starts within SetActive itself.
  EXPECT_TRUE(typing->isPlaying());
  ASSERT_EQ(Silent().Events().size(), 1u);
  EXPECT_EQ(Describe(Silent().Events()[0]), "Play Typing click 1.00");
  // Checked apart, because the text from Describe does not include the loop flag.
  EXPECT_TRUE(Silent().Events()[0].loop);

  holder->SetActive(false);  // switched off: stops
  EXPECT_FALSE(typing->isPlaying());
  holder->SetActive(true);
  EXPECT_FALSE(typing->isPlaying());
}

TEST_F(AudioSourceTest, SwitchedOffOrDestroyedSourceStopsAndRefusesToPlay) {
  source->Play();
  source->PlayOneShot(hit);
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->ActiveOneShots(), 0u);
  source->Play();
  source->PlayOneShot(hit);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->ActiveOneShots(), 0u);
  EXPECT_TRUE(tw.log().Contains("AudioSource.Play: 'Music' is switched off; nothing plays"));

  // Switching the source on again does not bring back what was playing, so Play is needed once
  // more.
  source->SetEnabled(true);
  source->Play();
  GameObject* parent = tw->CreateGameObject("Parent");
  go->transform().SetParent(&parent->transform());
  parent->SetActive(false);  // a parent switched off silences it too
  EXPECT_FALSE(source->isPlaying());

  parent->SetActive(true);
  source->Play();
  source->PlayOneShot(hit);
  // Drops the events of the setup, so that only those of the destruction are compared.
  Silent().Clear();
  tw->Destroy(parent);
  tw.Step(3);
  // The child goes with its parent, and a main clip and a one-shot together give a single Stop.
  EXPECT_EQ(Events(), std::vector<std::string>{"Stop Music  0.00"});
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySoundAndResumes) {
  source->Play();
  source->PlayOneShot(hit);
  AudioSource::PlayClipAtPoint(hit, {1, 2, 3}, 0.5f);
  tw.Step(5);
  AudioListener::SetPause(true);
  AudioListener::SetPause(true);  // already paused: no second event
  EXPECT_TRUE(AudioListener::paused());
  // 100 frames are 2 s, longer than every clip here, so each sound would be over if the pause did
  // not hold it.
  tw.Step(100);
  EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
  // A listener pause leaves the source's own state alone: it still counts as playing, while its
  // own Pause would make this false.
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->ActiveOneShots(), 1u);
  EXPECT_EQ(tw->GetOrAddSystem<AudioSystem>().ActivePointClips(), 1u);

  AudioListener::SetPause(false);
  tw.Step(5);
  EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
  EXPECT_EQ(tw->GetOrAddSystem<AudioSystem>().ActivePointClips(), 1u);
  // Before the pause 5 frames passed and after it 5 more; with these 15 that makes 25, the full
  // 0.5 s. The menu clip lasts 1 s and goes on.
  tw.Step(15);  // the 0.5 s voices are over
  EXPECT_EQ(source->ActiveOneShots(), 0u);
  EXPECT_EQ(tw->GetOrAddSystem<AudioSystem>().ActivePointClips(), 0u);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(Silent().Count(AudioEventKind::ListenerPause), 1u);
  EXPECT_EQ(Silent().Count(AudioEventKind::ListenerResume), 1u);
}

// No step is taken in this test, so no clip runs out by itself and each event comes from one of
// the calls. Calls that change nothing, such as the second Pause and the refused NaN, leave no
// event.
TEST_F(AudioSourceTest, EveryChangeReachesTheBackendInOrder) {
  source->SetVolume(0.5f);  // nothing sounding yet: no event, value kept
  source->Play();
  // The one-shot's own volume is multiplied by that of the source: 0.5 * 0.5 gives the 0.25
  // expected below.
  source->PlayOneShot(hit, 0.5f);
  source->SetVolume(2.f);  // clamped
  source->SetVolume(std::numeric_limits<float>::quiet_NaN());
  source->Pause();
  source->Pause();  // already paused
  source->UnPause();
  source->SetClip(click);  // a swap ends the main clip, the one-shot goes on
  AudioSource::PlayClipAtPoint(hit, {1, 2, 3}, 0.7f);
  AudioListener::SetVolume(-1.f);
  // The main clip has already ended with the swap; it is the one-shot still sounding that makes
  // this raise a Stop.
  source->Stop();

  EXPECT_EQ(Events(),
            (std::vector<std::string>{"Play Music menu 0.50", "OneShot Music hit 0.25", "Volume Music  1.00",
                                      "Pause Music  0.00", "UnPause Music  0.00", "End Music  0.00",
                                      "ClipAtPoint  hit 0.70", "ListenerVolume   0.00", "Stop Music  0.00"}));
  // Index 6 is the clip played at a point. Its position is not part of the text compared above.
  EXPECT_EQ(Silent().Events()[6].position, (Vector3{1, 2, 3}));
  EXPECT_FLOAT_EQ(source->volume(), 1.f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.f);
  EXPECT_TRUE(tw.log().Contains("AudioSource.SetVolume: NaN refused on 'Music'"));
}

TEST_F(AudioSourceTest, PlayWithoutAClipPlaysNothing) {
  source->SetClip(nullptr);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(Silent().Events().empty());
  EXPECT_TRUE(tw.log().Contains("AudioSource.Play: 'Music' has no clip"));
}

// An hour of play with a click every half second: the store of events stays at its capacity,
// the counts cover every click and the newest events are the ones kept.
TEST_F(AudioSourceTest, AnHourOfClicksKeepsTheEventStoreBounded) {
  // 180000 frames with a click in every 25th give 7200 clicks.
  constexpr int kFramesPerHour = 3600 * 50;
  size_t clicks = 0;
  for (int frame = 0; frame < kFramesPerHour; ++frame) {
    if (frame % 25 == 0) {
      source->PlayOneShot(click);
      ++clicks;
    }
    tw.Step(1);
  }
  const SilentAudioBackend& silent = Silent();
  EXPECT_EQ(silent.Count(AudioEventKind::OneShot), clicks);
  EXPECT_EQ(silent.Events().size(), SilentAudioBackend::kDefaultCapacity);
  // The last click ran out after 5 of the 25 frames that follow it, and yet it is the newest
  // event: a one-shot that ends raises none.
  EXPECT_EQ(silent.Events().back().kind, AudioEventKind::OneShot);
  EXPECT_EQ(silent.Events().back().clip, "click");
}

TEST_F(AudioSourceTest, TheEventRingKeepsTheNewestAndClearResetsTheCounts) {
  // One Play and five volume changes make six events for three places, so the Play and the first
  // two changes drop out, while the counts still include them.
  Silent().SetCapacity(3);
  source->Play();
  for (float v : {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}) source->SetVolume(v);
  EXPECT_EQ(Events(),
            (std::vector<std::string>{"Volume Music  0.30", "Volume Music  0.40", "Volume Music  0.50"}));
  EXPECT_EQ(Silent().Count(AudioEventKind::Volume), 5u);
  EXPECT_EQ(Silent().Count(AudioEventKind::Play), 1u) << "counted though no longer kept";
  // Shrinking trims what is already stored and keeps the newest.
  Silent().SetCapacity(1);
  EXPECT_EQ(Events(), std::vector<std::string>{"Volume Music  0.50"});
  Silent().Clear();
  EXPECT_TRUE(Silent().Events().empty());
  EXPECT_EQ(Silent().Count(AudioEventKind::Volume), 0u);
}

// Notes the source ids of plays and stops in the order of the calls and ignores every other event.
class CountingBackend : public AudioBackend {
 public:
  void OnPlay(uint64_t id, std::string_view, const AudioClipRef&, float, bool) override {
    plays.push_back(id);
  }
  void OnStop(uint64_t id, std::string_view) override { stops.push_back(id); }
  void OnPause(uint64_t, std::string_view) override {}
  void OnUnPause(uint64_t, std::string_view) override {}
  void OnEnd(uint64_t, std::string_view) override {}
  void OnOneShot(uint64_t, std::string_view, const AudioClipRef&, float, float) override {}
  void OnClipAtPoint(const AudioClipRef&, Vector3, float) override {}
  void OnVolume(uint64_t, std::string_view, float) override {}
  void OnListenerPause(bool) override {}
  void OnListenerVolume(float) override {}
  std::vector<uint64_t> plays, stops;
};

TEST_F(AudioSourceTest, AnInstalledBackendReceivesTheEventsByStableSourceId) {
  // The test keeps its own reference, so the lists can be read whatever the system does with the
  // backend.
  auto counting = std::make_shared<CountingBackend>();
  AudioSystem& system = tw->GetOrAddSystem<AudioSystem>();
  system.SetBackend(counting);
  EXPECT_EQ(system.Silent(), nullptr);
  auto* other = tw->CreateGameObject("Sfx")->AddComponent<AudioSource>();
  other->SetClip(hit);
  source->Play();
  other->Play();
  source->Stop();
  EXPECT_NE(source->id(), other->id());
  EXPECT_EQ(counting->plays, (std::vector<uint64_t>{source->id(), other->id()}));
  // Only the first source was stopped, so the id has to tell the two apart.
  EXPECT_EQ(counting->stops, std::vector<uint64_t>{source->id()});

  system.SetBackend(nullptr);  // back to recording
  ASSERT_NE(system.Silent(), nullptr);
  // The store starts empty: the plays and the stop above went to the installed backend alone.
  EXPECT_TRUE(system.Silent()->Events().empty());
}

}  // namespace
}  // namespace engine
