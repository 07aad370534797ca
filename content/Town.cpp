#include "content/Town.h"

#include <memory>
#include <string>
#include <vector>

#include "content/TownKit.h"
#include "content/Tsunami.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/WorldText.h"
#include "game/gameplay/BrainletForPurchase.h"
#include "game/gameplay/BrainrotObjectMover.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/House.h"
#include "game/gameplay/HouseTrigger.h"
#include "game/gameplay/PathDraw.h"

namespace content {

using namespace engine;
using town::Block;
using town::Nav;
using town::Zone;

namespace {

const Color kGrass{0.42f, 0.7f, 0.35f};
const Color kRoad{0.35f, 0.35f, 0.38f};
const Color kWall{0.93f, 0.87f, 0.75f};
const Color kPlayerWall{0.55f, 0.75f, 0.95f};
const Color kFloor{0.8f, 0.7f, 0.55f};

// The door's states; a trigger for the state it is already in is used up, not kept.
AnimatorControllerRef DoorController() {
  static const AnimatorControllerRef controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Door";
    c->AddParameter("Open", AnimatorParameterType::Trigger);
    c->AddParameter("Close", AnimatorParameterType::Trigger);
    auto& base = c->AddLayer("Base Layer", 1.f);
    base.AddState("Closed");
    base.AddState("Open");
    base.AddTransition("Closed", "Open").If("Open");
    base.AddTransition("Open", "Closed").If("Close");
    base.AddTransition("Open", "Open").If("Open");
    base.AddTransition("Closed", "Closed").If("Close");
    return c;
  }();
  return controller;
}

// A house plot facing +z (the road): back and side walls, a front wall with a doorway, a
// door leaf, slot points in rows, the house's own zone over the inside.
House* BuildHouse(World& w, const std::string& name, Vector3 at, int slots, bool playersHouse) {
  GameObject* root = w.CreateGameObject(name);
  root->transform().SetPosition(at);
  Transform* t = &root->transform();
  const float width = 18.f, depth = 12.f, height = 3.f, wall = 0.5f;
  const Color wallColor = playersHouse ? kPlayerWall : kWall;
  Block(w, t, "Floor", {0, 0.02f, 0}, {width, 0.04f, depth}, kFloor, false, Nav::None);
  Block(w, t, "BackWall", {0, height / 2, -depth / 2}, {width, height, wall}, wallColor, true, Nav::Obstacle);
  Block(w, t, "LeftWall", {-width / 2, height / 2, 0}, {wall, height, depth}, wallColor, true, Nav::Obstacle);
  Block(w, t, "RightWall", {width / 2, height / 2, 0}, {wall, height, depth}, wallColor, true, Nav::Obstacle);
  const float gap = 4.f, side = (width - gap) / 2;
  Block(w, t, "FrontWallL", {-(gap + side) / 2, height / 2, depth / 2}, {side, height, wall}, wallColor, true,
        Nav::Obstacle);
  Block(w, t, "FrontWallR", {(gap + side) / 2, height / 2, depth / 2}, {side, height, wall}, wallColor, true,
        Nav::Obstacle);
  // The door: a leaf on a hinge at the doorway's left post, swinging into the house, and a
  // solid block across the doorway that is there while the door is closed. Neither is a
  // navigation obstacle: walkers and guards pass the doorway whatever the door's state.
  GameObject* door = w.CreateGameObject("Door", t);
  door->transform().SetLocalPosition({-gap / 2, 0, depth / 2});
  Block(w, &door->transform(), "Leaf", {gap / 2, height / 2, 0}, {gap, height, 0.2f},
        Color(0.55f, 0.35f, 0.2f), false, Nav::None);
  GameObject* doorway = w.CreateGameObject("Doorway", t);
  doorway->transform().SetLocalPosition({0, height / 2, depth / 2});
  auto* doorAnimator = door->AddComponent<Animator>();
  doorAnimator->SetController(DoorController());
  if (playersHouse) doorAnimator->Play("Open");  // the player's own door starts open
  auto* leaf = door->AddComponent<HouseDoor>();
  leaf->animator = doorAnimator;
  leaf->doorway = doorway->AddComponent<BoxCollider>(Vector3{gap, height, wall});
  leaf->openYaw = 90.f;  // into the house

  // The house's own zone: the player inside an opened house keeps it open. It reaches over
  // the doorway, so the door only closes once he is clear of the leaf.
  const float zoneFront = depth / 2 + wall / 2 + 0.5f, zoneBack = -depth / 2 + 0.5f;
  root->AddComponent<BoxCollider>(Vector3{width - 1, height, zoneFront - zoneBack},
                                  Vector3{0, height / 2, (zoneFront + zoneBack) / 2})
      ->SetIsTrigger(true);
  auto* house = root->AddComponent<House>();
  house->playerHouse = playersHouse;
  house->isUnlocked = playersHouse;  // the player's own door starts open
  house->doorAnimator = doorAnimator;
  const int perRow = (slots + 1) / 2;
  for (int i = 0; i < slots; ++i) {
    GameObject* p = w.CreateGameObject("Slot" + std::to_string(i), t);
    const float x =
        -width / 2 + 2.f + static_cast<float>(i % perRow) * ((width - 4.f) / static_cast<float>(perRow - 1));
    p->transform().SetLocalPosition({x, 0, i < perRow ? -depth / 2 + 2.5f : -0.5f});
    p->transform().SetLocalEulerAngles({0, 0, 0});
    house->brainletSpawnPoints.push_back(&p->transform());
  }
  GameObject* container = w.CreateGameObject("BrainrotContainer", t);
  container->SetActive(false);
  house->brainrotContainer = container;
  return house;
}

}  // namespace

