// The main road through the real gameplay scene: buy, walk home on the navigation mesh,
// earn, collect, sell, and the house coming back after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "engine/ui/WorldText.h"
#include "game/gameplay/BrainrotObjectMover.h"
#include "game/gameplay/House.h"
#include "game/gameplay/HouseSaveString.h"
#include "game/gameplay/PathDraw.h"
#include "game/gameplay/PlayerBrainrot.h"
#include "game/gameplay/PurchasedBrainrot.h"
#include "tests/support/GameplayFixture.h"

using namespace engine;
using testsupport::GameplayFixture;

namespace {

// Searches the scene afresh on each call, so the list reflects the current moment and must not be
// kept across a restart.
std::vector<PlayerBrainrot*> Standing(GameplayFixture& f) { return f.t->FindObjectsOfType<PlayerBrainrot>(); }

// Gives the first standing brainrot assigned to the slot, or null when there is none. Tests use
// the null both as "still walking" and as "slot is empty", so they assert on it before
// dereferencing.
PlayerBrainrot* InSlot(GameplayFixture& f, int slot) {
  for (PlayerBrainrot* b : Standing(f))
    if (b->assignedSlot == slot) return b;
  return nullptr;
}

}  // namespace

TEST(MainRoad, BuyWalkHomeEarnCollectRestartRestored) {
  GameplayFixture f(10000);
  ASSERT_TRUE(f.BuyAtShopPoint(2));  // price 1000, earning 8
  EXPECT_EQ(Constants::Getprefs(Constants::Cash), 9000);
  auto walkers = f.t->FindObjectsOfType<PurchasedBrainrot>();
  ASSERT_EQ(walkers.size(), 1u);
  // Copied now, because the walker is gone by the time the distance walked is checked.
  const Vector3 from = walkers[0]->transform().position();
  ASSERT_TRUE(f.t.RunUntil([&] { return InSlot(f, 0) != nullptr; }, 90.f)) << "the walker did not get home";
  EXPECT_TRUE(f.t->FindObjectsOfType<PurchasedBrainrot>().empty());
  PlayerBrainrot* standing = InSlot(f, 0);
  Transform* slot0 = f.hub->playerHouse->SlotPoint(0);
  EXPECT_EQ(standing->transform().parent(), slot0);
  EXPECT_GT(Vector3::Distance(from, slot0->position()), 20.f) << "it really walked";
  EXPECT_TRUE(f.hub->playerHouse->occupied[0]);
  // A record is brainrot id, colon, slot, semicolon, so this reads as brainrot 2 in slot 0.
  EXPECT_EQ(Constants::Getprefstring("PurchasedBrainrots_Brainrot"), "2:0;");

  // Three full seconds at 8 per second make 24, and the extra 0.1 s keeps frame rounding from
  // losing the third payment. The check is a lower bound because the brainrot may have earned a
  // little already.
  f.t.RunSeconds(3.1f);
  EXPECT_GE(standing->brainletEarned, 24);
  f.hub->playerBrainlet = standing;  // the player stands at it
  // Read before the click, so the expected cash does not depend on what collecting does to the
  // counter.
  const int earned = standing->brainletEarned;
  f.ButtonNamed("CollectButton")->gameObject().SetActive(true);
  f.ButtonNamed("CollectButton")->Click();
  EXPECT_EQ(Constants::Getprefs(Constants::Cash), 9000 + earned);

  // Repeating the restart exposes a restore that is right once but adds a record, or changes the
  // cash, each time it runs.
  for (int restart = 0; restart < 3; ++restart) {
    f.Restart();
    EXPECT_TRUE(Standing(f).empty());
    // Long enough for the house to be restored, yet under one second, so the zero earnings checked
    // below are not blurred by a new payment.
    f.t.RunSeconds(0.7f);
    ASSERT_NE(InSlot(f, 0), nullptr) << "restart " << restart;
    EXPECT_EQ(InSlot(f, 0)->brainletId, 2);
    EXPECT_EQ(InSlot(f, 0)->brainletEarned, 0) << "uncollected earnings are not saved";
    EXPECT_EQ(Constants::Getprefstring("PurchasedBrainrots_Brainrot"), "2:0;") << "the restore appends nothing";
  }
  EXPECT_EQ(Constants::Getprefs(Constants::Cash), 9000 + earned);
}

TEST(MainRoad, APaidBrainrotStillWalkingIsHomeAfterARestart) {
  GameplayFixture f(5000);
  ASSERT_TRUE(f.BuyAtShopPoint(1));  // 250
  // Only a few frames pass, so the restart catches the brainrot on the road and not in its slot.
  f.t.Step(5);
  ASSERT_EQ(f.t->FindObjectsOfType<PurchasedBrainrot>().size(), 1u);
  f.Restart();
  f.t.RunSeconds(0.7f);
  ASSERT_NE(InSlot(f, 0), nullptr);
  EXPECT_EQ(InSlot(f, 0)->brainletId, 1);
  EXPECT_EQ(Constants::Getprefs(Constants::Cash), 4750) << "paid once";
  EXPECT_EQ(Constants::Getprefstring("PurchasedBrainrots_Brainrot"), "1:0;");
  EXPECT_GE(f.t.prefs().SaveCount(), 1) << "the purchase saved the store";
}

