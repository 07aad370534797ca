/*
 * Turns a list of UI items into coloured or textured triangles in pixel coordinates, with the
 * origin at the lower left and y growing upward. Draw sets the blend state and projection, opens
 * the shared quad batch, sends each item to the method for its kind and flushes at the end. Rects
 * and discs are plain geometry, while texts come as textures from the text cache and are placed by
 * TextOrigin.
 */
#include "engine/render/detail/gl/GlUiRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine::gl {
namespace {

constexpr float kPi = 3.14159265f;

GlQuadBatch::Vertex V(Vector2 p, Color c) { return {p.x, p.y, 0, 0, 0, c.r, c.g, c.b, c.a}; }

// The point where a ray from the centre at this clock angle (0 at 12 o'clock, clockwise)
// leaves the rect.
Vector2 BorderPoint(Vector2 center, Vector2 half, float angle) {
  const Vector2 dir{std::sin(angle), std::cos(angle)};
  // The distance along the ray to the vertical edges; a ray almost parallel to them gets a huge
  // value so that the other axis wins the minimum below. With half size (50, 20) at 90 degrees, tx
  // is 50 and the point lies 50 right of the centre.
  const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
  const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
  return center + dir * std::min(tx, ty);
}

}  // namespace

TextAlign GlUiRenderer::HorizontalOf(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
      return TextAlign::Left;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return TextAlign::Right;
    default:
      return TextAlign::Center;
  }
}

Vector2 GlUiRenderer::TextOrigin(Vector2 min, Vector2 max, Vector2 size, TextAnchor a) {
  float x = 0, y = 0;
  switch (HorizontalOf(a)) {
    case TextAlign::Left:
      x = min.x;
      break;
    case TextAlign::Right:
      x = max.x - size.x;
      break;
    case TextAlign::Center:
      x = (min.x + max.x - size.x) * 0.5f;
      break;
  }
  // y grows upward, so an upper anchor lines the block up with max.y. A block taller than the rect
  // then spills out at the bottom, and a middle one on both sides.
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
      y = max.y - size.y;
      break;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      y = min.y;
      break;
    default:
      y = (min.y + max.y - size.y) * 0.5f;
  }
  // Rounding keeps texels on whole pixels: a 31 wide text centred in 0 to 100 starts at 34.5,
  // which becomes 35.
  return {std::round(x), std::round(y)};
}

std::vector<Vector2> GlUiRenderer::RadialFan(Vector2 min, Vector2 max, float amount) {
  std::vector<Vector2> fan;
  amount = std::clamp(amount, 0.f, 1.f);
  if (amount <= 0.f) return fan;
  const Vector2 center = (min + max) * 0.5f;
  const Vector2 half = (max - min) * 0.5f;
  const float end = amount * 2 * kPi;
  std::vector<float> angles;
  constexpr int kSteps = 48;
  for (int i = 0; i <= kSteps; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / kSteps;
    // The end angle is left out here and added once below. For a square at amount 0.3 the end is
    // 108 degrees: 15 steps (0 to 105), the corner at 45 and the end itself make 17 angles.
    if (a < end) angles.push_back(a);
  }
  const float corner = std::atan2(half.x, half.y);  // clock angle of the upper-right corner
  // Without the corners as points of their own, the straight line between two neighbouring steps
  // would cut them off.
  for (float c : {corner, kPi - corner, kPi + corner, 2 * kPi - corner})
    if (c < end) angles.push_back(c);
  angles.push_back(end);
  // The corners were appended after the steps; the fan needs its border points in clockwise order,
  // since neighbours form a triangle.
  std::sort(angles.begin(), angles.end());
  fan.push_back(center);
  for (float a : angles) fan.push_back(BorderPoint(center, half, a));
  return fan;
}

void GlUiRenderer::Draw(const UiDrawList& items, int width, int height) {
  if (width <= 0 || height <= 0) return;
  const GlApi& g = Gl();
  g.Disable(GL_DEPTH_TEST);
  // Disc triangles wind counter-clockwise and the radial fan clockwise, so culling would drop one
  // of them.
  g.Disable(GL_CULL_FACE);
  g.Enable(GL_BLEND);
  g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  Mat4 ortho;
  // Maps pixels 0 to width onto -1 to 1: at width 800, x = 200 gives 200 * 2 / 800 - 1 = -0.5.
  ortho.at(0, 0) = 2.f / static_cast<float>(width);
  ortho.at(1, 1) = 2.f / static_cast<float>(height);
  ortho.at(0, 3) = -1.f;
  ortho.at(1, 3) = -1.f;
  batch_.Begin(ortho);
  for (const UiDrawItem& item : items) {
    switch (item.kind) {
      case UiDrawItem::Kind::Rect:
        DrawRect(item);
        break;
      case UiDrawItem::Kind::Disc:
        DrawDisc(item);
        break;
      case UiDrawItem::Kind::Text:
        DrawText(item);
        break;
    }
  }
  batch_.Flush();
}

