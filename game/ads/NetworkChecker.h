#pragma once
// Shows its panel while the device has no internet connection, checked every checkInterval
// seconds of game time.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Method.h"

class NetworkChecker : public engine::Behaviour {
 public:
  void Start() override;
  void Update() override;
  // One check; also for UI controls, by name.
  void CheckNetwork();
  // Scaled time gathered since the last check.
  float elapsed() const { return timer; }

  engine::Handle<engine::GameObject> noNetworkPanel;
  float checkInterval = 1.0f;

  static constexpr engine::Method<NetworkChecker> kCheckNetwork =
      engine::Bind<&NetworkChecker::CheckNetwork>("CheckNetwork");
  engine::MethodList Methods() const override;

 private:
  float timer = 0.f;
};
