/*
 * Drives the shop and the parade of shop points that supplies it. The shop tests run the gameplay
 * scene: they switch a point on, store it on the hub as the one the player stands at, press buy,
 * and then check cash, slot, message and save string. The parade tests build a small world with
 * two ends and a few objects, and follow the objects frame by frame to check when they start and
 * how fast they walk.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/WorldText.h"
#include "game/gameplay/BrainletForPurchase.h"
#include "game/gameplay/BrainrotSelectorActivator.h"
#include "game/gameplay/BrainrotObjectMover.h"
#include "game/gameplay/House.h"
#include "game/gameplay/HouseSaveString.h"
#include "game/gameplay/PathDraw.h"
#include "game/gameplay/PurchasedBrainrot.h"
#include "tests/support/GameplayFixture.h"

using namespace engine;
using testsupport::GameplayFixture;

namespace {
// Null when the scene lacks the object or it has no purchase component.
BrainletForPurchase* ShopPoint(GameplayFixture& f, int id) {
  GameObject* go = f.Named("ShopPoint_" + std::to_string(id));
  return go ? go->GetComponent<BrainletForPurchase>() : nullptr;
}
// Stands the player at a shop point as the trigger zone will.
void StandAt(GameplayFixture& f, BrainletForPurchase* shop) {
  // The purchase works on the point stored here, so it has to be set before a buy press; with none
  // stored, a press takes no cash.
  f.hub->currentBrainlet = shop;
  f.hub->currenttriggeredBrainrot = shop->brainletId;
  f.hub->purchaseBrairotButton->SetActive(true);
}
}  // namespace

TEST(Shop, BuyingNeedsTheFullPriceAndTakesItOnce) {
  // 249 is one short of the price of 250, the closest balance that must be refused.
  GameplayFixture f(249);
  f.t.RunSeconds(0.6f);
  BrainletForPurchase* shop = ShopPoint(f, 1);  // price 250
  ASSERT_NE(shop, nullptr);
  // Switched on by hand instead of waiting for its turn in the parade. The price and its label are
  // checked after it has been active for a while.
  shop->gameObject().SetActive(true);
  f.t.RunSeconds(0.6f);
  ASSERT_EQ(shop->brainletPrice, 250);
  EXPECT_EQ(shop->priceText->text(), "Price: 250$");
  StandAt(f, shop);
  f.ButtonNamed("BuyButton")->Click();
  EXPECT_TRUE(f.hub->MessagePanel->activeSelf());
  EXPECT_EQ(f.hub->MessageText->text(), "Not enough cash to buy brainrot!");
  EXPECT_TRUE(f.t.log().Contains("Not enough cash to buy brainrot!"));
  // A refusal for lack of cash keeps the point and its button, so the same press can succeed once
  // the cash is there.
  EXPECT_EQ(f.hub->currentBrainlet.Get(), shop) << "the shop point stays stored";
  EXPECT_TRUE(f.hub->purchaseBrairotButton->activeSelf());

  // Exactly the price is enough, and it brings the balance to 0 and not below.
  Constants::SetPref(Constants::Cash, 250);
  f.ButtonNamed("BuyButton")->Click();
  EXPECT_EQ(Constants::Getprefs(Constants::Cash), 0);
  EXPECT_FALSE(shop->gameObject().activeSelf());
  EXPECT_FALSE(f.hub->purchaseBrairotButton->activeSelf());
  EXPECT_FALSE(f.hub->currentBrainlet);
  EXPECT_EQ(f.hub->currenttriggeredBrainrot, -1);
  EXPECT_EQ(f.t->FindObjectsOfType<PurchasedBrainrot>().size(), 1u);
  EXPECT_EQ(Constants::Getprefstring("PurchasedBrainrots_Brainrot"), "1:0;") << "saved with the payment";
  f.hub->OnPress_BuyBrainrot();  // no shop point stored: only the click
  EXPECT_EQ(Constants::Getprefs(Constants::Cash), 0);
}

TEST(Shop, FullHouseRefusesWithTheMessageAndPaysNothing) {
  GameplayFixture f(1000000);
  House* home = f.hub->playerHouse.Get();
  // GetFreePointIndex reserves the slot it returns, so calling it until it gives -1 fills the
  // house; the loop needs no body.
  while (home->GetFreePointIndex() != -1) {
  }
  BrainletForPurchase* shop = ShopPoint(f, 2);
  shop->gameObject().SetActive(true);
  f.t.RunSeconds(0.6f);
  StandAt(f, shop);
  f.hub->OnPress_BuyBrainrot();
  EXPECT_EQ(f.hub->MessageText->text(), "There is no slot Available in your House\r\n\r\nSell some Brainrots to free up slots");
  EXPECT_TRUE(f.t.log().Contains(" No free slot available!"));
  EXPECT_EQ(Constants::Getprefs(Constants::Cash), 1000000);
  EXPECT_TRUE(shop->gameObject().activeSelf()) << "the shop point walks on";
  // Unlike a refusal for lack of cash, a full house forgets the stored point, yet the buy button
  // stays on.
  EXPECT_FALSE(f.hub->currentBrainlet);
  EXPECT_TRUE(f.hub->purchaseBrairotButton->activeSelf());
}

TEST(Shop, FreeBrainrotSetsTheGuideLineAndAnArrivalClearsIt) {
  GameplayFixture f(0);
  PathDraw* line = f.hub->pathDraw.Get();
  ASSERT_NE(line, nullptr);
  f.t.RunSeconds(0.6f);
  BrainletForPurchase* free = ShopPoint(f, 0);
  ASSERT_TRUE(free->gameObject().activeSelf()) << "the first parade object starts at once";
  // The free point becomes the target of the guide line as soon as it is out, without the player
  // going near it.
  EXPECT_EQ(line->target.Get(), &free->transform());
  EXPECT_TRUE(f.t.log().Contains("Zero price brainlet \u2192 Path target set: ShopPoint_0"));
  StandAt(f, free);
  f.hub->OnPress_BuyBrainrot();
  EXPECT_EQ(Constants::Getprefs(Constants::Cash), 0);
  // No time has run since the press, so it is the purchase that clears the target and not the
  // brainrot reaching the house.
  EXPECT_FALSE(line->target) << "every purchase clears the guide target";
}

TEST(Shop, ModeAllWalkerKeepsTheShopPointsLook) {
  GameplayFixture f(100000, 2);
  BrainletForPurchase* shop = ShopPoint(f, 3);
  shop->gameObject().SetActive(true);
  f.t.RunSeconds(0.6f);
  StandAt(f, shop);
  // Read before the purchase, as the point's look is what the walker has to copy.
  const int look = shop->GetComponent<BrainrotSelectorActivator>()->currentActiveObject;
  f.hub->OnPress_BuyBrainrot();
  auto walkers = f.t->FindObjectsOfType<PurchasedBrainrot>();
  ASSERT_EQ(walkers.size(), 1u);
  EXPECT_EQ(walkers[0]->GetComponent<BrainrotSelectorActivator>()->currentActiveObject, look);
}

// Five objects 2 s apart make a cycle of 10 s. The road of 16 at speed 2 takes 8 s, so an object
// is back at the start before its next turn.
TEST(Parade, EachObjectsTurnComesEveryCountTimesDelay) {
  engine::testing::TestWorld t(0.1f);
  GameObject* start = t->CreateGameObject("start");
  GameObject* end = t->CreateGameObject("end");
  end->transform().SetPosition({16, 0, 0});
  GameObject* root = t->CreateGameObject("parade");
  // Kept inactive while the fields are filled in, so the parade starts with its ends, timing and
  // objects all set.
  root->SetActive(false);
  auto* parade = root->AddComponent<BrainrotObjectMover>();
  parade->startPoint = &start->transform();
  parade->endPoint = &end->transform();
  parade->speed = 2.f;
  parade->delayBetweenStarts = 2.f;
  std::vector<GameObject*> objects;
  for (int i = 0; i < 5; ++i) {
    objects.push_back(t->CreateGameObject("o" + std::to_string(i)));
    parade->brainrotObjects.push_back(objects.back());
  }
  root->SetActive(true);
  // Record the times each object is switched on.
  std::vector<std::vector<double>> starts(5);
  std::vector<bool> was(5, false);
  // 260 frames of 0.1 s are 26 s, enough for two starts of the last object, at about 8 s and 18 s.
  for (int frame = 0; frame < 260; ++frame) {
    t.Step(1);
    for (int i = 0; i < 5; ++i) {
      const bool on = objects[static_cast<size_t>(i)]->activeSelf();
      // Notes the change from off to on, so an object that stays on for many frames counts as one
      // start.
      if (on && !was[static_cast<size_t>(i)]) starts[static_cast<size_t>(i)].push_back(t->time().time);
      was[static_cast<size_t>(i)] = on;
    }
  }
  for (int i = 0; i < 5; ++i) {
    ASSERT_GE(starts[static_cast<size_t>(i)].size(), 2u) << i;
    // Starts are seen at frame ends, so the tolerance allows for one and a half frames of 0.1 s.
    EXPECT_NEAR(starts[static_cast<size_t>(i)][1] - starts[static_cast<size_t>(i)][0], 10.0, 0.15) << i;
  }
  EXPECT_NEAR(starts[1][0] - starts[0][0], 2.0, 0.15);
  // An object reaches the end after 8 s, is switched off and put back at the start.
  t.Step(1);
  for (GameObject* o : objects) {
    // Objects still switched on are somewhere along the road, so their position is not checked.
    if (!o->activeSelf()) {
      EXPECT_EQ(o->transform().position(), start->transform().position());
    }
  }
}

// A parade whose walk is longer than its cycle: each turn takes its object back to the start
// from the road, and from there one mover walks it at the parade's speed.
TEST(Parade, ATurnThatFindsItsObjectStillWalkingRestartsItWithOneMover) {
  // Two objects 1 s apart give a cycle of 2 s, but the road of 2.5 at speed 1 takes 2.5 s. Each
  // turn therefore finds its object at about x = 2. Several frame times are tried because the
  // order of the turn and the walk can fall differently within a frame.
  for (float dt : {0.02f, 1.f / 30.f, 0.04f, 0.05f, 0.1f}) {
    SCOPED_TRACE(::testing::Message() << "frame time " << dt);
    engine::testing::TestWorld t(dt);
    GameObject* start = t->CreateGameObject("start");
    GameObject* end = t->CreateGameObject("end");
    end->transform().SetPosition({2.5f, 0, 0});
    GameObject* root = t->CreateGameObject("parade");
    root->SetActive(false);
    auto* parade = root->AddComponent<BrainrotObjectMover>();
    parade->startPoint = &start->transform();
    parade->endPoint = &end->transform();
    parade->speed = 1.f;
    parade->delayBetweenStarts = 1.f;
    GameObject* objects[] = {t->CreateGameObject("o0"), t->CreateGameObject("o1")};
    for (GameObject* o : objects) parade->brainrotObjects.push_back(o);
    root->SetActive(true);
    float last[2] = {0, 0};
    int tooFast = 0, restarts = 0;
    // In 9 s the first object is taken back at about 2, 4, 6 and 8 s and the second at about 3, 5
    // and 7 s. That makes seven, so asking for at least 6 leaves room for frame timing.
    for (int frame = 0; frame * dt < 9.f; ++frame) {
      t.Step(1);
      for (int i = 0; i < 2; ++i) {
        // The walk goes towards larger x, so a smaller x means a return to the start. A forward
        // move may be speed times dt, plus a small margin for rounding. At dt 0.1 the limit is
        // about 0.101, while two movers would cover 0.2.
        const float x = objects[i]->transform().position().x;
        if (x < last[i])
          ++restarts;
        else if (x - last[i] > parade->speed * dt * 1.01f + 1e-5f)
          ++tooFast;
        last[i] = x;
      }
    }
    EXPECT_EQ(tooFast, 0) << "frames where an object had two movers";
    EXPECT_GE(restarts, 6) << "each turn took its object back to the start";
  }
}