void BuildTown(World& w, GameManagerSteal& hub) {
  GameObject* sun = w.CreateGameObject("Sun");
  sun->transform().SetEulerAngles({50, -30, 0});
  sun->AddComponent<Light>()->intensity = 1.1f;

  // Ground and road: the whole square is walkable.
  Block(w, nullptr, "Ground", {0, -0.5f, 0}, {140, 1, 140}, kGrass, true, Nav::Walkable);
  Block(w, nullptr, "Road", {0, 0.01f, 0}, {130, 0.02f, 8}, kRoad, false, Nav::None);
  // Invisible walls just outside the ground's edge, far taller than a jump, keep everything
  // that moves by physics (the player, a thrown ragdoll) on it. Agents stay on the mesh anyway.
  const float half = 70.f, thick = 1.f, tall = 20.f;
  const struct {
    const char* name;
    Vector3 at, size;
  } walls[] = {{"BoundaryNorth", {0, tall / 2 - 1, half + thick / 2}, {2 * (half + thick), tall, thick}},
               {"BoundarySouth", {0, tall / 2 - 1, -half - thick / 2}, {2 * (half + thick), tall, thick}},
               {"BoundaryEast", {half + thick / 2, tall / 2 - 1, 0}, {thick, tall, 2 * (half + thick)}},
               {"BoundaryWest", {-half - thick / 2, tall / 2 - 1, 0}, {thick, tall, 2 * (half + thick)}}};
  for (const auto& wall : walls) {
    GameObject* go = w.CreateGameObject(wall.name);
    go->transform().SetPosition(wall.at);
    go->AddComponent<BoxCollider>(wall.size);
  }

  // The player's own house and its zones.
  House* home = BuildHouse(w, "PlayerHouse", {0, 0, -30}, 10, true);
  hub.playerHouse = home;
  // The door zone straddles the doorway: a player sent home into his locked house reaches it
  // from inside too.
  Zone(w, &home->transform(), "CloseHouseZone", {0, 1, 6.9f}, {5, 2, 4.2f}, "CloseHouse");
  Zone(w, &home->transform(), "DropBrainrotZone", {0, 1, 0}, {16, 2, 10}, "DropBrainrot");
  GameObject* spawn = w.CreateGameObject("PlayerSpawnPos");
  spawn->transform().SetPosition({0, 0, -26});
  hub.playerSpawnPos = &spawn->transform();

  // The other houses, filled with random brainrots and locked.
  const Vector3 others[] = {{-40, 0, -30}, {40, 0, -30}, {-40, 0, 30}, {0, 0, 30}, {40, 0, 30}};
  hub.Houses.clear();
  hub.Houses.push_back(home);
  int houseIndex = 1;
  for (const Vector3& at : others) {
    House* house = BuildHouse(w, "House" + std::to_string(houseIndex), at, 8, false);
    // Houses on the far side of the road face it too.
    if (at.z > 0) house->transform().SetEulerAngles({0, 180, 0});
    for (int k = 0; k < 6; ++k)
      house->BrainrotLists.push_back(town::FillerTemplate((houseIndex * 3 + k) % 12));
    GameObject* zone = Zone(w, &house->transform(), "HouseTrigger", {0, 1, 8.f}, {6, 2, 3}, "Untagged");
    zone->AddComponent<HouseTrigger>()->houseId = houseIndex;
    hub.Houses.push_back(house);
    ++houseIndex;
  }

  // Templates of every brainrot id.
  for (int id = 0; id < town::kBrainrotKinds; ++id) {
    hub.playerBrainlets.push_back(town::StandingTemplate(id));
    hub.playerPurchasedBrainlet.push_back(town::WalkingTemplate(id));
  }

  BuildTsunamiLanes(w);

  // The guide line; the player carries it once he is built.
  GameObject* guide = w.CreateGameObject("GuideLine");
  guide->AddComponent<NavMeshAgent>()->SetUpdatePosition(false);
  guide->AddComponent<LineRenderer>()->color = Color(1.f, 0.85f, 0.1f);
  hub.pathDraw = guide->AddComponent<PathDraw>();

  // The sale parade along the road.
  GameObject* paradeRoot = w.CreateGameObject("SaleParade");
  GameObject* start = w.CreateGameObject("ParadeStart");
  start->transform().SetPosition({-60, 0, 0});
  GameObject* end = w.CreateGameObject("ParadeEnd");
  end->transform().SetPosition({60, 0, 0});
  auto* parade = paradeRoot->AddComponent<BrainrotObjectMover>();
  parade->startPoint = &start->transform();
  parade->endPoint = &end->transform();
  parade->speed = 3.f;
  // 8 turns of 5.5 s make a 44 s cycle on a 40 s walk: each shop point is back at the start
  // well before its next turn, at any frame rate.
  parade->delayBetweenStarts = 5.5f;
  parade->pathDraw = hub.pathDraw;
  for (int id : {0, 1, 2, 3, 4, 5, 6, 7}) {
    GameObject* shop =
        Zone(w, nullptr, "ShopPoint_" + std::to_string(id), {-60, 0, 0}, {2.5f, 2.5f, 2.5f}, "BuyBrainrot");
    shop->transform().SetEulerAngles({0, 90, 0});
    town::AddLooks(w, *shop, id);
    auto* point = shop->AddComponent<BrainletForPurchase>();
    point->brainletId = id;
    point->pathDraw = hub.pathDraw;
    point->nameText = town::Label(w, &shop->transform(), "Name", 2.6f, "");
    point->priceText = town::Label(w, &shop->transform(), "Price", 2.3f, "", Color(0.6f, 1.f, 0.6f));
    point->earningText = town::Label(w, &shop->transform(), "Earning", 2.0f, "", Color::Yellow());
    parade->brainrotObjects.push_back(shop);
  }
}

}  // namespace content
