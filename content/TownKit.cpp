/*
 * Builds the town's objects from a few primitives: coloured shapes, boxes that can also block
 * movement or enter the navigation bake, tagged trigger boxes and floating labels. AddLooks joins
 * the shapes into two alternative bodies, and each template function adds the components of one
 * role to it, so an id looks the same in every role. The templates capture the id by value in a
 * builder that is given the World to build in, whereas CarriedCopy creates its object at once.
 */
#include "content/TownKit.h"

#include <array>

#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/WorldText.h"
#include "game/gameplay/BrainrotSelectorActivator.h"
#include "game/gameplay/BrainrotSteal.h"
#include "game/gameplay/PlayerBrainrot.h"
#include "game/gameplay/PurchasedBrainrot.h"

namespace content::town {

using namespace engine;

Color KindColor(int id) {
  static const std::array<Color, kBrainrotKinds> palette = {
      Color(0.95f, 0.55f, 0.6f), Color(0.55f, 0.8f, 0.35f), Color(0.95f, 0.8f, 0.3f),
      Color(0.4f, 0.75f, 0.55f), Color(0.6f, 0.4f, 0.25f),  Color(0.6f, 0.85f, 0.95f),
      Color(0.85f, 0.45f, 0.2f), Color(0.35f, 0.65f, 0.3f), Color(0.9f, 0.35f, 0.45f),
      Color(1.f, 0.9f, 0.2f),    Color(0.75f, 0.5f, 0.95f), Color(0.3f, 0.35f, 0.9f)};
  // The double remainder keeps the index within 0 to 11 even for a negative id, because % keeps
  // the sign of its left operand: -1 gives -1, then 11, then 11, while 14 gives 2, then 14, then
  // 2.
  return palette[static_cast<size_t>((id % kBrainrotKinds + kBrainrotKinds) % kBrainrotKinds)];
}

ShapeRenderer* Shape(World& w, Transform* parent, const std::string& name, PrimitiveShape shape, Vector3 pos,
                     Vector3 size, Color color) {
  GameObject* go = w.CreateGameObject(name, parent);
  go->transform().SetLocalPosition(pos);
  auto* r = go->AddComponent<ShapeRenderer>();
  r->shape = shape;
  r->size = size;
  r->color = color;
  return r;
}

GameObject* Block(World& w, Transform* parent, const std::string& name, Vector3 pos, Vector3 size,
                  Color color, bool solid, Nav nav) {
  GameObject* go = w.CreateGameObject(name, parent);
  go->transform().SetLocalPosition(pos);
  auto* r = go->AddComponent<ShapeRenderer>();
  r->size = size;
  r->color = color;
  // Collider and navigation source take the same size as the drawn box, so what is seen, hit and
  // baked agrees. The two choices are independent: a box can be walkable for agents without having
  // a collider.
  if (solid) go->AddComponent<BoxCollider>(size);
  if (nav != Nav::None)
    go->AddComponent<NavMeshSource>(
        nav == Nav::Walkable ? NavMeshSourceKind::Walkable : NavMeshSourceKind::Obstacle, Vector3{}, size);
  return go;
}

GameObject* Zone(World& w, Transform* parent, const std::string& name, Vector3 pos, Vector3 size,
                 const std::string& tag) {
  GameObject* go = w.CreateGameObject(name, parent);
  go->transform().SetLocalPosition(pos);
  go->SetTag(tag);
  go->AddComponent<BoxCollider>(size)->SetIsTrigger(true);
  return go;
}

WorldText* Label(World& w, Transform* parent, const std::string& name, float height, const std::string& text,
                 Color color) {
  GameObject* go = w.CreateGameObject(name, parent);
  go->transform().SetLocalPosition({0, height, 0});
  auto* t = go->AddComponent<WorldText>();
  t->SetText(text);
  t->color = color;
  t->characterSize = 0.3f;
  return t;
}

void AddLooks(World& w, GameObject& root, int id) {
  const Color c = KindColor(id);
  const Color dark{c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 1.f};
  // Look 0: a figure with a round body, a big head, eyes and little legs.
  GameObject* figure = w.CreateGameObject("BrainrotForm", &root.transform());
  // Heights are chosen so that the root's origin lies at the feet: a leg 0.3 high centred at 0.15
  // spans 0 to 0.3, the body spans 0.25 to 1.25, and the head ends at 1.925, just under the lowest
  // label at 2.0.
  Shape(w, &figure->transform(), "Body", PrimitiveShape::Capsule, {0, 0.75f, 0}, {0.8f, 1.f, 0.8f}, c);
  Shape(w, &figure->transform(), "Head", PrimitiveShape::Sphere, {0, 1.55f, 0}, {0.75f, 0.75f, 0.75f}, c);
  Shape(w, &figure->transform(), "EyeL", PrimitiveShape::Sphere, {-0.15f, 1.65f, 0.32f},
        {0.15f, 0.15f, 0.15f}, Color::White());
  Shape(w, &figure->transform(), "EyeR", PrimitiveShape::Sphere, {0.15f, 1.65f, 0.32f}, {0.15f, 0.15f, 0.15f},
        Color::White());
  Shape(w, &figure->transform(), "LegL", PrimitiveShape::Cylinder, {-0.2f, 0.15f, 0}, {0.18f, 0.3f, 0.18f},
        dark);
  Shape(w, &figure->transform(), "LegR", PrimitiveShape::Cylinder, {0.2f, 0.15f, 0}, {0.18f, 0.3f, 0.18f},
        dark);
  // Look 1: a car with a cabin and four wheels.
  GameObject* car = w.CreateGameObject("CarForm", &root.transform());
  Shape(w, &car->transform(), "Chassis", PrimitiveShape::Box, {0, 0.45f, 0}, {1.2f, 0.45f, 2.2f}, c);
  Shape(w, &car->transform(), "Cabin", PrimitiveShape::Box, {0, 0.85f, -0.15f}, {1.f, 0.4f, 1.1f},
        Color(0.7f, 0.85f, 0.95f));
  for (int i = 0; i < 4; ++i) {
    // The low bit of i picks the side and i < 2 picks the +z pair: 0 is (-0.6, 0.7), 1 is (0.6,
    // 0.7), 2 is (-0.6, -0.7) and 3 is (0.6, -0.7).
    const float x = i % 2 ? 0.6f : -0.6f, z = i < 2 ? 0.7f : -0.7f;
    GameObject* wheel = &Shape(w, &car->transform(), "Wheel" + std::to_string(i), PrimitiveShape::Cylinder,
                               {x, 0.3f, z}, {0.55f, 0.2f, 0.55f}, Color(0.1f, 0.1f, 0.1f))
                             ->gameObject();
    // The quarter turn about Z lays the cylinder's upright axis along X, so the wheel faces
    // sideways and rolls along the car's length.
    wheel->transform().SetLocalEulerAngles({0, 0, 90});
  }
  auto* selector = root.AddComponent<BrainrotSelectorActivator>();
  // Order matters: the position in this list is the look number, 0 for the figure and 1 for the
  // car.
  selector->brainRotObject = {figure, car};
}

TemplateRef StandingTemplate(int id) {
  return MakeTemplate("PlayerBrainrot_" + std::to_string(id), [id](World& w) {
    GameObject* root = w.CreateGameObject("PlayerBrainrot_" + std::to_string(id));
    root->SetTag("SellBrainrot");
    // The box is centred at half its height, so it rises from the root's origin to y = 2 instead
    // of sinking halfway below it.
    root->AddComponent<BoxCollider>(Vector3{1.6f, 2.f, 1.6f}, Vector3{0, 1, 0})->SetIsTrigger(true);
    AddLooks(w, *root, id);
    auto* b = root->AddComponent<PlayerBrainrot>();
    b->brainletId = id;
    b->nameText = Label(w, &root->transform(), "Name", 2.6f, "");
    b->priceText = Label(w, &root->transform(), "Price", 2.3f, "", Color(0.6f, 1.f, 0.6f));
    b->earningText = Label(w, &root->transform(), "Earning", 2.0f, "", Color::Yellow());
    // Unlike the other three labels, which start empty, this one shows a zero amount from the
    // start.
    b->earnedText = Label(w, &root->transform(), "Earned", 3.0f, "0$", Color(1.f, 0.85f, 0.3f));
    return root;
  });
}

TemplateRef WalkingTemplate(int id) {
  return MakeTemplate("PurchasedBrainrot_" + std::to_string(id), [id](World& w) {
    // Unlike the standing and filler roles, this root gets neither a tag nor a trigger box; it
    // gets a navigation agent instead.
    GameObject* root = w.CreateGameObject("PurchasedBrainrot_" + std::to_string(id));
    AddLooks(w, *root, id);
    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->SetSpeed(4.f);
    agent->SetAcceleration(12.f);
    agent->SetAngularSpeed(360.f);
    agent->SetStoppingDistance(0.1f);
    auto* b = root->AddComponent<PurchasedBrainrot>();
    b->brainrotId = id;
    b->nameText = Label(w, &root->transform(), "Name", 2.6f, "");
    b->priceText = Label(w, &root->transform(), "Price", 2.3f, "", Color(0.6f, 1.f, 0.6f));
    b->earningText = Label(w, &root->transform(), "Earning", 2.0f, "", Color::Yellow());
    return root;
  });
}

TemplateRef FillerTemplate(int id) {
  return MakeTemplate("HouseBrainrot_" + std::to_string(id), [id](World& w) {
    GameObject* root = w.CreateGameObject("HouseBrainrot_" + std::to_string(id));
    root->SetTag("StealBrainrot");
    root->AddComponent<BoxCollider>(Vector3{2.f, 2.5f, 2.f}, Vector3{0, 1.25f, 0})->SetIsTrigger(true);
    AddLooks(w, *root, id);
    auto* s = root->AddComponent<BrainrotSteal>();
    s->brainletId = id;
    s->location = BrainrotSteal::BrainrotLocation::EnemyHouse;
    s->nameText = Label(w, &root->transform(), "Name", 2.6f, "");
    s->priceText = Label(w, &root->transform(), "Price", 2.3f, "", Color(0.6f, 1.f, 0.6f));
    s->earningText = Label(w, &root->transform(), "Earning", 2.0f, "", Color::Yellow());
    return root;
  });
}

GameObject* CarriedCopy(World& w, Transform* parent, int id) {
  GameObject* root = w.CreateGameObject("Carried_" + std::to_string(id), parent);
  // With the 0.6 scale below, the figure spans from 1.9 to about 3.06 above the parent's origin
  // (1.9 + 1.925 * 0.6).
  root->transform().SetLocalPosition({0, 1.9f, 0.3f});
  root->transform().SetLocalScale({0.6f, 0.6f, 0.6f});
  AddLooks(w, *root, id);
  // Switched off last, once both looks and the selector exist; whoever holds the returned pointer
  // must turn the copy on to show it.
  root->SetActive(false);
  return root;
}

}  // namespace content::town
