#pragma once
// A label on a brainrot object: name, sell price and earning per second, set once.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class WorldText;
}
class BrainrotData;

class AiBrainrot : public engine::Behaviour {
 public:
  int brainletId = 0;
  int assignedSlot = 0;
  std::shared_ptr<const BrainrotData> brainrotData;
  std::string brainletName;
  int brainletPrice = 0;
  int brainletEarning = 0;
  int brainletEarned = 0;
  engine::Handle<engine::WorldText> nameText;
  engine::Handle<engine::WorldText> priceText;
  engine::Handle<engine::WorldText> earningText;
  engine::Handle<engine::WorldText> earnedText;

 protected:
  void Start() override;
};
