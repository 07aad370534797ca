#pragma once
// Builders for the town's pieces: solid blocks, trigger zones, labels and the brainrot
// figures with their two looks, and the templates of every brainrot role.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/render/ShapeRenderer.h"

namespace engine {
class GameObject;
class Transform;
class WorldText;
class World;
}  // namespace engine

namespace content::town {

constexpr int kBrainrotKinds = 12;

enum class Nav { None, Walkable, Obstacle };

// A visible box; `solid` adds a collider; `nav` marks it for the navigation bake.
engine::GameObject* Block(engine::World& w, engine::Transform* parent, const std::string& name,
                          engine::Vector3 pos, engine::Vector3 size, engine::Color color, bool solid,
                          Nav nav);
// A visible primitive at a local position.
engine::ShapeRenderer* Shape(engine::World& w, engine::Transform* parent, const std::string& name,
                             engine::PrimitiveShape shape, engine::Vector3 pos, engine::Vector3 size,
                             engine::Color color);
// An invisible trigger box with a tag.
engine::GameObject* Zone(engine::World& w, engine::Transform* parent, const std::string& name,
                         engine::Vector3 pos, engine::Vector3 size, const std::string& tag);
engine::WorldText* Label(engine::World& w, engine::Transform* parent, const std::string& name, float height,
                         const std::string& text, engine::Color color = engine::Color::White());
// Adds the two looks (0 brainrot figure, 1 car) and the look selector to `root`.
void AddLooks(engine::World& w, engine::GameObject& root, int id);
engine::Color KindColor(int id);

// Templates, one per brainrot id.
engine::TemplateRef StandingTemplate(int id);  // standing copy in a slot of the player's house
engine::TemplateRef WalkingTemplate(int id);   // walking copy on its way to a slot
engine::TemplateRef FillerTemplate(int id);    // shown in another house
// The carried copy on the player (a scene object, off until he carries that brainrot).
engine::GameObject* CarriedCopy(engine::World& w, engine::Transform* parent, int id);

}  // namespace content::town
