#pragma once
// Shows its panel while the device has no internet connection, checked every checkInterval
// seconds of game time.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

class NetworkChecker : public engine::Behaviour {
 public:
  void Start() override;
  void Update() override;
  // One check; also for UI controls.
  void CheckNetwork();
  float timer() const { return timer_; }

  engine::Handle<engine::GameObject> noNetworkPanel;
  float checkInterval = 1.0f;

 private:
  float timer_ = 0.f;
};
