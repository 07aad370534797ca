/*
 * Builds UI objects by copying a Rect's anchors, position and size into a UIRect, then adding the
 * component that draws or reacts. Panels, texts and buttons share MakeElement for the first step,
 * while a canvas is created without a parent and takes no Rect. A button is an image with a child
 * text made by MakeText.
 */
#include "content/UiKit.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace content::ui {

using namespace engine;

// Both anchors coincide, so the given size is the whole size; in Fill the anchors span the parent
// and the zero size adds nothing to that span.
Rect At(float ax, float ay, float x, float y, float w, float h) { return {{ax, ay}, {ax, ay}, {x, y}, {w, h}}; }
Rect Fill() { return {{0, 0}, {1, 1}, {0, 0}, {0, 0}}; }

namespace {
GameObject* MakeElement(World& w, Transform* parent, const std::string& name, const Rect& r) {
  GameObject* go = w.CreateGameObject(name, parent);
  go->SetLayer(5);
  auto* rect = go->AddComponent<UIRect>();
  rect->anchorMin = r.anchorMin;
  rect->anchorMax = r.anchorMax;
  rect->anchoredPosition = r.position;
  rect->sizeDelta = r.size;
  return go;
}
}  // namespace

GameObject* MakeCanvas(World& w, const std::string& name, int sortingOrder) {
  GameObject* go = w.CreateGameObject(name);
  go->SetLayer(5);
  go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  return go;
}

GameObject* MakePanel(World& w, Transform* parent, const std::string& name, const Rect& r, Color color,
                      bool active) {
  GameObject* go = MakeElement(w, parent, name, r);
  go->AddComponent<Image>()->color = color;
  go->SetActive(active);
  return go;
}

Text* MakeText(World& w, Transform* parent, const std::string& name, const Rect& r, const std::string& text,
               int fontSize) {
  GameObject* go = MakeElement(w, parent, name, r);
  auto* t = go->AddComponent<Text>();
  t->SetText(text);
  t->fontSize = fontSize;
  return t;
}

Button* MakeButton(World& w, Transform* parent, const std::string& name, const Rect& r, const std::string& label,
                   Behaviour* target, const std::string& method, bool active) {
  GameObject* go = MakeElement(w, parent, name, r);
  auto* image = go->AddComponent<Image>();
  image->color = Color(0.95f, 0.75f, 0.2f, 1.f);
  auto* button = go->AddComponent<Button>();
  button->targetGraphic = image;
  // Without a target the button is still built, only with no method bound; the caller can bind one
  // through the returned pointer.
  if (target) button->BindMethod(target, method);
  // The label covers the whole button, and its object is named after it: a button "Buy" gets a
  // child "BuyLabel".
  Text* t = MakeText(w, &go->transform(), name + "Label", Fill(), label, 36);
  t->color = Color::Black();
  go->SetActive(active);
  return button;
}

}  // namespace content::ui
