#pragma once
// A sound the game can play: a name (the asset the desktop backend loads) and a length.
// Clips are shared, immutable data; sources and voices keep them alive while they play.
#include <memory>
#include <string>

namespace engine {

struct AudioClip {
  std::string name;
  float length = 1.f;  // seconds
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

// A negative or non-finite length becomes 0 (the clip ends at once), with a warning.
AudioClipRef MakeClip(std::string name, float lengthSeconds);

}  // namespace engine
