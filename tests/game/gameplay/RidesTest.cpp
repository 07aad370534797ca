// Rides: the parked vehicle's zone, the ride reward and the start and end of a ride, in the
// real gameplay scene.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/EnvRide.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerRideHandler.h"
#include "game/gameplay/RidingReward.h"
#include "tests/game/gameplay/RewardsSceneFixture.h"

using namespace engine;
using rewardstest::RewardScene;

namespace {

// The reward scene with its ride parts at hand. Zones are stored by their own rideIndex, not by
// the order in which they are found, so a test can name a ride by number. The array has two
// places, so rideIndex has to be 0 or 1.
struct RideScene : RewardScene {
  RideScene() {
    pc = hub->playerController.Get();
    rides = PlayerRideHandler::Instance.Get();
    for (EnvRide* z : t->FindObjectsOfType<EnvRide>()) zones[z->rideIndex] = &z->gameObject();
  }
  // Enter and Exit pass the zone's collider straight to the player's handlers; the player does not
  // move and no physics step is needed.
  void Enter(int ride) { pc->OnTriggerEnter(*zones[ride]->GetComponent<Collider>()); }
  void Exit(int ride) { pc->OnTriggerExit(*zones[ride]->GetComponent<Collider>()); }
  // An empty reference counts as not shown.
  bool Shown(const GameManagerSteal::ObjectRef& o) const { return o && o->activeSelf(); }
  RidingReward* reward() const { return RidingReward::Instance.Get(); }
  bool AnimatorRiding() const { return rides->playerAnimator->GetBool("isRiding"); }
  PlayerController* pc = nullptr;
  PlayerRideHandler* rides = nullptr;
  GameObject* zones[2] = {nullptr, nullptr};
};

}  // namespace

TEST(Rides, TheZoneLastEnteredRidesAfterTheRewardAndTheExitButtonEndsIt) {
  RideScene f;
  ASSERT_TRUE(f.rides && f.zones[0] && f.zones[1]);
  ASSERT_EQ(f.rides->playerRides.size(), 2u);
  GameObject* model = f.rides->playerRoot.Get();
  // Taken before the ride, since mounting changes the model's parent and with it the meaning of
  // its local position.
  const Vector3 modelHome = model->transform().localPosition();

  f.Enter(1);
  ASSERT_TRUE(f.Shown(f.hub->playerRideButton));
  ASSERT_TRUE(f.reward());
  EXPECT_EQ(f.reward()->currentRideIndex, 1);
  EXPECT_TRUE(f.Shown(f.reward()->Img));
  f.Exit(1);
  EXPECT_FALSE(f.Shown(f.hub->playerRideButton));
  // The reward can arrive after the player has stepped out of the zone, as it does below, and it
  // still has to know which vehicle was meant.
  EXPECT_EQ(f.reward()->currentRideIndex, 1) << "the index stays after leaving";

  // GrantReward asks for the video. The ride itself starts when the network reports the reward, in
  // f.Reward().
  f.reward()->GrantReward();
  EXPECT_EQ(f.VideosShown(), 1);
  EXPECT_FALSE(f.rides->IsRiding()) << "nothing before the reward";
  f.Reward();
  ASSERT_TRUE(f.rides->IsRiding());
  EXPECT_EQ(f.rides->currentIndex, 1);
  EXPECT_FALSE(f.rides->envRides[1]->activeSelf()) << "the parked vehicle is gone";
  EXPECT_TRUE(f.rides->envRides[0]->activeSelf());
  EXPECT_TRUE(f.rides->playerRides[1]->activeSelf());
  EXPECT_EQ(model->transform().parent(), f.rides->seatPoints[1].Get());
  // The model sits exactly on the seat point, with no offset left over from where it stood; the
  // tolerance covers float rounding.
  EXPECT_NEAR(Vector3::Distance(model->transform().position(), f.rides->seatPoints[1]->position()), 0.f,
              1e-4f);
  EXPECT_TRUE(f.AnimatorRiding());
  EXPECT_TRUE(f.Shown(f.rides->ExitRideButton));
  EXPECT_FALSE(f.Shown(f.rides->PlayerFootParticles));
  EXPECT_FALSE(f.Shown(f.reward()->Img));

  // While riding: another zone offers nothing; another reward changes nothing.
  f.Enter(0);
  EXPECT_FALSE(f.Shown(f.hub->playerRideButton));
  EXPECT_EQ(f.reward()->currentRideIndex, 1);
  // Switched on by hand, so the check below shows that a refused grant hides the image as well.
  f.reward()->Img->SetActive(true);
  f.reward()->Grant();
  EXPECT_TRUE(f.t.log().Contains("Already riding, pehle StopRide call karo."));
  EXPECT_EQ(f.rides->currentIndex, 1);
  EXPECT_FALSE(f.Shown(f.reward()->Img));

  ASSERT_TRUE(f.rides->ExitRideButton->GetComponent<Button>()->Click());
  EXPECT_FALSE(f.rides->IsRiding());
  EXPECT_TRUE(f.rides->envRides[1]->activeSelf()) << "back where it stood";
  EXPECT_FALSE(f.rides->playerRides[1]->activeSelf());
  // The model is a child of the player again, so its local position can be compared with the one
  // kept from before the ride.
  EXPECT_EQ(model->transform().parent(), &f.pc->transform());
  EXPECT_EQ(model->transform().localPosition(), modelHome);
  EXPECT_FALSE(f.AnimatorRiding());
  EXPECT_FALSE(f.Shown(f.rides->ExitRideButton));
  EXPECT_TRUE(f.Shown(f.rides->PlayerFootParticles));
  f.rides->StopRide();  // not riding: nothing
  EXPECT_FALSE(f.rides->IsRiding());
}

TEST(Rides, IndicesOutsideTheCopiesStartNothingAndMissingParkedVehiclesAreSkipped) {
  RideScene f;
  // There are two ride copies, so 0 and 1 are valid. 2 is the first index past the end and -1 the
  // value for no ride.
  for (int bad : {-1, 2, 99}) {
    f.rides->StartRide(bad);
    EXPECT_FALSE(f.rides->IsRiding()) << bad;
  }
  // Now envRides has one entry and playerRides two. Ride 1 must still start, and neither start nor
  // stop may touch the parked vehicle of ride 0.
  f.rides->envRides.pop_back();  // ride 1 now has no parked vehicle
  GameObject* parked0 = f.rides->envRides[0].Get();
  f.rides->StartRide(1);
  EXPECT_TRUE(f.rides->IsRiding());
  EXPECT_TRUE(parked0->activeSelf());
  f.rides->StopRide();
  EXPECT_FALSE(f.rides->IsRiding());
  EXPECT_TRUE(parked0->activeSelf());
}

TEST(Rides, TheRideButtonAsksOnlyOnlineAndARewardWithoutIndexOnlyWarns) {
  RideScene f;
  f.Enter(0);
  Device::SetInternetReachability(Device::Reachability::NotReachable);
  f.reward()->GrantReward();
  EXPECT_EQ(f.VideosShown(), 0);
  // Offline, the request ends in GrantReward. With no reward left pending, coming back online
  // cannot start a ride from this press.
  EXPECT_FALSE(f.ads->pendingReward()) << "offline: not even the ad layer is asked";

  // -1 stands for no zone entered yet. Grant then warns and hides the image but starts no ride.
  f.reward()->currentRideIndex = -1;
  f.reward()->Grant();
  EXPECT_TRUE(f.t.log().Contains("No ride index set for RidingReward!"));
  EXPECT_FALSE(f.Shown(f.reward()->Img));
  EXPECT_FALSE(f.rides->IsRiding());
}
