/*
 * Keeps a house's slot table, random stock and lock state, and moves its door. Slots are reserved
 * by GetFreePointIndex and given back by FreePoint, in a table that Start sizes. TryUnlockHouse
 * opens the house; the zone's exit then starts a delayed close, which a new enter cancels.
 * HouseDoor follows the animator's state frame by frame, turning the hinge and switching the
 * doorway collider.
 */
#include "game/gameplay/House.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"

using engine::Log;

void House::Start() {
  // Until this has run the table is empty, so no index counts as a slot and no free one is found.
  occupied.assign(brainletSpawnPoints.size(), false);
  if (!playerHouse) Fill();
}

void House::Fill() {
  const int m = std::min({maxSpawnLimit, SlotCount(), static_cast<int>(BrainrotLists.size())});
  if (m <= 0) return;
  // Fewer than three places or templates: fill what there is.
  const int count = m < 3 ? m : engine::Random::Range(3, m + 1);
  std::vector<engine::Handle<engine::Transform>> points = brainletSpawnPoints;
  // Shuffles a copy, because slot indices refer to the order of brainletSpawnPoints itself.
  for (size_t i = 0; i < points.size(); ++i) {
    const auto j = static_cast<size_t>(engine::Random::Range(static_cast<int>(i), static_cast<int>(points.size())));
    std::swap(points[i], points[j]);
  }
  std::vector<engine::TemplateRef> templates = BrainrotLists;
  for (int i = 0; i < count; ++i) {
    engine::Transform* point = points[static_cast<size_t>(i)].Get();
    // An empty point still uses up its turn, so fewer than count may appear.
    if (!point || templates.empty()) continue;
    const auto j = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(templates.size())));
    world().Instantiate(templates[j], point->position(), point->rotation(), point);
    // Each list entry is used at most once per fill.
    templates.erase(templates.begin() + static_cast<std::ptrdiff_t>(j));
  }
}

int House::GetFreePointIndex() {
  for (size_t i = 0; i < occupied.size(); ++i)
    if (!occupied[i]) {
      occupied[i] = true;
      return static_cast<int>(i);
    }
  return -1;
}

void House::FreePoint(int index) {
  if (IsSlot(index)) occupied[static_cast<size_t>(index)] = false;
}

bool House::HasFreeSlot() const { return std::find(occupied.begin(), occupied.end(), false) != occupied.end(); }

engine::Transform* House::SlotPoint(int index) const {
  if (index < 0 || index >= SlotCount()) return nullptr;
  return brainletSpawnPoints[static_cast<size_t>(index)].Get();
}

void House::Door(const char* trigger) {
  if (engine::Animator* door = doorAnimator.Get()) door->SetTrigger(trigger);
}

void House::TryUnlockHouse() {
  if (isUnlocked) return;
  isUnlocked = true;
  Door("Open");
  if (engine::GameObject* container = brainrotContainer.Get()) container->SetActive(true);
}

void House::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  // Remembered even while the house is locked, since the doorway test needs the body later.
  player_ = &other;
  if (!isUnlocked) return;
  playerInside = true;
  if (closeRoutine.valid()) {
    StopRoutine(closeRoutine);
    // Cleared so that the next exit can start a new countdown.
    closeRoutine = {};
  }
}

void House::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  player_ = &other;
  // The player's own house never starts the countdown, so it does not lock itself.
  if (!isUnlocked || playerHouse) return;
  playerInside = false;
  if (!closeRoutine.valid()) closeRoutine = StartRoutine(CloseAfterDelay());
}

engine::Routine House::CloseAfterDelay() {
  co_await engine::WaitForSeconds{autoCloseDelay};
  // A long frame can carry the player from outside the zone into the doorway before the zone
  // hears of him; the door's block would then switch on around him. Wait until he has
  // stepped in (the zone's enter ends this routine) or back out.
  while (!playerInside && PlayerInDoorway()) co_await engine::NextFrame{};
  if (!playerInside) {
    Door("Close");
    Log::Info("\U0001f6aa Door closed automatically.");
  }
  // A handle left valid would make every later exit believe a countdown is still running.
  closeRoutine = {};
  isUnlocked = false;
}

bool House::PlayerInDoorway() const {
  const engine::Collider* body = player_.Get();
  // A disabled or hidden body cannot be caught by the door, so it does not hold up the closing.
  if (!body || !body->enabled() || !body->gameObject().activeInHierarchy()) return false;
  const HouseDoor* door = nullptr;
  if (const engine::Animator* a = doorAnimator.Get()) door = a->gameObject().GetComponent<HouseDoor>();
  if (!door) door = GetComponentInChildren<HouseDoor>();
  return door && door->Covers(body->bounds());
}

bool HouseDoor::Covers(const engine::Bounds& body) const {
  const engine::Collider* c = doorway.Get();
  if (!c) return false;
  const auto* box = dynamic_cast<const engine::BoxCollider*>(c);
  if (!box) return c->enabled() && c->bounds().Intersects(body);
  // The box's world bounds from its corners: a switched-off collider reports none.
  const engine::Transform& t = c->transform();
  const engine::Vector3 half = box->size() * 0.5f;
  engine::Vector3 lo = t.TransformPoint(box->center() - half), hi = lo;
  // The bits of i pick the sign on each axis: i = 5 is +x, -y, +z. Corner 0 has already seeded lo
  // and hi.
  for (int i = 1; i < 8; ++i) {
    const engine::Vector3 corner =
        t.TransformPoint(box->center() + engine::Vector3{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                                                         i & 4 ? half.z : -half.z});
    lo = {std::min(lo.x, corner.x), std::min(lo.y, corner.y), std::min(lo.z, corner.z)};
    hi = {std::max(hi.x, corner.x), std::max(hi.y, corner.y), std::max(hi.z, corner.z)};
  }
  // Built from centre and half size: lo.x = 1 and hi.x = 5 give centre 3 and half size 2.
  return engine::Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f}.Intersects(body);
}

bool HouseDoor::IsOpen() const {
  const engine::Animator* a = animator.Get();
  // A door without an animator counts as closed.
  return a && a->IsInState(0, "Open");
}

void HouseDoor::Start() {
  yaw_ = IsOpen() ? openYaw : closedYaw;
  transform().SetLocalEulerAngles({0, yaw_, 0});
  UpdateCollider();
}

void HouseDoor::LateUpdate() {
  const float target = IsOpen() ? openYaw : closedYaw;
  if (yaw_ != target) {
    // MoveTowards stops exactly on the target, so the inequality test above ends the swing. At the
    // default 180 degrees per second, 90 degrees take half a second.
    yaw_ = engine::Mathf::MoveTowards(yaw_, target, swingSpeed * engine::Time::deltaTime());
    transform().SetLocalEulerAngles({0, yaw_, 0});
  }
  UpdateCollider();
}

void HouseDoor::UpdateCollider() {
  if (engine::Collider* c = doorway.Get()) {
    const bool shut = !IsOpen();
    if (c->enabled() != shut) c->SetEnabled(shut);
  }
}
