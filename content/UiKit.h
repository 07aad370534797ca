#pragma once
// Small builders for the scenes' UI trees (reference resolution 1920x1080, origin at the
// bottom-left).
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Behaviour;
class Button;
class GameObject;
class Text;
class Transform;
class World;
}  // namespace engine

namespace content::ui {

struct Rect {
  engine::Vector2 anchorMin{0.5f, 0.5f};
  engine::Vector2 anchorMax{0.5f, 0.5f};
  engine::Vector2 position;
  engine::Vector2 size{100, 100};
};

// Anchored at one point of the parent with a fixed size.
Rect At(float ax, float ay, float x, float y, float w, float h);
// Spread over the whole parent.
Rect Fill();

engine::GameObject* MakeCanvas(engine::World& w, const std::string& name, int sortingOrder = 0);
engine::GameObject* MakePanel(engine::World& w, engine::Transform* parent, const std::string& name, const Rect& r,
                              engine::Color color, bool active = true);
engine::Text* MakeText(engine::World& w, engine::Transform* parent, const std::string& name, const Rect& r,
                       const std::string& text, int fontSize = 40);
// A button with a label whose click calls `method` on `target` by name, as scene data does.
engine::Button* MakeButton(engine::World& w, engine::Transform* parent, const std::string& name, const Rect& r,
                           const std::string& label, engine::Behaviour* target, const std::string& method,
                           bool active = true);

}  // namespace content::ui
