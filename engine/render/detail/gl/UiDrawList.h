#pragma once
// What the 2D pass draws, in window pixels (origin bottom-left, y up), in order: UI images
// and texts resolved from the canvases, and the touch controls. Built by the desktop layer
// without GL, so layout and hit tests can be checked headless.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class GameObject;
}

namespace engine::gl {

struct UiDrawItem {
  enum class Kind { Rect, Text, Disc };
  Kind kind = Kind::Rect;
  Vector2 min, max;
  Color color = Color::White();
  Handle<GameObject> object;  // the UI object it comes from (none for the touch controls)
  // Rect
  Image::FillMethod fill = Image::FillMethod::None;
  float fillAmount = 1.f;
  // Text (wrapped at the rect's width, placed by the alignment)
  std::string text;
  uint64_t textKey = 0;
  uint64_t textVersion = 0;
  int pixelSize = 16;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  std::string font;
  // Disc: inscribed in the rect; a ring of this width when > 0
  float ringWidth = 0;
};

using UiDrawList = std::vector<UiDrawItem>;

}  // namespace engine::gl
