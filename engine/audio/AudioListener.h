#pragma once
// The one ear of the current world: a global pause (every source and point clip holds its
// place) and a master volume. State lives in the world's AudioSystem.
namespace engine {

class AudioListener {
 public:
  static void SetPause(bool paused);
  static bool paused();
  static void SetVolume(float volume);  // clamped to [0,1]
  static float volume();
};

}  // namespace engine
