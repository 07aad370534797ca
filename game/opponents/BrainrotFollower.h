#pragma once
// A hostile brainrot that roams near the player and hurts him on contact.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class NavMeshAgent;
class Transform;
}  // namespace engine

class BrainrotFollower : public engine::Behaviour {
 public:
  engine::Handle<engine::Transform> player;
  float followRadius = 5.f;
  float minDistance = 2.f;
  float moveDelay = 2.f;
  engine::Handle<engine::NavMeshAgent> agent;
  float timer = 0.f;

  // A mesh point near the player, at least minDistance from him; false when the mesh has
  // none within followRadius (the follower then keeps its current destination).
  bool GetRandomPointNearPlayer(engine::Vector3& out) const;

  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  void Start() override;

 private:
  bool Arrived() const;
};
