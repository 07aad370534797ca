#pragma once
// The walking copy of an obtained brainrot: walks the navigation mesh to its reserved slot
// of the player's house, then hands over to the hub and goes away.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class NavMeshAgent;
class WorldText;
}  // namespace engine
class BrainrotData;

class PurchasedBrainrot : public engine::Behaviour {
 public:
  engine::Handle<engine::NavMeshAgent> agent;
  int assignedSlot = -1;
  int brainrotId = 0;
  std::shared_ptr<const BrainrotData> brainrotData;
  std::string brainletName;
  int brainletPrice = 0;
  int brainletEarning = 0;
  engine::Handle<engine::WorldText> nameText;
  engine::Handle<engine::WorldText> priceText;
  engine::Handle<engine::WorldText> earningText;
  // Its save record is already in the house save string (bought and saved at the purchase,
  // or restored from it), so the arrival must not append it again.
  bool recorded = false;

  void OnReachedDestination();
  bool HasArrived() const;

  void Update() override;

 protected:
  void Start() override;

 private:
  bool arrivedOnce_ = false;
};
