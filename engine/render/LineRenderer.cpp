/*
 * Keeps the point list within bounds: writes outside it are logged and dropped, reads outside it
 * silently give zero.
 */
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

// Growing or shrinking keeps the points that remain, so a line can be extended without setting its
// earlier points again.
void LineRenderer::SetPositionCount(int count) { positions_.resize(count < 0 ? 0 : static_cast<size_t>(count)); }

void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer: point " + std::to_string(index) + " is outside its " +
               std::to_string(positionCount()) + " points");
    return;
  }
  positions_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return positions_[static_cast<size_t>(index)];
}

}  // namespace engine
