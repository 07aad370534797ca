/*
 * Flattens the canvas hierarchies of a world into a draw list and a parallel list of hit
 * rectangles, both in window pixels. Build sorts the root canvases, collects button tints, and
 * lets Visit walk each tree, narrowing the area from parent to child. HitTest and ButtonAt read
 * the rectangles backwards, so what was drawn last is hit first. Their answers reflect the latest
 * Build, not later changes to the layout.
 */
#include "engine/desktop/detail/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/render/detail/gl/TextRasterizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace engine::desktop {
namespace {

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Starts at the parent, so a canvas does not count as its own ancestor. A nested canvas is reached
// through its root's walk; listing it as a root too would draw it twice.
bool HasCanvasAncestor(const GameObject& go) {
  for (const Transform* t = go.transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return true;
  return false;
}

}  // namespace

struct UiLayout::Context {
  float scale = 1;
  std::unordered_map<const Image*, Color> tints;
};

float UiLayout::ScaleFor(Vector2 referenceResolution, int windowWidth, int windowHeight) {
  // The negated comparisons also catch NaN. The result must not be zero, because Build divides by
  // it.
  if (!(referenceResolution.x > 1.f) || !(referenceResolution.y > 1.f) || windowWidth <= 0 ||
      windowHeight <= 0)
    return 1.f;
  // With a 1920x1080 reference, a 1280x1024 window gives min(0.667, 0.948) = 0.667, and Build then
  // makes the canvas 1920x1536 units.
  return std::min(static_cast<float>(windowWidth) / referenceResolution.x,
                  static_cast<float>(windowHeight) / referenceResolution.y);
}

void UiLayout::Build(World& world, int width, int height, const Button* hovered, const Button* pressed) {
  // Emptied before the size check, so a window without area leaves nothing to draw or hit.
  drawList_.clear();
  hits_.clear();
  if (width <= 0 || height <= 0) return;

  std::vector<Canvas*> canvases;
  for (Canvas* c : world.FindObjectsOfType<Canvas>())
    if (c->enabled() && c->renderMode == Canvas::RenderMode::ScreenSpace &&
        !HasCanvasAncestor(c->gameObject()))
      canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

  Context ctx;
  // Collected before the walk because a button's graphic may sit on another object, visited
  // earlier or later. When buttons share a graphic, the last one listed sets its tint.
  for (Button* b : world.FindObjectsOfType<Button>()) {
    Image* graphic = b->targetGraphic.Get();
    if (!graphic) continue;
    ctx.tints[graphic] = b->CurrentTint(b == hovered, b == pressed);
  }
  for (Canvas* c : canvases) {
    ctx.scale = ScaleFor(c->referenceResolution, width, height);
    const Vector2 area{static_cast<float>(width) / ctx.scale, static_cast<float>(height) / ctx.scale};
    Visit(c->gameObject(), {0, 0}, area, 1.f, true, ctx);
  }
}

void UiLayout::Visit(GameObject& go, Vector2 areaMin, Vector2 areaMax, float textScale, bool isCanvasRoot,
                     Context& ctx) {
  // Returning here leaves out the whole subtree, not just this object.
  if (!go.activeInHierarchy() || go.IsPendingDestroy()) return;
  // A root canvas fills the window; its own UIRect and local scale are not applied.
  if (!isCanvasRoot) {
    const UIRect* rect = go.GetComponent<UIRect>();
    if (rect) {
      const UIRect::Area a = rect->ResolveIn({areaMin, areaMax});
      areaMin = a.min;
      areaMax = a.max;
    }
    const Vector3 s = go.transform().localScale();
    if (s.x != 1.f || s.y != 1.f) {
      const Vector2 pivot = rect ? rect->pivot : Vector2{0.5f, 0.5f};
      const Vector2 p{areaMin.x + (areaMax.x - areaMin.x) * pivot.x,
                      areaMin.y + (areaMax.y - areaMin.y) * pivot.y};
      // Moves both corners towards or away from the pivot: a span of 100 to 300 with pivot 0.5 and
      // scale 0.5 becomes 150 to 250. A negative scale swaps the corners, hence the min and max
      // below.
      const Vector2 a{p.x + (areaMin.x - p.x) * s.x, p.y + (areaMin.y - p.y) * s.y};
      const Vector2 b{p.x + (areaMax.x - p.x) * s.x, p.y + (areaMax.y - p.y) * s.y};
      areaMin = {std::min(a.x, b.x), std::min(a.y, b.y)};  // a mirrored element keeps a proper rect
      areaMax = {std::max(a.x, b.x), std::max(a.y, b.y)};
      // Only the vertical scale affects text size, and mirroring does not make it negative.
      textScale *= std::fabs(s.y);
    }
  }
  const Vector2 pxMin = areaMin * ctx.scale, pxMax = areaMax * ctx.scale;

  if (Image* image = go.GetComponent<Image>(); image && image->enabled()) {
    gl::UiDrawItem item;
    item.kind = gl::UiDrawItem::Kind::Rect;
    item.object = &go;
    item.min = pxMin;
    item.max = pxMax;
    auto tint = ctx.tints.find(image);
    item.color = tint == ctx.tints.end() ? image->color : Mul(image->color, tint->second);
    item.fill = image->fillMethod;
    item.fillAmount = image->fillAmount();
    drawList_.push_back(std::move(item));
    // An element scaled to nothing takes no hits.
    if (image->raycastTarget && pxMax.x > pxMin.x && pxMax.y > pxMin.y) hits_.push_back({pxMin, pxMax, &go});
  }
  if (Text* text = go.GetComponent<Text>();
      text && text->enabled() && !text->text().empty() && textScale > 0.f) {
    gl::UiDrawItem item;
    item.kind = gl::UiDrawItem::Kind::Text;
    item.object = &go;
    item.min = pxMin;
    item.max = pxMax;
    item.color = text->color;
    item.text = text->text();
    // Slot in the upper half and generation in the lower, so a reused slot with a new generation
    // gets a different key.
    item.textKey = (static_cast<uint64_t>(text->slot()) << 32) | text->generation();
    item.textVersion = text->version();
    // Size 30 at canvas scale 0.667 and text scale 1 gives 20 pixels. The clamp comes before the
    // conversion to int, which is undefined for floats out of range.
    const float px = std::round(static_cast<float>(std::max(0, text->fontSize)) * ctx.scale * textScale);
    item.pixelSize = static_cast<int>(std::clamp(px, static_cast<float>(gl::TextRasterizer::kMinPixelSize),
                                                 static_cast<float>(gl::TextRasterizer::kMaxPixelSize)));
    item.alignment = text->alignment;
    item.font = text->font;
    drawList_.push_back(std::move(item));
  }
  // Children may be added to or removed from the hierarchy only by game code, never while
  // this walks it, so iterating the live list is safe.
  for (Transform* child : go.transform().children())
    Visit(child->gameObject(), areaMin, areaMax, textScale, false, ctx);
}

// Edges count as inside. A target whose object is gone is passed over, and the one beneath it can
// take the hit.
GameObject* UiLayout::HitTest(Vector2 p) const {
  for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
    if (p.x >= it->min.x && p.x <= it->max.x && p.y >= it->min.y && p.y <= it->max.y)
      if (GameObject* go = it->object.Get()) return go;
  return nullptr;
}

// The search goes up the hierarchy only: a panel without a button above it yields null even when
// it covers a button.
Button* UiLayout::ButtonAt(Vector2 p) const {
  GameObject* go = HitTest(p);
  return go ? go->GetComponentInParent<Button>() : nullptr;
}

}  // namespace engine::desktop
