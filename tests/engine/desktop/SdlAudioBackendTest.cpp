// The SDL2_mixer backend on SDL's dummy audio driver: the mixer really runs, so these check
// which channels sound, pause and carry which volume.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/detail/AudioSystem.h"
#include "engine/desktop/detail/SdlAudioBackend.h"
#include "engine/testing/TestWorld.h"

namespace engine::desktop {
namespace {

namespace fs = std::filesystem;

// A 16-bit mono WAV of a tone, long enough to still sound while a test looks at it.
void WriteTone(const fs::path& path, float seconds) {
  // Two bytes per mono sample: 5 seconds gives n = 110250 samples and bytes = 220500.
  const uint32_t rate = 22050, n = static_cast<uint32_t>(seconds * rate), bytes = n * 2;
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&f](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&f](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  // The RIFF size counts everything after this field: 4 bytes of "WAVE", 24 of the fmt chunk, 8 of
  // the data header, then the samples. The 5 second tone writes 220536.
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(bytes);
  // A step of 0.05 radians at 22050 samples a second is a tone of about 175 Hz, and the peak of
  // 8000 stays well inside the 16-bit range.
  for (uint32_t i = 0; i < n; ++i)
    u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05))));
}

class SdlAudio : public ::testing::Test {
 protected:
  // The process id keeps test processes running at the same time from sharing, and deleting, each
  // other's directory.
  SdlAudio() : dir(fs::temp_directory_path() / ("sdl_audio_" + std::to_string(::getpid()))) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::create_directories(dir);
    WriteTone(dir / "tone.wav", 5.f);
    // Open comes last: the driver variable has to be set before SDL picks an audio device.
    backend = SdlAudioBackend::Open(dir.string());
  }
  ~SdlAudio() override {
    // The fixture lets go of the backend before the directory holding its sound files is deleted.
    backend.reset();
    fs::remove_all(dir);
  }

  testing::TestWorld tw;
  fs::path dir;
  std::shared_ptr<SdlAudioBackend> backend;
  // The clip name is the file's name without ".wav", so it has to match the file written in the
  // constructor.
  AudioClipRef tone = MakeClip("tone", 5.f);
};

TEST_F(SdlAudio, MainClipAndOneShotsSoundUntilStopped) {
  ASSERT_TRUE(backend) << "the dummy driver always opens";
  backend->OnPlay(7, "Music", tone, 1.f, true);
  backend->OnOneShot(7, "Music", tone, 0.5f, 0.5f);
  backend->OnOneShot(8, "Other", tone, 1.f, 1.f);
  // One main clip plus one one-shot; the shot on source 8 isn't counted here.
  EXPECT_EQ(backend->SoundingVoices(7), 2);
  backend->OnPlay(7, "Music", tone, 1.f, true);
  EXPECT_EQ(backend->SoundingVoices(7), 2) << "a new Play replaces the main clip, not the voices";
  backend->OnEnd(7, "Music");
  EXPECT_EQ(backend->SoundingVoices(7), 1) << "the end cuts the main clip only";
  // Puts the main clip back beside the surviving one-shot, so that OnStop has both kinds to cut.
  backend->OnPlay(7, "Music", tone, 1.f, true);
  backend->OnStop(7, "Music");
  EXPECT_EQ(backend->SoundingVoices(7), 0) << "stop cuts the main clip and every voice";
  EXPECT_EQ(backend->SoundingVoices(8), 1);
}

TEST_F(SdlAudio, SourcePauseSurvivesTheListenersPause) {
  ASSERT_TRUE(backend);
  backend->OnPlay(1, "A", tone, 1.f, true);
  backend->OnPlay(2, "B", tone, 1.f, true);
  backend->OnPause(1, "A");
  EXPECT_TRUE(backend->MainPaused(1));
  backend->OnListenerPause(true);
  EXPECT_TRUE(backend->MainPaused(2));
  backend->OnListenerPause(false);
  EXPECT_FALSE(backend->MainPaused(2));
  EXPECT_TRUE(backend->MainPaused(1)) << "paused by its source, it waits for UnPause";
  backend->OnUnPause(1, "A");
  EXPECT_FALSE(backend->MainPaused(1));
  // Without an id the count covers both sources.
  EXPECT_EQ(backend->SoundingVoices(), 2);
}

