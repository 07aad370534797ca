// The sounds the front end plays are files the desktop game can load: a clip without its file
// stays silent at the window, which no headless check of the audio events would notice.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "engine/audio/detail/AudioSystem.h"
#include "engine/audio/detail/SilentAudioBackend.h"
#include "engine/platform/Device.h"
#include "engine/platform/Resources.h"
#include "engine/testing/TestWorld.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/gameplay/Constants.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

uint32_t U32(const std::vector<char>& b, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

// Bytes of sound in a RIFF/WAVE file of 16-bit PCM; 0 when the file is missing or not one.
uint32_t PcmBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  const std::vector<char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return 0;
  bool pcm16 = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = U32(b, at + 4);
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && at + 24 <= b.size())
      pcm16 = b[at + 8] == 1 && b[at + 9] == 0 && b[at + 22] == 16;
    if (std::memcmp(b.data() + at, "data", 4) == 0) return pcm16 && at + 8 + size <= b.size() ? size : 0;
    at += 8 + size + (size & 1);
  }
  return 0;
}

}  // namespace

TEST(SoundFiles, EveryClipOfTheFirstMenuStartHasItsFile) {
  TestWorld t;
  MainMenuHandler::gameplayback = false;
  Device::ResetForTests();
  content::RegisterScenes(t.world());
  Constants::SetPref("FirstPlay", 0);  // the story is shown and types its first page
  ASSERT_TRUE(t->LoadSceneImmediate("MainMenu"));
  t.RunSeconds(1.f);

  std::set<std::string> played;
  bool typingLoops = false;
  for (const AudioEvent& e : t->GetOrAddSystem<AudioSystem>().Silent()->Events()) {
    if (e.clip.empty()) continue;
    played.insert(e.clip);
    typingLoops |= e.kind == AudioEventKind::Play && e.clip == "typing" && e.loop;
  }
  EXPECT_TRUE(typingLoops) << "the story types to its looping typing sound";
  for (const std::string& name : played) {
    const std::string file = Resources::Root() + "/sounds/" + name + ".wav";
    EXPECT_GT(PcmBytes(file), 0u) << file;
  }
  Device::ResetForTests();
}
