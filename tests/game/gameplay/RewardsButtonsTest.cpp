// The hub's reward buttons (weapons, coins) and the second character, with the rewards
// raised through the test ad driver in the real gameplay scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/Collider.h"
#include "game/ads/RemoteConfigurationSetting.h"
#include "game/gameplay/Constants.h"
#include "game/gameplay/GirlReward.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/WeaponTrigger.h"
#include "tests/game/gameplay/RewardsSceneFixture.h"

using namespace engine;
using rewardstest::RewardScene;
using rewardstest::ShownWeapon;

namespace {

// Turns the static switch back on when a test ends, also after a failed ASSERT, so that later
// tests start with gameplay ads on.
struct GameplayAdsSwitch {
  ~GameplayAdsSwitch() { RemoteConfigurationSetting::IsGamePlayAds = true; }
};

}  // namespace

TEST(RewardsButtons, CoinButtonsPayOnlyWhatTheirRewardSays) {
  struct Case {
    const char* button;
    bool reward;
    int cash;
  };
  const Case cases[] = {{"VideoCoinsButton", true, 500},
                        {"VideoCoinsButton", false, 0},
                        {"DoubleCoinsButton", true, 200},
                        {"DoubleCoinsButton", false, 0},
                        {"FreeCoinsButton", false, 100}};
  // A new scene for each case starts again from zero cash, so the expected amounts do not add up
  // across cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.reward ? " rewarded" : ""));
    RewardScene f;
    ASSERT_TRUE(f.ButtonNamed(c.button));
    ASSERT_TRUE(f.ButtonNamed(c.button)->Click());
    if (c.reward) f.Reward();
    f.t.Step(1);
    EXPECT_EQ(Constants::Getprefs(Constants::Cash), c.cash);
    // The counter puts a dollar sign in front of text that already ends in one: 500 shows as
    // "$500$".
    EXPECT_EQ(f.Counter(), "$" + GameManagerSteal::FormatPrice(c.cash));
  }
}

TEST(RewardsButtons, TheFreeCoinsAskForAnInterstitialOnlyWhenGameplayAdsAreOn) {
  GameplayAdsSwitch restore;
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    // Set before the scene is built, so the scene runs with this value from its first frame.
    RemoteConfigurationSetting::IsGamePlayAds = on;
    RewardScene f(40);
    const int before = f.InterstitialsAsked();
    f.hub->OnPress_GetCoins();
    EXPECT_EQ(f.InterstitialsAsked() - before, on ? 1 : 0);
    // 40 at the start plus the 100 free coins.
    EXPECT_EQ(Constants::Getprefs(Constants::Cash), 140) << "paid whether or not an interstitial shows";
  }
}

TEST(RewardsButtons, WeaponsComeFromThePickUpAndFromTheItemView) {
  RewardScene f;
  PlayerController* pc = f.hub->playerController.Get();
  GameObject* zone = f.Named("WeaponZone");
  ASSERT_TRUE(zone);
  // Read before the pick-up, to compare with the weapon in hand before and after the reward.
  const int offered = zone->GetComponent<WeaponTrigger>()->weaponId;
  // Calls the trigger handler directly with the zone's collider, so the player does not have to be
  // moved there.
  pc->OnTriggerEnter(*zone->GetComponent<Collider>());
  ASSERT_TRUE(f.hub->weaponPanel->activeSelf());
  ASSERT_TRUE(f.ButtonNamed("GetWeaponButton")->Click());
  // This also relies on the player not holding the offered weapon at the start. Otherwise the
  // check after the reward would prove nothing.
  EXPECT_NE(ShownWeapon(pc), offered) << "nothing before the reward";
  f.Reward();
  EXPECT_EQ(ShownWeapon(pc), offered);
  EXPECT_FALSE(f.hub->weaponPanel->activeSelf());

  f.hub->OnPress_Selection();
  ASSERT_TRUE(f.ButtonNamed("WeaponItem3")->Click());
  f.Reward();
  EXPECT_EQ(ShownWeapon(pc), 3);
  EXPECT_FALSE(f.hub->itemChangePanel->activeSelf()) << "the grant closes the view";

  // Two videos have already been shown by now, so the refusals below are measured against this
  // count and not against zero.
  const int shown = f.VideosShown();
  f.hub->OnPress_GetSpecificWeapon(9);
  EXPECT_EQ(f.VideosShown(), shown) << "no video for a weapon the player does not have";
  // Offline, the weapon buttons ask for nothing.
  Device::SetInternetReachability(Device::Reachability::NotReachable);
  f.hub->OnPress_GetWeapon();
  f.hub->OnPress_GetSpecificWeapon(2);
  EXPECT_EQ(f.VideosShown(), shown);
  // The handle is tested first because it may be empty; an empty one counts as no notice.
  EXPECT_FALSE(f.ads->NoAdLoaded && f.ads->NoAdLoaded->activeSelf()) << "not even the no-ad notice";
}

TEST(RewardsButtons, TheCharacterRewardShowsTheSecondModelWithTheSameWeapon) {
  RewardScene f;
  PlayerController* pc = f.hub->playerController.Get();
  // The weapon held by the first model, kept to compare after the swap.
  const int weapon = ShownWeapon(pc);
  GameObject* zone = f.Named("GirlZone");
  ASSERT_TRUE(zone);
  pc->OnTriggerEnter(*zone->GetComponent<Collider>());
  ASSERT_TRUE(f.hub->girlRewardButton->activeSelf());
  ASSERT_TRUE(f.hub->girlRewardButton->GetComponent<Button>()->Click());
  // The click only asks for the video; the first model stays until the reward is reported.
  EXPECT_TRUE(pc->playerModels[0]->activeSelf());
  f.Reward();
  EXPECT_FALSE(pc->playerModels[0]->activeSelf());
  EXPECT_TRUE(pc->playerModels[1]->activeSelf());
  EXPECT_EQ(ShownWeapon(pc), weapon);
  // The shared weapon parent moves to the second model's hand, which is how the same weapon index
  // stays shown.
  EXPECT_EQ(pc->weaponParent->transform().parent(), pc->playerHands[1].Get());
}

TEST(RewardsButtons, OfflineOnlyTheCoinVideoButtonsAskTheAdLayerWhichShowsItsNotice) {
  struct Case {
    const char* button;
    bool asksOffline;
  };
  const Case cases[] = {{"PlayerRideButton", false}, {"RewardButton", false},    {"GirlRewardButton", false},
                        {"GetWeaponButton", false},  {"VideoCoinsButton", true}, {"DoubleCoinsButton", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    RewardScene f;
    GameObject* go = f.Named(c.button);
    ASSERT_TRUE(go);
    // Switches on the button and its direct parent by hand, in place of the zone or panel that
    // would show them in play.
    go->SetActive(true);
    if (GameObject* parent = &go->transform().parent()->gameObject()) parent->SetActive(true);
    // Has to come after the scene is built, because the fixture's constructor resets the device.
    // Each turn of the loop therefore goes offline anew.
    Device::SetInternetReachability(Device::Reachability::NotReachable);
    ASSERT_TRUE(go->GetComponent<Button>()->Click());
    // A pending reward shows that the request got as far as the ad layer. The other buttons stop
    // before it, so they leave neither a pending reward nor a notice.
    EXPECT_EQ(static_cast<bool>(f.ads->pendingReward()), c.asksOffline);
    EXPECT_EQ(f.ads->NoAdLoaded->activeSelf(), c.asksOffline);
    EXPECT_EQ(f.VideosShown(), 0);
  }
}
