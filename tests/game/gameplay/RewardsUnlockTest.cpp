// Brainrots for watched videos: the reward stations with their saved counts, and the item
// selection view's brainrot and car buttons, in the real gameplay scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/ui/WorldText.h"
#include "game/gameplay/BrainletForPurchase.h"
#include "game/gameplay/BrainrotSelectorActivator.h"
#include "game/gameplay/House.h"
#include "game/gameplay/PlayerBrainrot.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PurchasedBrainrot.h"
#include "game/gameplay/RewardedUnlockObject.h"
#include "game/gameplay/ToyGift.h"
#include "tests/game/gameplay/RewardsSceneFixture.h"

using namespace engine;
using rewardstest::RewardScene;

namespace {

// Compared as a whole, so the \r\n pairs and the blank line between the sentences count too.
constexpr char kNoSlot[] =
    "There is no slot Available in your House\r\n\r\nSell some Brainrots to free up slots";

// Gives null both for a missing object and for one without the component, so callers assert on the
// result before using it.
RewardedUnlockObject* Station(RewardScene& f, const std::string& name) {
  GameObject* go = f.Named(name);
  return go ? go->GetComponent<RewardedUnlockObject>() : nullptr;
}
std::string Label(RewardedUnlockObject* s) { return s->currentVideoValue->text(); }
// Counts brainrots still on their way home. The count falls back when one arrives, so zero after a
// grant means that the walk is over.
size_t Walkers(RewardScene& f) { return f.t->FindObjectsOfType<PurchasedBrainrot>().size(); }
std::string SaveString() { return Prefs::GetString("PurchasedBrainrots_Brainrot"); }
// Sets the flags alone: no brainrot is placed and nothing is saved, so the save string and the
// walker count stay as they were.
void FillHouse(House* h) { h->occupied.assign(h->occupied.size(), true); }
// Reads the flags instead of calling GetFreePointIndex, because that call reserves the slot it
// returns and would change what is being measured.
int FreeSlots(House* h) {
  int n = 0;
  for (bool o : h->occupied) n += !o;
  return n;
}
// Presses the watch button while standing in the station's zone and watches the video.
void WatchAtStation(RewardScene& f, RewardedUnlockObject* s) {
  f.hub->playerController->OnTriggerEnter(*s->GetComponent<Collider>());
  // A failed ASSERT in this helper returns from the helper alone; the calling test goes on with
  // its next line.
  ASSERT_TRUE(f.hub->rewardButton->activeSelf());
  ASSERT_TRUE(f.hub->rewardButton->GetComponent<Button>()->Click());
  f.Reward();
}

}  // namespace

