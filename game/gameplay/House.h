#pragma once
// A house of the town: a door, slot points where brainrots stand, an occupied table and a
// trigger zone on its own object. Other houses are filled with random brainrots and lock
// themselves again a while after the player left.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/physics/Bounds.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class Transform;
}  // namespace engine

class House : public engine::Behaviour {
 public:
  engine::Handle<engine::Animator> doorAnimator;
  engine::Handle<engine::GameObject> brainrotContainer;
  float autoCloseDelay = 3.f;
  std::vector<engine::TemplateRef> BrainrotLists;
  std::vector<engine::Handle<engine::Transform>> brainletSpawnPoints;
  std::vector<bool> occupied;
  bool playerHouse = false;
  bool isUnlocked = false;
  bool playerInside = false;
  engine::RoutineHandle closeRoutine;
  int maxSpawnLimit = 5;

  // The lowest free slot, reserved in the same step; -1 when full or without slots.
  int GetFreePointIndex();
  void FreePoint(int index);
  // Reads the table and reserves nothing.
  bool HasFreeSlot() const;
  int SlotCount() const { return static_cast<int>(brainletSpawnPoints.size()); }
  // The occupied table is built (at the house's first run) for its slot points.
  bool HasSlotTable() const { return occupied.size() == brainletSpawnPoints.size(); }
  bool IsSlot(int index) const { return index >= 0 && index < static_cast<int>(occupied.size()); }
  // Slot point `index`, or null when there is none.
  engine::Transform* SlotPoint(int index) const;
  void TryUnlockHouse();

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void Start() override;

 private:
  void Fill();
  engine::Routine CloseAfterDelay();
  void Door(const char* trigger);
  // The player's body stands where the door's block would switch on.
  bool PlayerInDoorway() const;
  engine::Handle<engine::Collider> player_;  // the body the zone last heard of
};

// A door leaf on its hinge (this object). The hinge turns toward the pose of the door
// animator's state, "Open" or "Closed", so the "Open" and "Close" triggers move the leaf. A
// solid collider across the doorway is switched with the state: on from the moment the door
// is told to close, off while it is open, so the swinging leaf never sweeps the player.
class HouseDoor : public engine::Behaviour {
 public:
  engine::Handle<engine::Animator> animator;
  engine::Handle<engine::Collider> doorway;
  float closedYaw = 0.f;     // the hinge's local yaw, degrees
  float openYaw = 90.f;
  float swingSpeed = 180.f;  // degrees per second of game time

  bool IsOpen() const;
  // The doorway's block, switched on or not, would meet a body of these bounds.
  bool Covers(const engine::Bounds& body) const;

 protected:
  void Start() override;  // takes the state's pose at once
  void LateUpdate() override;

 private:
  float yaw_ = 0.f;
  void UpdateCollider();
};
