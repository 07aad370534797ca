#pragma once
// The screen-space canvases of a world resolved to window pixels: what to draw, in order,
// and what the pointer can hit. Canvases are drawn by sortingOrder (lower first, ties in
// creation order), each in hierarchy order (parent before children, children in order).
//
// Scaling: each canvas keeps its whole reference area on screen. One reference unit is
// min(windowWidth / reference.x, windowHeight / reference.y) pixels, and the canvas spans the
// window in those units: at 16:9 and wider it matches the height (the canvas is wider than
// the reference), narrower than 16:9 it matches the width (the canvas is taller). A panel laid
// out inside the reference area thus stays inside the window at any aspect ratio, and an
// element anchored to an edge stays at that edge.
//
// Transforms: an object's local scale (x and y) scales its rect about its pivot, and with it
// everything under it, texts included, so scale tweens and pulses are seen and hit as drawn.
//
// Pointer hits: the topmost enabled Image with raycastTarget under the point takes it (a
// panel shields what is under it); the click goes to the Button on that image's object or
// its nearest ancestor with one. Texts never take hits.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/detail/gl/UiDrawList.h"

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

namespace engine::desktop {

class UiLayout {
 public:
  struct HitTarget {
    Vector2 min, max;  // window pixels, y up
    Handle<GameObject> object;
  };

  // Pixels per reference unit for a window of this size.
  static float ScaleFor(Vector2 referenceResolution, int windowWidth, int windowHeight);

  // Rebuilds everything; the two buttons (either may be null) get their hover and press tints.
  void Build(World& world, int width, int height, const Button* hovered = nullptr,
             const Button* pressed = nullptr);

  const gl::UiDrawList& drawList() const { return drawList_; }
  const std::vector<HitTarget>& hitTargets() const { return hits_; }
  // The object of the topmost hit target under the point, or null.
  GameObject* HitTest(Vector2 point) const;
  // The button that a press at this point would reach, or null (also over a plain panel).
  Button* ButtonAt(Vector2 point) const;

 private:
  struct Context;
  void Visit(GameObject& go, Vector2 areaMin, Vector2 areaMax, float textScale, bool isCanvasRoot,
             Context& ctx);

  gl::UiDrawList drawList_;
  std::vector<HitTarget> hits_;
};

}  // namespace engine::desktop
