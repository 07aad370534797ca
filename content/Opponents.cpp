/*
 * Populates the town with its opponents and the brainrots that can be stolen: patrolling guards,
 * street pick-ups, one guarded pick-up with a sleeping guardian, and a roaming follower.
 * BuildOpponents places them all, using Figure for the visible bodies, Guard for a complete
 * patroller and Stealable for a pick-up zone with labels. It needs the hub's houses in place,
 * because the guarded pair is positioned relative to one of them. The player's transform is handed
 * to the guardian and the follower, while guards look the player up themselves.
 */
#include "content/Opponents.h"

#include <string>

#include "content/TownKit.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ShapeRenderer.h"
#include "game/gameplay/BrainrotSteal.h"
#include "engine/ui/WorldText.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/House.h"
#include "game/opponents/AIController.h"
#include "game/opponents/AlarmManager.h"
#include "game/opponents/BrainrotFollower.h"
#include "game/opponents/EnemyHealth.h"
#include "game/opponents/SleepingBrainrotGuardian.h"

namespace content {

using namespace engine;

namespace {

// Makes only the visible shape, with its origin at the feet; callers add colliders, agents and
// behaviour. The body spans heights 0 to 1.8, and the head, centred at 1.95, starts at about 1.68,
// so the two overlap without a gap.
GameObject* Figure(World& w, const std::string& name, Vector3 at, Color body, Color head) {
  GameObject* go = w.CreateGameObject(name);
  go->transform().SetPosition(at);
  GameObject* b = w.CreateGameObject("Body", &go->transform());
  b->transform().SetLocalPosition({0, 0.9f, 0});
  auto* rb = b->AddComponent<ShapeRenderer>();
  rb->shape = PrimitiveShape::Capsule;
  rb->size = {0.8f, 1.8f, 0.8f};
  rb->color = body;
  GameObject* h = w.CreateGameObject("Head", &go->transform());
  h->transform().SetLocalPosition({0, 1.95f, 0});
  auto* rh = h->AddComponent<ShapeRenderer>();
  rh->shape = PrimitiveShape::Sphere;
  rh->size = {0.55f, 0.55f, 0.55f};
  rh->color = head;
  return go;
}

void Guard(World& w, int index, Vector3 at, std::vector<Vector3> waypoints) {
  GameObject* go = Figure(w, "Guard" + std::to_string(index), at, Color(0.15f, 0.2f, 0.5f), Color(0.9f, 0.75f, 0.6f));
  go->SetTag("Enemy");
  // Centre 0.95 is half the height of 1.9, so the capsule's base rests at the figure's feet.
  // Change both together.
  go->AddComponent<CapsuleCollider>(0.4f, 1.9f, Vector3{0, 0.95f, 0});
  auto* body = go->AddComponent<Rigidbody>();
  // Kinematic, so forces and contacts do not push the guard off the path its agent follows.
  body->SetIsKinematic(true);
  body->SetFreezeRotation(true);
  auto* agent = go->AddComponent<NavMeshAgent>();
  agent->SetStoppingDistance(0.2f);
  auto* anim = go->AddComponent<Animator>();
  anim->AddParameter("Speed", AnimatorParameterType::Float);
  anim->AddParameter("IsChasing", AnimatorParameterType::Bool);
  anim->AddParameter("Attack", AnimatorParameterType::Trigger);
  anim->AddParameter("Hit", AnimatorParameterType::Trigger);
  auto* ai = go->AddComponent<AIController>();  // finds the player by tag at its first run
  for (size_t i = 0; i < waypoints.size(); ++i) {
    // Waypoints have no parent, so they stay put in the world; as children of the guard they would
    // move along with it. Names come out like Guard1_Waypoint0.
    GameObject* wp = w.CreateGameObject(go->name() + "_Waypoint" + std::to_string(i));
    wp->transform().SetPosition(waypoints[i]);
    ai->waypoints.push_back(&wp->transform());
  }
  go->AddComponent<EnemyHealth>()->anim = anim;
}

// Builds one pick-up: a trigger zone, its looks and three labels stacked at heights 2.6, 2.3 and
// 2.0. With a null parent, localPos is a world position. The same id selects the looks and is
// stored in brainletId, so the two agree.
BrainrotSteal* Stealable(World& w, Transform* parent, const std::string& name, Vector3 localPos, int id,
                         BrainrotSteal::BrainrotLocation location) {
  GameObject* go = town::Zone(w, parent, name, localPos, {2.f, 2.5f, 2.f}, "StealBrainrot");
  town::AddLooks(w, *go, id);
  auto* s = go->AddComponent<BrainrotSteal>();
  s->brainletId = id;
  s->location = location;
  s->nameText = town::Label(w, &go->transform(), "Name", 2.6f, "");
  s->priceText = town::Label(w, &go->transform(), "Price", 2.3f, "", Color(0.6f, 1.f, 0.6f));
  s->earningText = town::Label(w, &go->transform(), "Earning", 2.0f, "", Color::Yellow());
  return s;
}

}  // namespace

void BuildOpponents(World& w, GameManagerSteal& hub, Transform* player) {
  w.CreateGameObject("AlarmManager")->AddComponent<AlarmManager>();

  Guard(w, 1, {-20, 0, 10}, {{-30, 0, 10}, {-10, 0, 12}, {-20, 0, 18}, {-5, 0, 8}});
  Guard(w, 2, {25, 0, -12}, {{15, 0, -12}, {30, 0, -14}, {25, 0, -18}, {35, 0, -8}});
  Guard(w, 3, {-50, 0, -8}, {{-55, 0, -10}, {-45, 0, -14}, {-60, 0, -16}});

  // Street brainrots: taken with the take button, back by themselves after a while.
  const Vector3 street[] = {{-8, 0, -14}, {8, 0, 14}, {-58, 0, 12}, {55, 0, -12}};
  int k = 0;
  for (const Vector3& at : street) {
    // Ids start at 4, so the four spots get 4, 5, 6 and 7.
    BrainrotSteal* s = Stealable(w, nullptr, "StreetBrainrot" + std::to_string(k), at, 4 + k,
                                 BrainrotSteal::BrainrotLocation::Environment);
    s->respawnTime = 30.f;
    ++k;
  }

  // A guarded brainrot with its sleeping guardian, in front of the house across the road.
  if (hub.Houses.size() > 4 && hub.Houses[4]) {
    Transform* house = &hub.Houses[4]->transform();
    // Offsets are in the house's own frame, so the pair keeps its place in front if the house is
    // moved or turned. Item and guardian stand on opposite sides, at x of 3 and -3. With fewer
    // than five houses, or an empty fifth slot, neither is built.
    BrainrotSteal* guarded = Stealable(w, nullptr, "GuardedBrainrot", house->TransformPoint({3, 0, -9}), 10,
                                       BrainrotSteal::BrainrotLocation::EnemyHouse);
    GameObject* g = Figure(w, "SleepingGuardian", house->TransformPoint({-3, 0, -9}), Color(0.45f, 0.1f, 0.1f),
                           Color(0.6f, 0.2f, 0.2f));
    auto* agent = g->AddComponent<NavMeshAgent>();
    agent->SetStoppingDistance(0.05f);  // it sleeps once within 0.1 of home
    // The agent starts disabled to match the sleeping state; the guardian component receives it
    // below.
    agent->SetEnabled(false);
    auto* anim = g->AddComponent<Animator>();
    anim->AddParameter("Speed", AnimatorParameterType::Float);
    anim->AddParameter("sleep", AnimatorParameterType::Bool);
    GameObject* zzz = w.CreateGameObject("SleepingParticles", &g->transform());
    zzz->transform().SetLocalPosition({0, 2.6f, 0});
    auto* zr = zzz->AddComponent<ShapeRenderer>();
    zr->shape = PrimitiveShape::Sphere;
    zr->size = {0.3f, 0.3f, 0.3f};
    zr->color = Color(0.8f, 0.9f, 1.f);
    auto* guardian = g->AddComponent<SleepingBrainrotGuardian>();
    guardian->agent = agent;
    guardian->anim = anim;
    guardian->SleepingParticles = zzz;
    guardian->player = player;
    guarded->isGuarded = true;
    guarded->guardian = guardian;
  }

  // A hostile follower that roams near the player.
  GameObject* f = Figure(w, "HostileBrainrot", {10, 0, -8}, Color(0.6f, 0.1f, 0.6f), Color(0.9f, 0.3f, 0.9f));
  f->AddComponent<CapsuleCollider>(0.4f, 1.8f, Vector3{0, 0.9f, 0});
  // A free body, so its contacts with the player's controller count as collisions; the agent
  // places it each step and nothing turns it over.
  auto* fb = f->AddComponent<Rigidbody>();
  // The agent sets the height, so gravity would only build up downward speed that works against
  // it.
  fb->SetUseGravity(false);
  fb->SetFreezeRotation(true);
  auto* fa = f->AddComponent<NavMeshAgent>();
  fa->SetSpeed(2.5f);
  fa->SetStoppingDistance(0.3f);
  f->AddComponent<BrainrotFollower>()->player = player;
}

}  // namespace content
