/*
 * Builds shared, read-only clips whose length is finite and not negative, which the playback code
 * relies on when it compares elapsed time with it.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

AudioClipRef MakeClip(std::string name, float lengthSeconds) {
  if (!std::isfinite(lengthSeconds) || lengthSeconds < 0.f) {
    Log::Warning("AudioClip '" + name + "': length " + std::to_string(lengthSeconds) +
                 " is not usable; 0 used");
    lengthSeconds = 0.f;
  }
  return std::make_shared<const AudioClip>(AudioClip{std::move(name), lengthSeconds});
}

}  // namespace engine
