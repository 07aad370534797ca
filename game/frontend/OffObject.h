#pragma once
// Hides its own object `time` seconds after each time it is shown.
#include "engine/core/Behaviour.h"

class OffObject : public engine::Behaviour {
 public:
  float time = 0.f;

  void off();

  static constexpr engine::Method<OffObject> koff = engine::Bind<&OffObject::off>("off");
  engine::MethodList Methods() const override;

 protected:
  void OnEnable() override;
};
