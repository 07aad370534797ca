#pragma once
// Rides on the player: a parked vehicle is swapped for its copy on the player, whose seat
// takes the player's model. Rides are indexed into parallel lists; a parked vehicle is
// optional, a player copy and a seat are what make an index valid.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

class PlayerRideHandler : public engine::Behaviour {
 public:
  using ObjectRef = engine::Handle<engine::GameObject>;

  ObjectRef playerRoot;
  engine::Handle<engine::Animator> playerAnimator;
  std::vector<ObjectRef> envRides;
  std::vector<ObjectRef> playerRides;
  std::vector<engine::Handle<engine::Transform>> seatPoints;
  int currentIndex = -1;
  static inline engine::Handle<PlayerRideHandler> Instance;
  ObjectRef ExitRideButton;
  ObjectRef PlayerFootParticles;

  bool IsRiding() const { return currentIndex != -1; }
  void StartRide(int index);
  void StopRide();

  static constexpr engine::Method<PlayerRideHandler> kStopRide =
      engine::Bind<&PlayerRideHandler::StopRide>("StopRide");
  engine::MethodList Methods() const override;

 protected:
  void Awake() override;
};
