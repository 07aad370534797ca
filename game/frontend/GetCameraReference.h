#pragma once
// Points its object's look-at constraint at the gameplay camera once, at its first run.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class LookAtConstraint;
}

class GetCameraReference : public engine::Behaviour {
 public:
  engine::Handle<engine::LookAtConstraint> lookAt;

 protected:
  void Start() override;
};