void GlUiRenderer::DrawRect(const UiDrawItem& item) {
  if (item.color.a <= 0.f) return;
  batch_.SetTexture(0);
  Vector2 lo = item.min, hi = item.max;
  const float amount = std::clamp(item.fillAmount, 0.f, 1.f);
  switch (item.fill) {
    case Image::FillMethod::Horizontal:
      // Fills from the left edge: 100 to 300 at amount 0.25 ends at 150. The vertical case grows
      // from the bottom in the same way.
      hi.x = lo.x + (hi.x - lo.x) * amount;
      break;
    case Image::FillMethod::Vertical:
      hi.y = lo.y + (hi.y - lo.y) * amount;
      break;
    case Image::FillMethod::Radial360: {
      const std::vector<Vector2> fan = RadialFan(lo, hi, amount);
      // Each triangle joins the centre to two neighbouring border points; the empty fan of amount
      // 0 draws nothing.
      for (size_t i = 2; i < fan.size(); ++i)
        batch_.Triangle(V(fan[0], item.color), V(fan[i - 1], item.color), V(fan[i], item.color));
      return;
    }
    case Image::FillMethod::None:
      break;
  }
  if (hi.x <= lo.x || hi.y <= lo.y) return;
  batch_.Quad({lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}, item.color);
}

void GlUiRenderer::DrawDisc(const UiDrawItem& item) {
  if (item.color.a <= 0.f) return;
  batch_.SetTexture(0);
  const Vector2 c = (item.min + item.max) * 0.5f;
  const float r = std::min(item.max.x - item.min.x, item.max.y - item.min.y) * 0.5f;
  // Zero means a full disc, which is also the result when the ring is at least as wide as the
  // radius. Radius 20 with ring width 5 leaves a hole of radius 15.
  const float inner = item.ringWidth > 0 ? std::max(0.f, r - item.ringWidth) : 0.f;
  constexpr int kSegments = 40;
  for (int i = 0; i < kSegments; ++i) {
    const float a0 = 2 * kPi * static_cast<float>(i) / kSegments;
    const float a1 = 2 * kPi * static_cast<float>(i + 1) / kSegments;
    const Vector2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
    if (inner <= 0) {
      batch_.Triangle(V(c, item.color), V(c + d0 * r, item.color), V(c + d1 * r, item.color));
    } else {
      // A ring segment is a four-sided strip between both radii, split into two triangles.
      batch_.Triangle(V(c + d0 * inner, item.color), V(c + d0 * r, item.color), V(c + d1 * r, item.color));
      batch_.Triangle(V(c + d0 * inner, item.color), V(c + d1 * r, item.color),
                      V(c + d1 * inner, item.color));
    }
  }
}

void GlUiRenderer::DrawText(const UiDrawItem& item) {
  if (item.color.a <= 0.f) return;
  GlTextCache::Request r;
  r.key = item.textKey;
  r.version = item.textVersion;
  r.text = &item.text;
  r.pixelSize = item.pixelSize;
  r.wrapWidth = std::max(0, static_cast<int>(item.max.x - item.min.x));
  r.align = HorizontalOf(item.alignment);
  r.font = item.font;
  const GlTextCache::Texture* t = texts_.Get(r);
  if (!t) return;
  // The quad takes the texture's own size, not the rect's, so text is never stretched and may
  // reach beyond its rect.
  const Vector2 size{static_cast<float>(t->width), static_cast<float>(t->height)};
  const Vector2 o = TextOrigin(item.min, item.max, size, item.alignment);
  batch_.SetTexture(t->id);
  // Texture rows run top to bottom: v = 0 at the top edge.
  batch_.Quad({o.x, o.y, 0}, {o.x + size.x, o.y, 0}, {o.x + size.x, o.y + size.y, 0}, {o.x, o.y + size.y, 0},
              item.color, {0, 1}, {1, 0});
}

}  // namespace engine::gl
