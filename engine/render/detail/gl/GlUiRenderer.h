#pragma once
// Draws a UiDrawList over the frame: rectangles (with horizontal, vertical and radial fill),
// discs and rings, and texts from the text cache.
#include <vector>

#include "engine/render/detail/gl/GlQuadBatch.h"
#include "engine/render/detail/gl/GlTextCache.h"
#include "engine/render/detail/gl/UiDrawList.h"

namespace engine::gl {

class GlUiRenderer {
 public:
  GlUiRenderer(GlQuadBatch& batch, GlTextCache& texts) : batch_(batch), texts_(texts) {}
  void Draw(const UiDrawList& items, int width, int height);

  // The fan of a radial fill over a rect: the centre first, then points on the rect's border
  // from 12 o'clock clockwise through amount x 360 degrees (corners included).
  static std::vector<Vector2> RadialFan(Vector2 min, Vector2 max, float amount);
  // Where a text block of this size sits in its rect for the alignment (whole pixels).
  static Vector2 TextOrigin(Vector2 min, Vector2 max, Vector2 size, TextAnchor alignment);
  static TextAlign HorizontalOf(TextAnchor alignment);

 private:
  void DrawRect(const UiDrawItem& item);
  void DrawDisc(const UiDrawItem& item);
  void DrawText(const UiDrawItem& item);
  GlQuadBatch& batch_;
  GlTextCache& texts_;
};

}  // namespace engine::gl
