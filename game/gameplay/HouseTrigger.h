#pragma once
// The zone at a locked house that offers to open it for a rewarded video.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

class GameManagerSteal;

class HouseTrigger : public engine::Behaviour {
 public:
  int houseId = 0;
  engine::Handle<GameManagerSteal> gm;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void Start() override;
};