// Follows one station from 0 / 3 to its grant and then through a restart. The saved count keeps
// the station off, while the save string brings the brainrot back.
TEST(RewardsStation, ThreeWatchedVideosWalkTheBrainrotHomeAndTheStationStaysGone) {
  RewardScene f;
  RewardedUnlockObject* s = Station(f, "RewardStation_8");
  ASSERT_TRUE(s);
  House* home = f.hub->playerHouse.Get();
  EXPECT_EQ(Label(s), "0 / 3");
  EXPECT_EQ(s->saveKey, "WatchedAds_RewardStation_8");

  WatchAtStation(f, s);
  EXPECT_FALSE(f.hub->rewardButton->activeSelf()) << "the watch button hides its image after each video";
  WatchAtStation(f, s);
  EXPECT_TRUE(f.t.log().Contains("RewardStation_8 Ads Watched: 2"));
  EXPECT_EQ(Label(s), "2 / 3");
  EXPECT_EQ(Prefs::GetInt("WatchedAds_RewardStation_8"), 2);
  // The slot is taken with the third video, not with the first, so an unfinished station does not
  // block the house.
  EXPECT_EQ(FreeSlots(home), home->SlotCount()) << "nothing reserved while counting";
  EXPECT_EQ(Walkers(f), 0u);

  WatchAtStation(f, s);
  EXPECT_EQ(Prefs::GetInt("WatchedAds_RewardStation_8"), 3);
  EXPECT_FALSE(s->gameObject().activeSelf());
  EXPECT_TRUE(f.t.log().Contains("RewardStation_8 unlocked!"));
  auto walkers = f.t->FindObjectsOfType<PurchasedBrainrot>();
  ASSERT_EQ(walkers.size(), 1u);
  EXPECT_EQ(walkers[0]->brainrotId, 8);
  EXPECT_EQ(walkers[0]->assignedSlot, 0);
  // The walker sets out from the station itself, not from the player as a brainrot from the item
  // view does.
  EXPECT_LT(Vector3::Distance(walkers[0]->transform().position(), s->transform().position()), 0.5f);
  EXPECT_EQ(FreeSlots(home), home->SlotCount() - 1);
  // A record is the brainrot id, a colon, the slot and a semicolon: "8:0;" is brainrot 8 in slot
  // 0. It is written at the grant, before the walk ends.
  EXPECT_EQ(SaveString(), "8:0;") << "saved with the grant";

  // The next start switches the station off at once; the brainrot comes back with the house.
  f.Restart();
  RewardedUnlockObject* again = nullptr;
  // The search takes in inactive objects, because the station should be switched off by now. The
  // pointer from before the restart is not used again.
  for (RewardedUnlockObject* r : f.t->FindObjectsOfType<RewardedUnlockObject>(true))
    if (r->gameObject().name() == "RewardStation_8") again = r;
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->gameObject().activeSelf());
  f.t.RunSeconds(1.f);
  EXPECT_EQ(SaveString(), "8:0;");
  size_t standing = 0;
  // Two copies would mean that the restored house and the station had both granted the brainrot.
  for (PlayerBrainrot* b : f.t->FindObjectsOfType<PlayerBrainrot>()) standing += b->brainletId == 8;
  EXPECT_EQ(standing, 1u) << "restored once, no second walking copy";
}

TEST(RewardsStation, AFullHouseAtTheHandOverKeepsTheFullCountUntilASlotIsFree) {
  RewardScene f;
  RewardedUnlockObject* s = Station(f, "RewardStation_9");
  ASSERT_TRUE(s);
  House* home = f.hub->playerHouse.Get();
  // Called directly, these count two videos without the ad layer, so the next reward is the third
  // and tries the hand-over.
  s->OnRewardedWatched();
  s->OnRewardedWatched();
  FillHouse(home);
  // Stored by hand, as this test does not send the player through the station's zone.
  f.hub->currentBrainlet = s->GetComponent<BrainletForPurchase>();
  ASSERT_TRUE(f.ads);
  s->On_GetBrainrot();
  EXPECT_EQ(f.VideosShown(), 0) << "no free slot: no video";
  // Raises the count to 3, but the full house refuses the brainrot. The station therefore stays on
  // with its full count, ready to try again.
  f.hub->rewardButton->GetComponent<ToyGift>()->Grant();  // a reward that arrives anyway
  EXPECT_TRUE(f.hub->MessagePanel->activeSelf());
  EXPECT_EQ(f.hub->MessageText->text(), kNoSlot);
  EXPECT_TRUE(f.t.log().Contains(" No free slot available!"));
  EXPECT_EQ(Label(s), "3 / 3");
  EXPECT_TRUE(s->gameObject().activeSelf());
  EXPECT_EQ(Walkers(f), 0u);

  // Opens slot 4 alone, which is why the walker below must be assigned to 4.
  home->FreePoint(4);
  s->On_GetBrainrot();
  EXPECT_EQ(f.VideosShown(), 1);
  f.Reward();
  // The count goes past the target: 3 from before plus the video that led to the hand-over.
  // Unlocking must therefore accept counts above 3, not just an exact match.
  EXPECT_EQ(Prefs::GetInt("WatchedAds_RewardStation_9"), 4);
  EXPECT_FALSE(s->gameObject().activeSelf());
  ASSERT_EQ(Walkers(f), 1u);
  EXPECT_EQ(f.t->FindObjectsOfType<PurchasedBrainrot>()[0]->assignedSlot, 4);
}

