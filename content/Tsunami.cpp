#include "content/Tsunami.h"

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ShapeRenderer.h"
#include "game/opponents/Tsunami.h"
#include "game/opponents/TsunamiConfig.h"
#include "game/opponents/TsunamiDamage.h"
#include "game/opponents/TsunamiPool.h"
#include "game/opponents/TsunamiSpawner.h"

namespace content {

using namespace engine;

namespace {

const Color kShirt{0.9f, 0.35f, 0.3f};
const Color kSkin{0.95f, 0.8f, 0.65f};
const Color kTrousers{0.25f, 0.3f, 0.55f};
const Color kWater{0.2f, 0.5f, 1.f, 0.55f};
const Color kFoam{0.92f, 0.97f, 1.f, 0.75f};

ShapeRenderer* Shape(GameObject& go, PrimitiveShape shape, Vector3 size, Color color) {
  auto* r = go.AddComponent<ShapeRenderer>();
  r->shape = shape;
  r->size = size;
  r->color = color;
  return r;
}

// A part of the dummy under its body; its collider joins the body's shape (it has no body of its own).
GameObject* Part(World& w, Transform* body, const std::string& name, Vector3 at) {
  GameObject* go = w.CreateGameObject(name, body);
  go->transform().SetLocalPosition(at);
  return go;
}

void Capsule(World& w, Transform* body, const std::string& name, Vector3 at, float radius, float height,
             Color color) {
  GameObject* go = Part(w, body, name, at);
  go->AddComponent<CapsuleCollider>(radius, height);
  Shape(*go, PrimitiveShape::Capsule, {radius * 2, height, radius * 2}, color);
}

// The wave: a wide translucent wall of water with a foam crest; the damage zone sits at the
// middle of the water, since the throw starts from the zone's own position. The kinematic
// body makes the zone a mover, so its contacts are found against every collider.
TemplateRef WaveTemplate(const std::string& name, const TemplateRef& dummy) {
  return MakeTemplate(name, [name, dummy](World& w) {
    const Vector3 size{8, 4, 2};
    GameObject* root = w.CreateGameObject(name);
    auto* body = root->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    root->AddComponent<Tsunami>();

    GameObject* water = w.CreateGameObject("Water", &root->transform());
    Shape(*water, PrimitiveShape::Box, size, kWater)->castShadows = false;
    water->transform().SetLocalPosition({0, size.y / 2, 0});
    GameObject* foam = w.CreateGameObject("Foam", &root->transform());
    Shape(*foam, PrimitiveShape::Box, {size.x + 0.2f, 0.4f, size.z + 0.2f}, kFoam)->castShadows = false;
    foam->transform().SetLocalPosition({0, size.y, 0});

    GameObject* zone = w.CreateGameObject("DamageZone", &root->transform());
    zone->transform().SetLocalPosition({0, 1, 0});
    zone->AddComponent<BoxCollider>(size, Vector3{0, size.y / 2 - 1, 0})->SetIsTrigger(true);
    zone->AddComponent<TsunamiDamage>()->dummyTemplate = dummy;
    return root;
  });
}

Transform* Point(World& w, Transform* parent, const std::string& name, Vector3 at) {
  GameObject* go = w.CreateGameObject(name, parent);
  go->transform().SetPosition(at);
  return &go->transform();
}

}  // namespace

TemplateRef RagdollDummyTemplate() {
  return MakeTemplate("RagdollDummy", [](World& w) {
    GameObject* root = w.CreateGameObject("RagdollDummy");
    // The body's origin is its centre of mass: at the hips, so a throw tumbles it about them.
    GameObject* hips = w.CreateGameObject("Body", &root->transform());
    hips->transform().SetLocalPosition({0, 1.0f, 0});
    hips->AddComponent<Rigidbody>()->SetMass(60.f);
    Transform* body = &hips->transform();

    GameObject* torso = Part(w, body, "Torso", {0, 0.35f, 0});
    torso->AddComponent<BoxCollider>(Vector3{0.55f, 0.7f, 0.3f});
    Shape(*torso, PrimitiveShape::Box, {0.55f, 0.7f, 0.3f}, kShirt);
    GameObject* head = Part(w, body, "Head", {0, 0.95f, 0});
    head->AddComponent<SphereCollider>(0.22f);
    Shape(*head, PrimitiveShape::Sphere, {0.44f, 0.44f, 0.44f}, kSkin);
    Capsule(w, body, "ArmL", {-0.4f, 0.35f, 0}, 0.09f, 0.7f, kSkin);
    Capsule(w, body, "ArmR", {0.4f, 0.35f, 0}, 0.09f, 0.7f, kSkin);
    Capsule(w, body, "LegL", {-0.14f, -0.48f, 0}, 0.11f, 0.95f, kTrousers);
    Capsule(w, body, "LegR", {0.14f, -0.48f, 0}, 0.11f, 0.95f, kTrousers);
    return root;
  });
}

void BuildTsunamiLanes(World& w) {
  const TemplateRef dummy = RagdollDummyTemplate();

  // Timings leave time to see a wave coming and step aside between passes.
  auto big = std::make_shared<TsunamiConfig>();
  big->tsunamiName = "Big wave";
  big->tsunamiTemplate = WaveTemplate("TsunamiWave_Big", dummy);
  big->moveDuration = 14.f;
  big->spawnDelay = 20.f;
  big->poolSize = 2;
  auto swift = std::make_shared<TsunamiConfig>();
  swift->tsunamiName = "Swift wave";
  swift->tsunamiTemplate = WaveTemplate("TsunamiWave_Swift", dummy);
  swift->moveDuration = 11.f;
  swift->spawnDelay = 24.f;
  swift->poolSize = 2;

  GameObject* root = w.CreateGameObject("Tsunamis");
  Transform* t = &root->transform();
  auto* bigPool = w.CreateGameObject("TsunamiPool_Big", t)->AddComponent<TsunamiPool>(big);
  auto* swiftPool = w.CreateGameObject("TsunamiPool_Swift", t)->AddComponent<TsunamiPool>(swift);

  // Both lanes cross the road between the houses (x = -40, 0, 40), from one edge of the
  // town to the other, in opposite directions.
  auto* spawner = w.CreateGameObject("TsunamiSpawner", t)->AddComponent<TsunamiSpawner>();
  spawner->tsunamiEntries.push_back({bigPool, big, Point(w, t, "TsunamiLaneEast_Spawn", {20, 0, 65}),
                                     Point(w, t, "TsunamiLaneEast_Destination", {20, 0, -65})});
  spawner->tsunamiEntries.push_back({swiftPool, swift, Point(w, t, "TsunamiLaneWest_Spawn", {-20, 0, -65}),
                                     Point(w, t, "TsunamiLaneWest_Destination", {-20, 0, 65})});
}

}  // namespace content
