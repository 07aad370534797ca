#pragma once
// A brainrot that can be taken from the street or stolen from another house.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class WorldText;
}
class BrainrotData;
class SleepingBrainrotGuardian;

class BrainrotSteal : public engine::Behaviour {
 public:
  enum class BrainrotLocation { Environment = 0, EnemyHouse = 1 };

  std::shared_ptr<const BrainrotData> brainrotData;
  int brainletId = 0;
  std::string brainletName;
  int brainletPrice = 0;
  int brainletEarning = 0;
  engine::Handle<engine::WorldText> nameText;
  engine::Handle<engine::WorldText> priceText;
  engine::Handle<engine::WorldText> earningText;
  bool isGuarded = false;
  engine::Handle<SleepingBrainrotGuardian> guardian;
  BrainrotLocation location = BrainrotLocation::Environment;
  float respawnTime = 30.f;
  engine::Vector3 startPosition;
  engine::Quaternion startRotation;
  // The pending respawn. It is a delayed call on this component, not a routine, because the
  // wait must go on while the brainrot is hidden (routines end with their object).
  bool respawnRoutine = false;
  bool isTaken = false;

  static std::string FormatPrice(int value);
  void Respawn();
  static constexpr engine::Method<BrainrotSteal> kRespawn = engine::Bind<&BrainrotSteal::Respawn>("Respawn");
  void OnStolenByPlayer();
  void TakeByPlayer();
  void ForceReturnToOrigin();

 protected:
  void Start() override;

 private:
  void ReturnToStart();
  bool hasStartPose_ = false;
};
