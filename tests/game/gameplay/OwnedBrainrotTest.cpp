/*
 * Checks how an owned brainrot builds up earnings, shows them on its labels and pays them out. The
 * fixture places one standing brainrot and a hub in a small test world and runs one frame before
 * the test body starts. The tests then advance game time in fixed steps, so a payment falls on a
 * known frame. Collecting moves the stored amount into the saved cash.
 */
#include <gtest/gtest.h>

#include "content/TownKit.h"
#include "engine/core/World.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/WorldText.h"
#include "game/gameplay/Constants.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/PlayerBrainrot.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
struct Standing {
  explicit Standing(float dt, int id = 3) : t(dt) {
    hub = t->CreateGameObject("hub")->AddComponent<GameManagerSteal>();
    brainrot = t->Instantiate(content::town::StandingTemplate(id), {}, {})->GetComponent<PlayerBrainrot>();
    t.Step(1);
  }
  TestWorld t;
  GameManagerSteal* hub;
  PlayerBrainrot* brainrot;
};
}  // namespace

TEST(OwnedBrainrot, EarnsOncePerSecondOfGameTimeFrameByFrame) {
  Standing s(0.3f);  // id 3 earns 15 per second
  EXPECT_EQ(s.brainrot->earnedText->text(), "0$");
  // The fixture's frame has already run, so the timer is zeroed to make the step counts below
  // start at a full second.
  s.brainrot->timer = 0.f;
  s.brainrot->brainletEarned = 0;
  s.brainrot->brainletEarning = 5;
  s.t.Step(3);
  EXPECT_EQ(s.brainrot->brainletEarned, 0);
  s.t.Step(1);  // 1.2 s
  EXPECT_EQ(s.brainrot->brainletEarned, 5);
  s.t.Step(3);  // 2.1 s: the part above a second was dropped, so not yet
  EXPECT_EQ(s.brainrot->brainletEarned, 5);
  s.t.Step(1);
  EXPECT_EQ(s.brainrot->brainletEarned, 10);
  s.t->SetTimeScale(0.f);
  s.t.Step(20);
  EXPECT_EQ(s.brainrot->brainletEarned, 10) << "nothing is earned while paused";
}

TEST(OwnedBrainrot, LabelsAndCollect) {
  Standing s(0.25f);
  EXPECT_EQ(s.brainrot->nameText->text(), "Fernetto Whistlone");
  EXPECT_EQ(s.brainrot->priceText->text(), "Sell: 1.3K$");
  s.brainrot->brainletEarning = 1200;
  // Two payments of 1200 fall within these 2 s, giving 2400, which the label shortens to 2.4K$.
  s.t.RunSeconds(2.f);
  EXPECT_EQ(s.brainrot->earnedText->text(), "2.4K$");

  Constants::SetPref(Constants::Cash, 100);
  s.brainrot->brainletEarned = 0;
  // With nothing earned, collecting changes no cash and writes no log line.
  s.brainrot->CollectEarnings(*s.hub);
  EXPECT_EQ(Constants::Getprefs(Constants::Cash), 100);
  EXPECT_FALSE(s.t.log().ContainsSubstring("Collected coins"));
  s.brainrot->brainletEarned = 37;
  s.hub->playerBrainlet = s.brainrot;
  // This time the payout goes through the hub, which collects from the brainrot in playerBrainlet:
  // 100 + 37 = 137.
  s.hub->CollectCash();
  EXPECT_EQ(Constants::Getprefs(Constants::Cash), 137);
  EXPECT_EQ(s.brainrot->earnedText->text(), "0$");
  EXPECT_TRUE(s.t.log().Contains(" Collected coins from Fernetto Whistlone"));
}

TEST(OwnedBrainrot, MissingRecordEarnsNothing) {
  TestWorld t(0.5f);
  auto tmpl = content::town::StandingTemplate(3);
  GameObject* go = t->Instantiate(tmpl, {}, {});
  auto* b = go->GetComponent<PlayerBrainrot>();
  // The id is replaced before the first step, so the brainrot looks up its record with 40 and not
  // with the template's 3.
  b->brainletId = 40;  // no such record
  t.Step(1);
  t.RunSeconds(3.f);
  EXPECT_EQ(b->brainletEarned, 0);
  EXPECT_TRUE(t.log().Contains("BrainrotData not found for id 40"));
}