TEST(MainRoad, SellFreesTheSlotAndCannotBeDoneTwice) {
  GameplayFixture f;
  // The save string is written first and the restart then loads it, which fills slots 0 and 1
  // without any buying or walking.
  Constants::SetPrefstring("PurchasedBrainrots_Brainrot", "3:0;5:1;");
  f.Restart();
  f.t.RunSeconds(0.7f);
  PlayerBrainrot* three = InSlot(f, 0);
  ASSERT_NE(three, nullptr);
  ASSERT_NE(InSlot(f, 1), nullptr);
  // Uncollected earnings are planted so that a sale which also paid them would show 1330 instead
  // of 1250.
  three->brainletEarned = 80;
  f.hub->playerBrainlet = three;
  f.hub->sellBrairotButton->SetActive(true);
  f.ButtonNamed("SellButton")->Click();
  // No frame runs between the two sales, so the second meets the same state the click left behind.
  // Paying twice would give 2500.
  f.hub->SellBrainrot();  // the same press again before it is gone
  EXPECT_EQ(Constants::Getprefs(Constants::Cash), 1250) << "the sell price only, once";
  EXPECT_EQ(Constants::Getprefstring("PurchasedBrainrots_Brainrot"), "5:1;");
  EXPECT_FALSE(f.hub->playerHouse->occupied[0]);
  EXPECT_FALSE(f.hub->sellBrairotButton->activeSelf());
  // The sold brainrot may still be found until a frame has passed, so the slot is searched only
  // after this step.
  f.t.Step(1);
  EXPECT_EQ(InSlot(f, 0), nullptr);
  EXPECT_EQ(f.hub->playerHouse->GetFreePointIndex(), 0) << "the next brainrot takes the freed slot";
}

TEST(MainRoad, EachModeKeepsItsOwnHouse) {
  GameplayFixture f(0, 1);
  EXPECT_EQ(GameManagerSteal::CurrentMode, GameMode::Car);
  Constants::SetPrefstring("PurchasedBrainrots_Car", "3:0;11:1;");
  Constants::SetPrefstring("PurchasedBrainrots_Brainrot", "7:4;");
  f.Restart();
  f.t.RunSeconds(0.7f);
  ASSERT_NE(InSlot(f, 0), nullptr);
  ASSERT_NE(InSlot(f, 1), nullptr);
  EXPECT_EQ(InSlot(f, 1)->brainletId, 11);
  EXPECT_EQ(InSlot(f, 1)->nameText->text(), "Comet Hypercar") << "mode Car shows the car names";
  // Slot 4 is named only in the other mode's string, so a brainrot here would mean the houses had
  // mixed.
  EXPECT_EQ(InSlot(f, 4), nullptr);
  EXPECT_EQ(Constants::Getprefstring("PurchasedBrainrots_Brainrot"), "7:4;");
  EXPECT_EQ(Constants::Getprefstring("PurchasedBrainrots_All"), "");
}

TEST(MainRoad, MalformedSaveStringsLoadTheValidRecordsOnly) {
  GameplayFixture f;
  // Only 3:0 and 4:1 survive. The second 3:0 repeats a slot, 2:99 and 15:3 are out of range, and
  // the rest are malformed or negative. Reading 7:2:1 as 7:2 would put a third brainrot in the
  // house and fail the count below.
  const std::string stored = "x;3:0;3:0;2:99;-1:2;15:3;4:1;9:;:5;7:2:1;;";
  Constants::SetPrefstring("PurchasedBrainrots_Brainrot", stored);
  f.Restart();
  f.t.RunSeconds(0.7f);
  EXPECT_EQ(Standing(f).size(), 2u);
  ASSERT_NE(InSlot(f, 0), nullptr);
  EXPECT_EQ(InSlot(f, 0)->brainletId, 3);
  ASSERT_NE(InSlot(f, 1), nullptr);
  EXPECT_EQ(InSlot(f, 1)->brainletId, 4);
  EXPECT_TRUE(f.t.log().Contains("House save string: dropped record 'x': malformed"));
  EXPECT_TRUE(f.t.log().Contains("House save string: dropped record '3:0': slot already saved"));
  EXPECT_TRUE(f.t.log().Contains("House save string: dropped record '2:99': no such slot"));
  EXPECT_TRUE(f.t.log().Contains("House save string: dropped record '15:3': unknown brainrot"));
  EXPECT_EQ(Constants::Getprefstring("PurchasedBrainrots_Brainrot"), "3:0;4:1;") << "the string names the house";
  EXPECT_TRUE(f.t.log().Contains("LOAD Brainrots : "));
}

