#pragma once
// Layout of one UI element relative to its parent rect, in reference-resolution units.
// Anchors are fractions of the parent rect; with equal anchors the element has the size
// sizeDelta and its pivot sits anchoredPosition away from the anchor point; with spread
// anchors sizeDelta is added to the anchored span.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class UIRect : public Component {
 public:
  struct Area {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) * 0.5f; }
  };

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  // This element's rect inside the given parent rect.
  Area ResolveIn(const Area& parent) const;
  // This element's rect in its canvas: the nearest ancestor rect, else the enclosing
  // canvas's full reference area (the default resolution when there is no canvas). An
  // object that holds the Canvas itself covers the whole reference area.
  Area CanvasArea() const;

 protected:
  bool CanDisable() const override { return false; }
};

}  // namespace engine
