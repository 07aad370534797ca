// The player's zone handler, stealing and carrying, against the real gameplay scene.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "game/gameplay/BrainletForPurchase.h"
#include "game/gameplay/BrainrotSteal.h"
#include "game/gameplay/House.h"
#include "game/gameplay/PlayerBrainrot.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/Trailhead/ThirdPersonController.h"
#include "game/gameplay/WeaponTrigger.h"
#include "tests/support/GameplayFixture.h"

using namespace engine;
using testsupport::GameplayFixture;


// Drives the player's enter and exit handlers with one made-up zone per tag and checks which hub
// button or panel appears. What appears depends on the zone's tag, on whether the player carries a
// brainrot, on where a stealable brainrot stands and on the house lock.
TEST(PlayerZones, TagTableAgainstCarryingAndHouseState) {
  GameplayFixture f(0);
  PlayerController* pc = f.hub->playerController.Get();
  ASSERT_NE(pc, nullptr);
  GameManagerSteal* gm = f.hub;
  // Builds a bare zone: the tag selects the branch in the handler and the collider is what the
  // handler receives. The zones share one spot, which does no harm because they are entered by
  // calling the handler and not by walking.
  auto zone = [&](const std::string& tag) -> GameObject* {
    GameObject* go = f.t->CreateGameObject("Zone_" + tag);
    go->SetTag(tag);
    go->transform().SetPosition({200, 0, 200});
    go->AddComponent<BoxCollider>();
    return go;
  };
  GameObject* buy = zone("BuyBrainrot");
  buy->AddComponent<BrainletForPurchase>()->brainletId = 3;
  GameObject* sell = zone("SellBrainrot");
  sell->AddComponent<PlayerBrainrot>()->brainletId = 5;
  GameObject* steal = zone("StealBrainrot");
  auto* stealable = steal->AddComponent<BrainrotSteal>();
  stealable->brainletId = 6;
  GameObject* weapon = zone("Weapon");
  weapon->AddComponent<WeaponTrigger>()->weaponId = 2;
  GameObject* door = zone("CloseHouse");
  f.t.Step(1);
  auto enter = [&](GameObject* z) { pc->OnTriggerEnter(*z->GetComponent<Collider>()); };
  auto exit = [&](GameObject* z) { pc->OnTriggerExit(*z->GetComponent<Collider>()); };

  struct Row {
    GameObject* zone;
    bool carrying;
    // A pointer to member lets each row name the hub field to check, so a single loop serves
    // different buttons and the weapon panel.
    GameManagerSteal::ObjectRef GameManagerSteal::*button;
    bool shown;
  };
  // Carrying blocks buying and taking another brainrot, but at an owned brainrot the collect
  // button still appears.
  const Row rows[] = {
      {buy, false, &GameManagerSteal::purchaseBrairotButton, true},
      {buy, true, &GameManagerSteal::purchaseBrairotButton, false},
      {sell, false, &GameManagerSteal::sellBrairotButton, true},
      {sell, true, &GameManagerSteal::collectBrairotCashButton, true},
      {steal, false, &GameManagerSteal::takeBrainrotButton, true},
      {steal, true, &GameManagerSteal::takeBrainrotButton, false},
      {weapon, false, &GameManagerSteal::weaponPanel, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.zone->tag() + (r.carrying ? " carrying" : ""));
    // The flag is set directly, so a row tests the zone rule alone, without the weapon and
    // animation changes of a real pick-up.
    pc->hasBrainlet = r.carrying;
    enter(r.zone);
    EXPECT_EQ((gm->*(r.button))->activeSelf(), r.shown);
    // Leaving must hide the button in the carrying rows too, where it may never have been shown.
    exit(r.zone);
    EXPECT_FALSE((gm->*(r.button))->activeSelf());
  }
  pc->hasBrainlet = false;
  enter(buy);
  EXPECT_EQ(gm->currenttriggeredBrainrot, 3);
  exit(buy);
  EXPECT_EQ(gm->currenttriggeredBrainrot, -1);
  EXPECT_FALSE(gm->currentBrainlet);
  enter(weapon);
  EXPECT_EQ(gm->currentTriggeredWeapon, 2);
  exit(weapon);
  EXPECT_EQ(gm->currentTriggeredWeapon, 0) << "weapon 0 after leaving, not -1";
  // The same zone now offers stealing instead of taking, because the location of the brainrot
  // decides between the two buttons.
  stealable->location = BrainrotSteal::BrainrotLocation::EnemyHouse;
  enter(steal);
  EXPECT_TRUE(gm->stealBrairotButton->activeSelf());
  EXPECT_FALSE(gm->takeBrainrotButton->activeSelf());
  EXPECT_EQ(gm->currentTriggeredStealBrainrot, 6);
  // A real pick-up happens inside the zone, so the player walks out with the flag already set. The
  // exit then hides the button but must keep id 6, since the carry still refers to it.
  pc->hasBrainlet = true;
  exit(steal);
  EXPECT_EQ(gm->currentTriggeredStealBrainrot, 6) << "a carried brainrot keeps its targets";
  EXPECT_FALSE(gm->stealBrairotButton->activeSelf());
  pc->hasBrainlet = false;

  // The door zone shows exactly one of the two buttons.
  gm->playerHouse->isUnlocked = true;
  enter(door);
  EXPECT_TRUE(gm->lockHouseButton->activeSelf());
  EXPECT_FALSE(gm->unlockHouseButton->activeSelf());
  EXPECT_TRUE(f.t.log().Contains("House is unlocked, showing lock button."));
  // The buttons are chosen on entry, so the player leaves and enters again for the changed lock
  // state to show.
  exit(door);
  gm->playerHouse->isUnlocked = false;
  enter(door);
  EXPECT_FALSE(gm->lockHouseButton->activeSelf());
  EXPECT_TRUE(gm->unlockHouseButton->activeSelf());
  EXPECT_TRUE(f.t.log().Contains("House is locked, showing unlock button."));
}

