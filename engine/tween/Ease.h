#pragma once
// Easing curves and loop kinds of the tween stand-in (docs/tween.md).

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic
};

// Restart: every loop plays from the start values again. Incremental: every loop starts where
// the last one ended and adds the same change again.
enum class LoopType { Restart, Incremental };

// The eased progress of `t` (clamped to 0..1); every curve maps 0 to 0 and 1 to 1.
float EaseValue(Ease ease, float t);

}  // namespace engine
