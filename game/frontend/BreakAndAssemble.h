#pragma once
// An object of loose pieces: B blows them apart from the object's position, R puts every
// piece back under its parent at its remembered local pose.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

class BreakAndAssemble : public engine::Behaviour {
 public:
  struct Part {
    engine::Handle<engine::Rigidbody> rb;
    engine::Handle<engine::Transform> originalParent;
    engine::Vector3 originalLocalPos;
    engine::Quaternion originalLocalRot;
  };

  std::vector<Part> parts;
  float breakForce = 700.f;
  bool isBroken = false;

  void Break(engine::Vector3 hitPoint);
  void Assemble();

 protected:
  void Start() override;
  void Update() override;
};