TEST(RewardsItems, AWatchedVideoWalksACopyFromThePlayerToAFreeSlotAndClosesTheView) {
  RewardScene f;
  House* home = f.hub->playerHouse.Get();
  f.hub->OnPress_Selection();
  // An id without a template is turned down before the ad layer is asked, so the player does not
  // watch a video for nothing.
  f.hub->On_GetBrainrot(99);
  EXPECT_EQ(f.VideosShown(), 0) << "no video for a brainrot without a template";
  f.hub->On_GetBrainrot(2);
  EXPECT_EQ(FreeSlots(home), home->SlotCount()) << "no slot before the reward";
  f.Reward();
  EXPECT_FALSE(f.hub->itemChangePanel->activeSelf());
  EXPECT_TRUE(f.t.log().Contains("GameManager unlocked!"));
  auto walkers = f.t->FindObjectsOfType<PurchasedBrainrot>();
  ASSERT_EQ(walkers.size(), 1u);
  EXPECT_EQ(walkers[0]->brainrotId, 2);
  // An item from the view has no station to start from, so its copy starts where the player
  // stands.
  EXPECT_LT(Vector3::Distance(walkers[0]->transform().position(), f.hub->player->transform().position()),
            0.5f);
  EXPECT_EQ(SaveString(), "2:0;");
  ASSERT_TRUE(f.t.RunUntil([&] { return Walkers(f) == 0; }, 30.f)) << "it walks home";
  // On arrival the walking copy is gone and a standing one holds the same slot, 0.
  PlayerBrainrot* placed = nullptr;
  for (PlayerBrainrot* b : f.t->FindObjectsOfType<PlayerBrainrot>())
    if (b->brainletId == 2) placed = b;
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->assignedSlot, 0);
  EXPECT_EQ(SaveString(), "2:0;") << "not appended twice on arrival";
}

TEST(RewardsItems, AFullHouseAsksNoVideoAndAGrantIntoAFullHouseKeepsTheViewOpen) {
  RewardScene f;
  House* home = f.hub->playerHouse.Get();
  FillHouse(home);
  f.hub->OnPress_Selection();
  f.hub->On_GetBrainrot(1);
  f.hub->On_GetCar(5);
  EXPECT_EQ(f.VideosShown(), 0);
  // Calls the grant directly, as if the house had filled up while the video was playing.
  f.hub->UnlockCar(5);
  EXPECT_EQ(f.hub->MessageText->text(), kNoSlot);
  EXPECT_TRUE(f.hub->itemChangePanel->activeSelf());
  EXPECT_EQ(Walkers(f), 0u);
  EXPECT_EQ(SaveString(), "");
  // A brainrot id with no template takes no slot.
  home->FreePoint(3);
  // One slot is free here, so a grant that reserved before looking for the template would bring
  // the count from 1 to 0.
  f.hub->UnlockObject(99);
  EXPECT_EQ(FreeSlots(home), 1);
  EXPECT_EQ(Walkers(f), 0u);
}

