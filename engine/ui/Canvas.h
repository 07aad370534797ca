#pragma once
// Root of a UI tree. Layout below it is in reference-resolution units, origin at the
// bottom-left, y up; the desktop backend scales that to the window. Higher sortingOrder
// draws on top. A canvas that is switched off (or on an inactive object) is not drawn.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpace, WorldSpace };

  static constexpr Vector2 kDefaultReferenceResolution{1920, 1080};

  Vector2 referenceResolution = kDefaultReferenceResolution;
  int sortingOrder = 0;
  RenderMode renderMode = RenderMode::ScreenSpace;
};

}  // namespace engine
