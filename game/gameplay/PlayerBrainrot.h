#pragma once
// The standing copy of a brainrot in a slot of the player's house: earns every second.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class WorldText;
}
class BrainrotData;
class GameManagerSteal;

class PlayerBrainrot : public engine::Behaviour {
 public:
  int brainletId = 0;
  int assignedSlot = -1;
  std::shared_ptr<const BrainrotData> brainrotData;
  std::string brainletName;
  int brainletPrice = 0;
  int brainletEarning = 0;
  int brainletEarned = 0;
  engine::Handle<engine::WorldText> nameText;
  engine::Handle<engine::WorldText> priceText;
  engine::Handle<engine::WorldText> earningText;
  engine::Handle<engine::WorldText> earnedText;
  float timer = 0.f;

  void CollectEarnings(GameManagerSteal& gm);
  void Update() override;

 protected:
  void Start() override;
};
