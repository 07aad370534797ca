// A reward goes to the press whose video was shown: the item buttons of the gameplay scene
// keep their own id with their reward callback, whatever is pressed while the video plays.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/platform/Prefs.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PurchasedBrainrot.h"
#include "tests/game/gameplay/RewardsSceneFixture.h"

using namespace engine;
using rewardstest::RewardScene;
using rewardstest::ShownWeapon;

namespace {

std::vector<int> WalkingIds(RewardScene& f) {
  std::vector<int> ids;
  for (PurchasedBrainrot* w : f.t->FindObjectsOfType<PurchasedBrainrot>()) ids.push_back(w->brainrotId);
  return ids;
}

}  // namespace

TEST(RewardPress, TheVideoShownForOnePressGrantsThatPressNotALaterOneWithoutAVideo) {
  // What a case's grant gave: the house save string, the shown weapon or the skin texture.
  using Read = std::function<std::string(RewardScene&)>;
  const Read saved = [](RewardScene&) { return Prefs::GetString("PurchasedBrainrots_Brainrot"); };
  const Read weapon = [](RewardScene& f) {
    return std::to_string(ShownWeapon(f.hub->playerController.Get()));
  };
  const Read skin = [](RewardScene& f) {
    PlayerController* pc = f.hub->playerController.Get();
    return pc->playerMat->mainTexture == pc->kidTextures.at(1) ? std::string("skin 1")
                                                               : pc->playerMat->mainTexture;
  };
  struct Case {
    const char* name;
    std::function<void(RewardScene&, int)> press;
    Read granted;
    std::string expected;
    bool walks;  // a brainrot sets out for the house
  };
  const Case cases[] = {
      {"brainrot panel", [](RewardScene& f, int id) { f.hub->On_GetBrainrot(id); }, saved, "1:0;", true},
      {"car panel", [](RewardScene& f, int id) { f.hub->On_GetCar(id); }, saved, "1:0;", true},
      {"weapons panel", [](RewardScene& f, int id) { f.hub->OnPress_GetSpecificWeapon(id); }, weapon, "1",
       false},
      {"skins panel", [](RewardScene& f, int id) { f.hub->playerController->OnPress_HeroItem(id); }, skin,
       "skin 1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RewardScene f;
    f.hub->OnPress_Selection();
    c.press(f, 1);  // its video shows
    ASSERT_EQ(f.VideosShown(), 1);
    f.driver.mediation().SetReady(f.ads->LovinRewarded, false);
    c.press(f, 3);  // no video ready: nothing shown, so nothing of this press may be granted
    ASSERT_EQ(f.VideosShown(), 1);
    f.Reward();  // the reward of the video that was shown
    EXPECT_EQ(c.granted(f), c.expected);
    if (c.walks) {
      EXPECT_EQ(WalkingIds(f), std::vector<int>{1});
    }
  }
}