TEST(Stealing, TakeCarryDropAndTheHouseRemembersIt) {
  GameplayFixture f(0);
  PlayerController* pc = f.hub->playerController.Get();
  f.t.Step(2);
  auto* street = f.Named("StreetBrainrot0")->GetComponent<BrainrotSteal>();
  ASSERT_NE(street, nullptr);
  const Vector3 start = street->transform().position();
  // The press needs both the target and its id: the id also picks which carried model is shown on
  // the player.
  f.hub->stealBrainlet = street;
  f.hub->currentTriggeredStealBrainrot = street->brainletId;
  f.hub->takeBrainrotButton->SetActive(true);
  // The click runs through the scene's real button, so its wiring to the hub is tested as well as
  // the steal itself.
  ASSERT_TRUE(f.ButtonNamed("TakeButton")->Click());
  EXPECT_TRUE(f.t.log().Contains("StreetBrainrot0: Stolen by player."));
  EXPECT_TRUE(f.t.log().Contains("ALARMMMMMMM!"));
  EXPECT_FALSE(street->gameObject().activeSelf());
  EXPECT_TRUE(pc->hasBrainlet);
  // While carrying, the weapon is put away and the pick layer takes over; dropping has to undo
  // both, as the checks after DropBrainrot show.
  EXPECT_FALSE(pc->weaponParent->activeSelf());
  EXPECT_TRUE(pc->animator->GetBool("IsPicked"));
  EXPECT_EQ(pc->animator->GetLayerWeight(pc->pickLayerIndex), 1.f);
  // The carried models are indexed by brainrot id, so the list needs an entry for each id that can
  // be stolen.
  EXPECT_TRUE(f.hub->playerStealBrainlets[static_cast<size_t>(street->brainletId)]->activeSelf());

  f.hub->DropBrainrot();
  EXPECT_FALSE(pc->hasBrainlet);
  EXPECT_TRUE(pc->weaponParent->activeSelf());
  EXPECT_EQ(pc->animator->GetLayerWeight(pc->pickLayerIndex), 0.f);
  EXPECT_FALSE(f.hub->playerStealBrainlets[static_cast<size_t>(street->brainletId)]->activeSelf());
  // The saved text is id, colon, house slot, semicolon: brainrot 4 went into slot 0, the first one
  // of the empty house.
  EXPECT_EQ(Constants::Getprefstring("PurchasedBrainrots_Brainrot"), "4:0;") << "dropped and saved at once";
  f.t.Step(1);
  EXPECT_EQ(f.t->FindObjectsOfType<PlayerBrainrot>().size(), 1u);

  // The street brainrot stands again at its start 30 s after it was taken.
  f.t.RunSeconds(29.f);
  EXPECT_FALSE(street->gameObject().activeSelf());
  f.t.RunSeconds(1.2f);
  EXPECT_TRUE(street->gameObject().activeSelf());
  EXPECT_EQ(street->transform().position(), start);
  EXPECT_FALSE(street->isTaken);
}

