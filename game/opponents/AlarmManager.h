#pragma once
// The theft alarm of the gameplay scene: every active guard hears it, whatever the distance.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class AlarmManager : public engine::Behaviour {
 public:
  static inline engine::Handle<AlarmManager> Instance;
  void TriggerAlarm(engine::Vector3 location);

 protected:
  void Awake() override { Instance = this; }
};
