/*
 * Versions label text and works out the factor that keeps a line's share of the screen within its
 * limits.
 */
#include "engine/ui/WorldText.h"

#include <algorithm>
#include <cmath>

namespace engine {

void WorldText::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  ++version_;
}

float WorldText::ScreenScale(float worldLineHeight, float depth, float tanHalfFovY) const {
  // Negated comparisons also catch NaN, which then gives the neutral scale.
  if (!(worldLineHeight > 0.f) || !(depth > 0.f) || !(tanHalfFovY > 0.f)) return 1.f;
  auto share = [&](float d) { return worldLineHeight / (2.f * d * tanHalfFovY); };
  float k = 1.f;
  if (minScreenHeight > 0.f) {
    // Example with the default limits, a 0.25 m line and tangent 0.5: at depth 72 the share is
    // taken at 36 m, 0.25 / 36 = 0.0069, so k is 3.6 and the line covers 0.0125 of the screen.
    const float d = std::min(depth, std::max(minSizeDistance, 1e-3f));
    k = std::max(1.f, minScreenHeight / share(d));
  }
  // The cap is applied last, so it wins where the two limits conflict.
  if (maxScreenHeight > 0.f && share(depth) * k > maxScreenHeight) k = maxScreenHeight / share(depth);
  return std::isfinite(k) ? k : 1.f;
}

}  // namespace engine