TEST(Stealing, CaptureReturnsTheBrainrotOnceAndPressesNeedATarget) {
  GameplayFixture f(0);
  PlayerController* pc = f.hub->playerController.Get();
  f.t.Step(2);
  EXPECT_FALSE(f.hub->OnPlayerCaughtWhileCarryingStolenBrainrot()) << "nothing carried";
  f.hub->OnPress_StealBrainrot();  // no target: nothing happens
  EXPECT_FALSE(pc->hasBrainlet);
  // The test needs a brainrot that stands in another house and has no guard; if several match, the
  // last one found is used.
  auto houseBrainrots = f.t->FindObjectsOfType<BrainrotSteal>();
  BrainrotSteal* inHouse = nullptr;
  for (auto* b : houseBrainrots)
    if (b->location == BrainrotSteal::BrainrotLocation::EnemyHouse && !b->isGuarded) inHouse = b;
  ASSERT_NE(inHouse, nullptr);
  const Vector3 start = inHouse->transform().position();
  f.hub->stealBrainlet = inHouse;
  f.hub->currentTriggeredStealBrainrot = inHouse->brainletId;
  f.hub->OnPress_StealBrainrot();
  ASSERT_TRUE(pc->hasBrainlet);
  // 40 s is well past the 30 s after which a street brainrot returns, so its absence here shows
  // that the timed return does not apply to this one.
  f.t.RunSeconds(40.f);
  EXPECT_FALSE(inHouse->gameObject().activeSelf()) << "a brainrot of another house does not come back by itself";
  // Capture ends the carry and puts the brainrot back at its start at once. The result tells the
  // caller whether something was carried, and the second call returns false because the first has
  // already cleared it.
  EXPECT_TRUE(f.hub->OnPlayerCaughtWhileCarryingStolenBrainrot());
  EXPECT_FALSE(f.hub->OnPlayerCaughtWhileCarryingStolenBrainrot()) << "a second capture finds nothing";
  EXPECT_TRUE(inHouse->gameObject().activeSelf());
  EXPECT_EQ(inHouse->transform().position(), start);
  EXPECT_FALSE(pc->hasBrainlet);
  EXPECT_EQ(f.hub->currentTriggeredStealBrainrot, -1);
  EXPECT_EQ(Constants::Getprefs(Constants::Cash), 0);
}

TEST(Stealing, DropIntoAFullHouseWaitsAndKeepsTheCarry) {
  GameplayFixture f(0);
  PlayerController* pc = f.hub->playerController.Get();
  f.t.Step(2);
  House* home = f.hub->playerHouse.Get();
  // Asking for a free point also reserves it, which is why this loop ends: each call takes one
  // slot until -1 reports a full house. Code that merely wants to look must not use this call, or
  // it has to give the slot back with FreePoint.
  while (home->GetFreePointIndex() != -1) {
  }
  auto* street = f.Named("StreetBrainrot1")->GetComponent<BrainrotSteal>();
  f.hub->stealBrainlet = street;
  f.hub->currentTriggeredStealBrainrot = street->brainletId;
  f.hub->OnPress_StealBrainrot();
  GameObject* dropZone = f.Named("DropBrainrotZone");
  ASSERT_NE(dropZone, nullptr);
  // With no slot free, entering the drop zone shows the message and changes nothing else: the
  // brainrot stays in the player's hands and is not lost.
  pc->OnTriggerEnter(*dropZone->GetComponent<Collider>());
  EXPECT_TRUE(pc->hasBrainlet);
  EXPECT_EQ(f.hub->MessageText->text(), "There is no slot Available in your House\r\n\r\nSell some Brainrots to free up slots");
  EXPECT_TRUE(f.hub->playerStealBrainlets[static_cast<size_t>(street->brainletId)]->activeSelf());
  f.hub->DropBrainrot();  // called straight, with no slot free: the carry goes on as well
  EXPECT_TRUE(pc->hasBrainlet);
  EXPECT_TRUE(pc->animator->GetBool("IsPicked"));
  EXPECT_TRUE(f.hub->playerStealBrainlets[static_cast<size_t>(street->brainletId)]->activeSelf());
  // A refused drop must not write a record, or the brainrot would be both saved as owned and still
  // carried.
  EXPECT_EQ(Constants::Getprefstring("PurchasedBrainrots_Brainrot"), "");
  // Slot 3 is now the single free one, so the next drop has to land there, and the saved text ends
  // in :3; as proof.
  home->FreePoint(3);
  pc->OnTriggerEnter(*dropZone->GetComponent<Collider>());
  EXPECT_FALSE(pc->hasBrainlet);
  // A completed drop clears the target id, unlike walking out of the steal zone while carrying.
  EXPECT_EQ(f.hub->currentTriggeredStealBrainrot, -1);
  EXPECT_EQ(Constants::Getprefstring("PurchasedBrainrots_Brainrot"), std::to_string(street->brainletId) + ":3;");
}