TEST_F(SdlAudio, VolumesCombineSourceVoiceAndMaster) {
  ASSERT_TRUE(backend);
  backend->OnPlay(3, "Music", tone, 1.f, true);
  backend->OnVolume(3, "Music", 0.5f);
  // SDL_mixer's full volume is 128, so 0.5 gives 64; the listener's 0.5 then halves that to 32.
  EXPECT_EQ(backend->MainVolume(3), 64);
  backend->OnListenerVolume(0.5f);
  EXPECT_EQ(backend->MainVolume(3), 32);
  backend->OnListenerVolume(1.f);
  EXPECT_EQ(backend->MainVolume(3), 64);
  // Source 99 never played, so it has no main volume to report.
  EXPECT_EQ(backend->MainVolume(99), -1);
}

TEST_F(SdlAudio, AMissingFileIsLoggedOnceAndStaysSilent) {
  ASSERT_TRUE(backend);
  const AudioClipRef missing = MakeClip("nope", 1.f);
  backend->OnPlay(4, "S", missing, 1.f, false);
  backend->OnOneShot(4, "S", missing, 1.f, 1.f);
  const std::string line =
      "Audio: no sound file for clip 'nope' (" + (dir / "nope.wav").string() + "); it stays silent";
  EXPECT_TRUE(tw.log().Contains(line));
  // Both the main clip and the one-shot asked for the missing file, yet one warning is logged.
  EXPECT_EQ(tw.log().Count(LogLevel::Warning), 1u);
  EXPECT_EQ(backend->SoundingVoices(4), 0);

  // Clip names are file names, never paths.
  WriteTone(dir.parent_path() / "outside.wav", 0.5f);
  // The file exists at that relative path, so silence here shows that the name was refused, not
  // that nothing was found.
  backend->OnPlay(5, "S", MakeClip("../outside", 1.f), 1.f, false);
  EXPECT_EQ(backend->SoundingVoices(5), 0);
  fs::remove(dir.parent_path() / "outside.wav");
}

TEST_F(SdlAudio, PointClipsFadeWithDistance) {
  EXPECT_FLOAT_EQ(SdlAudioBackend::PointGain(0), 1.f);
  EXPECT_FLOAT_EQ(SdlAudioBackend::PointGain(SdlAudioBackend::kFullVolumeDistance), 1.f);
  // Gain falls as the inverse of distance: four times the full-volume distance gives 1/4.
  EXPECT_FLOAT_EQ(SdlAudioBackend::PointGain(SdlAudioBackend::kFullVolumeDistance * 4), 0.25f);
  EXPECT_FLOAT_EQ(SdlAudioBackend::PointGain(SdlAudioBackend::kSilentDistance), 0.f);
  EXPECT_FLOAT_EQ(SdlAudioBackend::PointGain(NAN), 0.f);
}

TEST_F(SdlAudio, SourcesInTheWorldReachTheDevice) {
  ASSERT_TRUE(backend);
  tw->GetOrAddSystem<AudioSystem>().SetBackend(backend);
  GameObject* go = tw->CreateGameObject("MusicSource");
  auto* source = go->AddComponent<AudioSource>();
  source->SetClip(tone);
  source->SetLoop(true);
  source->Play();
  // Checked before any Step: Play reaches the backend at once, under the source's own id.
  EXPECT_EQ(backend->SoundingVoices(source->id()), 1);
  tw.Step();
  go->SetActive(false);
  EXPECT_EQ(backend->SoundingVoices(source->id()), 0) << "switching a source off stops it";
}

}  // namespace
}  // namespace engine::desktop