TEST(RewardsItems, TheLookFollowsThePanelInModeAllAndTheModeOtherwise) {
  struct Case {
    int mode;
    bool car;
    int look;
  };
  // In mode 2 the brainrot button gives look 0 and the car button look 1. In mode 0 both give look
  // 0, whichever button was pressed.
  for (const Case c : {Case{2, false, 0}, Case{2, true, 1}, Case{0, false, 0}, Case{0, true, 0}}) {
    SCOPED_TRACE(std::to_string(c.mode) + (c.car ? " car" : " brainrot"));
    RewardScene f(0, c.mode);
    if (c.car)
      f.hub->On_GetCar(4);
    else
      f.hub->On_GetBrainrot(4);
    f.Reward();
    auto walkers = f.t->FindObjectsOfType<PurchasedBrainrot>();
    ASSERT_EQ(walkers.size(), 1u);
    auto* looks = walkers[0]->GetComponent<BrainrotSelectorActivator>();
    ASSERT_TRUE(looks);
    ASSERT_EQ(looks->brainRotObject.size(), 2u);
    EXPECT_TRUE(looks->brainRotObject[static_cast<size_t>(c.look)]->activeSelf());
    // 1 - look picks the other of the two looks, which is why the size is asserted to be 2 first.
    EXPECT_FALSE(looks->brainRotObject[static_cast<size_t>(1 - c.look)]->activeSelf());
  }
}

// A brainrot id whose standing copy the scene lacks: the item buttons ask no video and their
// grant takes no slot and saves nothing, so a later purchase into that slot is the one kept.
TEST(RewardsItems, ABrainrotWithoutAStandingCopyIsRefusedBeforeItTakesASlot) {
  RewardScene f(100000);
  House* home = f.hub->playerHouse.Get();
  // Removes the standing template for id 3. The walk could start without it, but nothing could
  // take the slot at its end.
  f.hub->playerBrainlets[3] = nullptr;
  f.hub->On_GetBrainrot(3);
  f.hub->On_GetCar(3);
  EXPECT_EQ(f.VideosShown(), 0);
  f.hub->UnlockObject(3);  // a reward that arrives anyway
  f.hub->UnlockCar(3);
  EXPECT_TRUE(f.t.log().Contains("No standing template for brainrot id 3"));
  EXPECT_EQ(FreeSlots(home), home->SlotCount());
  EXPECT_EQ(Walkers(f), 0u);
  EXPECT_EQ(SaveString(), "");
  // The purchase gets slot 0, which shows that the refused grants did not hold on to it.
  ASSERT_TRUE(f.BuyAtShopPoint(1));
  EXPECT_EQ(SaveString(), "1:0;");
}

// A station's grant is saved as it sets out; when its brainrot cannot stand on arrival the
// slot and the record both go, and a purchase into that slot survives the next start.
TEST(RewardsStation, AWalkerThatCannotStandLeavesNoRecordBehind) {
  RewardScene f(100000);
  RewardedUnlockObject* s = Station(f, "RewardStation_8");
  ASSERT_TRUE(s);
  House* home = f.hub->playerHouse.Get();
  f.t.RunSeconds(1.f);  // the scene's restore has run
  f.hub->playerBrainlets[8] = nullptr;
  // Hands the brainrot over directly, with no videos counted. The station does not look for the
  // standing template, so the walk begins and is saved.
  s->UnlockObject();
  ASSERT_EQ(Walkers(f), 1u);
  EXPECT_EQ(SaveString(), "8:0;");
  ASSERT_TRUE(f.t.RunUntil([&] { return Walkers(f) == 0; }, 60.f)) << "it walks home";
  EXPECT_EQ(FreeSlots(home), home->SlotCount());
  EXPECT_EQ(SaveString(), "");
  ASSERT_TRUE(f.BuyAtShopPoint(1));
  // Lets the bought brainrot arrive before the restart, so the record belongs to a finished
  // purchase.
  ASSERT_TRUE(f.t.RunUntil([&] { return Walkers(f) == 0; }, 60.f));
  f.Restart();
  f.t.RunSeconds(1.f);
  std::vector<int> standing;
  for (PlayerBrainrot* b : f.t->FindObjectsOfType<PlayerBrainrot>()) standing.push_back(b->brainletId);
  // Comparing the whole list rules out both a returning brainrot 8 and a second copy of brainrot
  // 1.
  EXPECT_EQ(standing, std::vector<int>{1}) << "the paid brainrot is the one in slot 0";
  EXPECT_EQ(SaveString(), "1:0;");
}
