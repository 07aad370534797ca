/*
 * Turns anchors, pivot and offsets into a rectangle, recursing up the transform parents until a
 * canvas or the default resolution gives the outermost area.
 */
#include "engine/ui/UIRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

UIRect::Area FullArea(Vector2 resolution) { return {{0, 0}, resolution}; }

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

// Example with the default fields in a 1920x1080 parent at the origin: both anchors fall on (960,
// 540), the size is 100x100, and the result runs from (910, 490) to (1010, 590).
UIRect::Area UIRect::ResolveIn(const Area& parent) const {
  const Vector2 parentSize = parent.size();
  const Vector2 anchorLo = parent.min + Mul(parentSize, anchorMin);
  const Vector2 anchorHi = parent.min + Mul(parentSize, anchorMax);
  const Vector2 size = (anchorHi - anchorLo) + sizeDelta;
  const Vector2 pivotPoint = anchorLo + Mul(anchorHi - anchorLo, pivot) + anchoredPosition;
  const Vector2 min = pivotPoint - Mul(size, pivot);
  return {min, min + size};
}

UIRect::Area UIRect::CanvasArea() const {
  // Checked first, so the layout fields of a rect beside its own Canvas have no effect.
  if (const Canvas* own = GetComponent<Canvas>()) return FullArea(own->referenceResolution);
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    if (const UIRect* rect = t->gameObject().GetComponent<UIRect>()) return ResolveIn(rect->CanvasArea());
    if (const Canvas* canvas = t->gameObject().GetComponent<Canvas>())
      return ResolveIn(FullArea(canvas->referenceResolution));
  }
  return ResolveIn(FullArea(Canvas::kDefaultReferenceResolution));
}

}  // namespace engine
