#pragma once
// A polyline drawn through world points (the guide line). Data only; the renderer draws it.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

class LineRenderer : public Behaviour {
 public:
  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int count);  // negative counts become 0; new points are at the origin
  void SetPositions(const std::vector<Vector3>& points) { positions_ = points; }
  void SetPosition(int index, Vector3 p);  // an index outside the points is ignored (logged)
  Vector3 GetPosition(int index) const;    // zero outside the points
  const std::vector<Vector3>& positions() const { return positions_; }

  float widthMultiplier = 1.f;
  Color color = Color::White();
  MaterialRef material;

 private:
  std::vector<Vector3> positions_;
};

}  // namespace engine