TEST(MainRoad, AParadeArrivalClearsTheGuideLine) {
  GameplayFixture f(0);
  f.t.RunSeconds(0.6f);
  ASSERT_TRUE(f.hub->pathDraw->target) << "the free brainrot set the guide target";
  // The first shop point walks 120 units at 3 per second.
  ASSERT_TRUE(f.t.RunUntil([&] { return !f.hub->pathDraw->target; }, 45.f));
  // 120 units at 3 per second take 40 s, so a line cleared before 39 s was not cleared by the
  // arrival.
  EXPECT_GE(f.t->time().time, 39.0);
}

TEST(MainRoad, AWalkerGetsHomeThroughTheLockedDoor) {
  GameplayFixture f(10000);
  // Locked before the purchase, so the door is shut for the whole walk.
  f.hub->LockPlayerHouse();
  ASSERT_FALSE(f.hub->playerHouse->isUnlocked);
  ASSERT_TRUE(f.BuyAtShopPoint(2));
  ASSERT_TRUE(f.t.RunUntil([&] { return InSlot(f, 0) != nullptr; }, 90.f))
      << "the locked door kept the walker out";
}

// The sale parade at every frame rate from 20 fps up, over two whole cycles: each shop point
// walks at the parade's speed alone (a second mover would double it), and it is back at the
// start a good while before its next turn, so no turn finds it still walking.
TEST(MainRoad, TheParadeKeepsItsGapsAtEveryFrameRate) {
  // Steady frames, and frames whose times vary about the rate as a device's do.
  const float steady[] = {1.f};
  // The seven factors add up to 7, so the average frame time still matches the rate under test.
  const float uneven[] = {1.f, 1.3f, 0.8f, 1.1f, 0.7f, 1.2f, 0.9f};
  for (int fps : {20, 25, 30, 40, 60})
    for (std::span<const float> jitter : {std::span<const float>(steady), std::span<const float>(uneven)}) {
      SCOPED_TRACE(::testing::Message() << fps << " fps" << (jitter.size() > 1 ? ", uneven frames" : ""));
      const float dt = 1.f / static_cast<float>(fps);
      GameplayFixture f(0, 0, dt);
      auto parades = f.t->FindObjectsOfType<BrainrotObjectMover>();
      ASSERT_EQ(parades.size(), 1u);
      const BrainrotObjectMover& parade = *parades[0];
      std::vector<GameObject*> objects;
      for (const auto& h : parade.brainrotObjects) objects.push_back(h.Get());
      ASSERT_EQ(objects.size(), 8u);
      // One cycle is the time until the first shop point's turn comes round again: eight starts,
      // one delay apart.
      const double cycle = static_cast<double>(objects.size()) * parade.delayBetweenStarts;
      std::vector<Vector3> last(objects.size());
      std::vector<bool> wasOn(objects.size(), false);
      // Minus one marks a shop point that has not yet finished a walk, which keeps its first start
      // from counting as a return.
      std::vector<double> offSince(objects.size(), -1);
      int tooFast = 0, takenBack = 0, turns = 0;
      double leastRest = 1e9;
      size_t frame = 0;
      while (f.t->time().time < 2 * cycle + 2) {
        const float frameTime = dt * jitter[frame++ % jitter.size()];
        f.t->Step(frameTime);
        const double now = f.t->time().time;
        // The furthest one mover can go in this frame, plus 1% and a hair for rounding. At speed 3
        // and a 0.05 s frame that is about 0.152, while two movers would cover 0.3.
        const float step = parade.speed * frameTime * 1.01f + 1e-4f;
        for (size_t i = 0; i < objects.size(); ++i) {
          const bool on = objects[i]->activeSelf();
          const Vector3 at = objects[i]->transform().position();
          // Movement is compared only between two active frames, so the jump back to the start
          // while switched off is not counted.
          if (on && wasOn[i]) {
            // The parade walks toward +x, so a smaller x means the point was sent back in
            // mid-walk.
            if (at.x < last[i].x)
              ++takenBack;
            else if (Vector3::Distance(at, last[i]) > step)
              ++tooFast;
          }
          if (!on && wasOn[i]) offSince[i] = now;
          if (on && !wasOn[i] && offSince[i] >= 0) {
            ++turns;
            leastRest = std::min(leastRest, now - offSince[i]);
          }
          wasOn[i] = on;
          last[i] = at;
        }
      }
      EXPECT_EQ(tooFast, 0) << "frames where a shop point had two movers";
      EXPECT_EQ(takenBack, 0) << "turns that found their shop point still walking";
      EXPECT_GE(turns, 8) << "every shop point came round again";
      // The rest keeps its huge starting value if no point ever returns, so this check means
      // something only together with the count of turns above.
      EXPECT_GE(leastRest, 1.0) << "the least time a shop point waited at the start for its turn";
    }
}
