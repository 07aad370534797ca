#pragma once
// Starts the app's watchdog for an unresponsive main thread through the Android bridge; its
// object survives scene loads. A test button can make the watchdog fire.
#include "engine/core/Behaviour.h"

class PreemptANRs : public engine::Behaviour {
 public:
  void OnTestButtonClicked();

  static constexpr engine::Method<PreemptANRs> kOnTestButtonClicked =
      engine::Bind<&PreemptANRs::OnTestButtonClicked>("OnTestButtonClicked");
  engine::MethodList Methods() const override;

 protected:
  void Start() override;
};
