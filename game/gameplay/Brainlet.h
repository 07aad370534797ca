#pragma once
// A simple stealable object: sounds the alarm and removes itself a while after the theft.
#include "engine/core/Behaviour.h"

namespace engine {
class Transform;
}

class Brainlet : public engine::Behaviour {
 public:
  float stealTime = 2.f;
  bool isStolen = false;

  void Steal(engine::Transform* player);
  void OnStealComplete();
  static constexpr engine::Method<Brainlet> kOnStealComplete =
      engine::Bind<&Brainlet::OnStealComplete>("OnStealComplete");
  engine::MethodList Methods() const override;
};
