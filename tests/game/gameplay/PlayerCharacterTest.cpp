// Equipment, attack, health and the knock-down of the player in the real gameplay scene.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/BrainletForPurchase.h"
#include "game/gameplay/BrainrotSteal.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerHealth.h"
#include "game/gameplay/Trailhead/ThirdPersonController.h"
#include "tests/support/GameplayFixture.h"

using namespace engine;
using testsupport::GameplayFixture;

namespace {
// Takes the player's controller and health from the scene once the base fixture has built it. Both
// are raw pointers into that scene, so a test that calls Restart has to fetch the controller again
// from the hub, as WithChoices does.
struct PlayerFixture : GameplayFixture {
  PlayerFixture(int weapon = 0, int accessory = 0)
      : GameplayFixture(0, 0) {
    (void)weapon;
    (void)accessory;
    pc = hub->playerController.Get();
    health = pc->GetComponent<PlayerHealth>();
  }
  PlayerController* pc;
  PlayerHealth* health;
};

// Writes the stored choices, then restarts so the player's set-up reads them.
PlayerController* WithChoices(GameplayFixture& f, int weapon, int accessory) {
  Constants::SetPref(Constants::CurrentWeapon, weapon);
  Constants::SetPref(Constants::CurrentAccessory, accessory);
  f.Restart();
  f.t.Step(1);
  return f.hub->playerController.Get();
}
}  // namespace

TEST(PlayerCharacter, StoredEquipmentWithFallbacks) {
  GameplayFixture f;
  struct Case {
    int weapon, accessory;
    int shownWeapon, shownAccessory;  // -1: none
    const char* texture;
  };
  // Accessory ids 14 and 17 select a skin instead of an object to wear: 17 - 14 = 3 gives
  // skin_kid_3, and no accessory is shown. Ids outside the lists, such as weapon 99 or -1 and
  // accessory 18 or -4, fall back to item 0 with the default skin.
  const Case cases[] = {{0, 0, 0, 0, "skin_default"},  {2, 13, 2, 13, "skin_default"},
                        {1, 14, 1, -1, "skin_kid_0"},  {3, 17, 3, -1, "skin_kid_3"},
                        {99, -4, 0, 0, "skin_default"}, {-1, 18, 0, 0, "skin_default"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.weapon) + "/" + std::to_string(c.accessory));
    PlayerController* pc = WithChoices(f, c.weapon, c.accessory);
    ASSERT_NE(pc, nullptr);
    // Both loops compare the whole list, so an item left on from the previous case fails too. A
    // shown index of -1 equals no i and therefore expects each accessory to be off.
    for (size_t i = 0; i < pc->Weapons.size(); ++i)
      EXPECT_EQ(pc->Weapons[i]->activeSelf(), static_cast<int>(i) == c.shownWeapon) << "weapon " << i;
    for (size_t i = 0; i < pc->playerAccessories.size(); ++i)
      EXPECT_EQ(pc->playerAccessories[i]->activeSelf(), static_cast<int>(i) == c.shownAccessory) << "accessory " << i;
    EXPECT_EQ(pc->playerMat->mainTexture, c.texture);
  }
  EXPECT_TRUE(f.t.log().ContainsSubstring("CurrentWeapon 99 names no item; using 0"));
}

TEST(PlayerCharacter, CharacterSwapAndSkinGrant) {
  PlayerFixture f;
  PlayerController* pc = f.pc;
  pc->ChangePlayerCharacter(1);
  EXPECT_FALSE(pc->playerModels[0]->activeSelf());
  EXPECT_TRUE(pc->playerModels[1]->activeSelf());
  EXPECT_EQ(pc->animator->avatar(), "GirlAvatar");
  // The weapon holder has to move to the hand of the model now shown; left under the old hand it
  // would be hidden along with the old model.
  EXPECT_EQ(pc->weaponParent->transform().parent(), pc->playerHands[1].Get());
  // Choosing a skin also brings back character 0, so model, avatar and weapon hand must all switch
  // back together with the texture.
  pc->ChangePlayerTextureWithCharacter(2);
  EXPECT_TRUE(pc->playerModels[0]->activeSelf());
  EXPECT_EQ(pc->animator->avatar(), "HeroAvatar");
  EXPECT_EQ(pc->weaponParent->transform().parent(), pc->playerHands[0].Get());
  EXPECT_EQ(pc->playerMat->mainTexture, "skin_kid_2");
  pc->ChangeWeapon(7);  // out of range: refused, nothing changes
  EXPECT_TRUE(pc->Weapons[0]->activeSelf());
  pc->OnPress_HeroItem(1);  // no network installed, so no video is ready: nothing
  EXPECT_EQ(pc->playerMat->mainTexture, "skin_kid_2");
}

TEST(PlayerCharacter, AttackLayerStaysOnUntilOneClipAfterTheLastPress) {
  PlayerFixture f;
  PlayerController* pc = f.pc;
  const float clip = pc->attackClip->length;
  pc->Attack();
  EXPECT_EQ(pc->animator->GetLayerWeight(pc->attackLayerIndex), 1.f);
  // In clip lengths, the presses come at 0 and 0.5. At 1.4 the first swing would have ended, but
  // the second press is only 0.9 old, so the layer stays on. At 1.6 that press is 1.1 old and the
  // layer is off. A timer that did not restart on the second press would fail the check at 1.4.
  f.t.RunSeconds(clip / 2);
  pc->Attack();
  f.t.RunSeconds(clip * 0.9f);
  EXPECT_EQ(pc->animator->GetLayerWeight(pc->attackLayerIndex), 1.f);
  f.t.RunSeconds(clip * 0.2f);
  EXPECT_EQ(pc->animator->GetLayerWeight(pc->attackLayerIndex), 0.f);
}

TEST(PlayerHealthHits, KnockBackVelocityTable) {
  PlayerFixture f;
  const Vector3 p = f.pc->transform().position();
  struct Case {
    Vector3 attacker;
    float force;
    float length;
  };
  // The push direction is normalized with the height included, and the height is dropped
  // afterwards. In the third row the offset is 4 up and 3 across, so its length is 5, and 150 * 3
  // / 5 = 90 remains on the ground plane. In the last row the offset is zero and gives no
  // direction, so the result must be zero and not a division by zero.
  const Case cases[] = {
      {p + Vector3{0, 0, -3}, 0.f, 3.f},     // the default force
      {p + Vector3{-2, 0, 0}, 150.f, 150.f},
      {p + Vector3{0, 4, -3}, 150.f, 90.f},  // a height difference shortens the push
      {p, 150.f, 0.f},                       // no push from the player's own position
  };
  for (const Case& c : cases) {
    // A force of 0 stands for the default and still pushes, with length 3. The hits come without a
    // frame between them, so each row sees the velocity of its own hit.
    f.health->TakeDamage(10.f, c.attacker, PlayerHealth::DamageSource::Enemy, c.force);
    EXPECT_NEAR(f.health->knockbackVelocity.Magnitude(), c.length, 1e-3f);
    EXPECT_EQ(f.health->knockbackVelocity.y, 0.f);
    // A new hit starts the full push time again, even while an earlier push is running.
    EXPECT_EQ(f.health->knockbackTimer, f.health->knockbackDuration);
  }
  // Four hits of 10 leave 60, so the hit from the player's own position costs health although it
  // does not push.
  EXPECT_FLOAT_EQ(f.health->health, 60.f);
  EXPECT_TRUE(f.t.log().Contains("Player Health: 90"));
  EXPECT_TRUE(f.t.log().Contains("Player Health: 60"));
}

TEST(PlayerHealthHits, PushIsCappedAndTheMoverIsOffDuringIt) {
  PlayerFixture f;
  f.t.Step(5);
  const Vector3 before = f.pc->transform().position();
  // The requested 150 would carry the player 45 units in 0.3 s, so the distance measured below
  // shows the cap and not the stored velocity.
  f.health->TakeDamage(10.f, before + Vector3{0, 0, 3}, PlayerHealth::DamageSource::Enemy, 150.f);
  f.t.Step(3);
  auto* mover = f.pc->GetComponent<Trailhead::ThirdPersonController>();
  EXPECT_FALSE(mover->enabled());
  f.t.Step(12);  // 0.3 s of push in all
  // Height is left out of both points, so settling on the ground does not count as push distance.
  const float moved = Vector3::Distance(Vector3{before.x, 0, before.z},
                                        Vector3{f.pc->transform().position().x, 0, f.pc->transform().position().z});
  EXPECT_NEAR(moved, 1.2f, 0.1f) << "4 units per second for 0.3 s";
  // By now 0.5 s have passed since the hit; the push has run out and normal movement must be back
  // on.
  f.t.RunSeconds(0.2f);
  EXPECT_TRUE(mover->enabled());
  // Together with the first hit this is 12 * 10 = 120 damage, more than the full health of 100.
  for (int i = 0; i < 11; ++i) f.health->TakeDamage(10.f, before, PlayerHealth::DamageSource::Enemy, 0.f);
  EXPECT_LT(f.health->health, 0.f) << "no floor and no death";
}

TEST(KnockDown, RagdollCarriedBrainrotBackAndHomeAfterTwoAndAHalfSeconds) {
  PlayerFixture f;
  f.t.Step(2);
  auto dummy = MakeTemplate("Dummy", [](World& w) {
    GameObject* root = w.CreateGameObject("Dummy");
    GameObject* part = w.CreateGameObject("Torso", &root->transform());
    // The part starts kinematic so that the later check proves the spawn itself hands the ragdoll
    // over to physics.
    part->AddComponent<Rigidbody>()->SetIsKinematic(true);
    return root;
  });
  auto* street = f.Named("StreetBrainrot2")->GetComponent<BrainrotSteal>();
  const Vector3 start = street->transform().position();
  // Target and id are set by hand, as entering the brainrot's zone would set them, so the steal
  // needs no walk through the town.
  f.hub->stealBrainlet = street;
  f.hub->currentTriggeredStealBrainrot = street->brainletId;
  f.hub->OnPress_StealBrainrot();
  GameObject* player = f.hub->player.Get();
  // The player is moved away first; otherwise the check that he ends up at the spawn point could
  // pass without any return.
  player->transform().SetPosition({20, 0, 20});
  f.hub->SpawnPlayerRagdoll(player, dummy, 800.f, 3.f, 1.2f, {19, 0, 20});
  EXPECT_FALSE(player->activeSelf());
  EXPECT_TRUE(street->gameObject().activeSelf()) << "the carried brainrot is back at once";
  EXPECT_EQ(street->transform().position(), start);
  // A handle turns false once its object is destroyed, which lets the test watch each ragdoll
  // disappear. A raw pointer could not be asked that.
  Handle<GameObject> first = f.hub->BrakeablePlayer;
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->GetComponentInChildren<Rigidbody>()->isKinematic());
  f.t.RunSeconds(1.f);
  f.hub->SpawnPlayerRagdoll(player, dummy, 800.f, 3.f, 1.2f, {19, 0, 20});  // a second wave while down
  Handle<GameObject> second = f.hub->BrakeablePlayer;
  EXPECT_NE(first.Get(), second.Get());
  // The knock-downs are at 0 s and 1 s. At 2.6 s the first respawn is due: it removes the first
  // ragdoll and brings the player home while the second ragdoll still lies there. At 3.6 s the
  // second respawn removes its own. Each respawn must remember its ragdoll, because
  // BrakeablePlayer already names the newer one.
  f.t.RunSeconds(1.6f);
  EXPECT_FALSE(first) << "each respawn removes its own ragdoll";
  EXPECT_TRUE(second);
  EXPECT_TRUE(player->activeSelf());
  EXPECT_NEAR(Vector3::Distance(player->transform().position(), f.hub->playerSpawnPos->position()), 0.f, 0.05f);
  f.t.RunSeconds(1.f);
  EXPECT_FALSE(second);
  // A missing player or a missing ragdoll template must end the call before the player is hidden,
  // or he would stay hidden with nothing standing in for him.
  f.hub->SpawnPlayerRagdoll(nullptr, dummy, 1, 1, 1, {});  // nothing to knock down
  f.hub->SpawnPlayerRagdoll(player, nullptr, 1, 1, 1, {});
  EXPECT_TRUE(player->activeSelf());
}

TEST(KnockDown, HidingThePlayerLeavesTheZonesHeStoodIn) {
  PlayerFixture f;
  f.t.Step(2);
  // Stand at a shop point and in a street brainrot's zone, as the zones would have it.
  GameObject* buyZone = f.Named("ShopPoint_2");
  buyZone->SetActive(true);
  // The zone handler is called directly, so no exit event from physics is involved, and whatever
  // is cleared later was cleared by hiding the player.
  f.pc->OnTriggerEnter(*buyZone->GetComponent<Collider>());
  GameObject* street = f.Named("StreetBrainrot3");
  f.pc->OnTriggerEnter(*street->GetComponent<Collider>());
  // These two hold the test up: without a shown button and a set target, the checks after going
  // home would pass on an untouched scene.
  ASSERT_TRUE(f.hub->purchaseBrairotButton->activeSelf());
  ASSERT_TRUE(f.hub->stealBrainlet);
  f.pc->Attack();
  f.hub->OnPress_BackHouse();  // hides and shows the player: he is home, not at the zones
  EXPECT_FALSE(f.hub->purchaseBrairotButton->activeSelf());
  EXPECT_FALSE(f.hub->takeBrainrotButton->activeSelf());
  EXPECT_FALSE(f.hub->currentBrainlet);
  EXPECT_FALSE(f.hub->stealBrainlet) << "a press at home must not take a brainrot from across the town";
  EXPECT_EQ(f.pc->animator->GetLayerWeight(f.pc->attackLayerIndex), 0.f) << "the cut swing leaves no layer on";
}

TEST(KnockDown, HidingThePlayerLeavesOnlyTheZonesHeStoodInAsTheirExitsWould) {
  PlayerFixture f;
  f.t.Step(2);
  Trailhead::ThirdPersonController* move = f.pc->thirdPersonController.Get();
  ASSERT_TRUE(move && move->_hasAnimator);
  // No zone has been entered yet. Leaving a weapon zone writes 0, so running the exits blindly
  // would turn the -1 into 0 here.
  f.hub->OnPress_BackHouse();
  EXPECT_EQ(f.hub->currentTriggeredWeapon, -1) << "never in a weapon zone: no weapon 0 either";

  // On the stairs: leaving them by hiding also ends the climbing animation.
  f.pc->OnTriggerEnter(*f.Named("StairsZone")->GetComponent<Collider>());
  ASSERT_TRUE(f.pc->animator->GetBool("IsStairClimbing"));
  ASSERT_TRUE(move->isOnStairTrigger);
  f.hub->OnPress_BackHouse();
  EXPECT_FALSE(f.pc->animator->GetBool("IsStairClimbing"));
  EXPECT_FALSE(move->isOnStairTrigger);
  // Leaving the stairs must not run the weapon zone's exit along with its own.
  EXPECT_EQ(f.hub->currentTriggeredWeapon, -1);

  // In the weapon zone: leaving it by hiding reads weapon 0, as walking out does.
  f.pc->OnTriggerEnter(*f.Named("WeaponZone")->GetComponent<Collider>());
  ASSERT_TRUE(f.hub->weaponPanel->activeSelf());
  f.hub->OnPress_BackHouse();
  EXPECT_FALSE(f.hub->weaponPanel->activeSelf());
  EXPECT_EQ(f.hub->currentTriggeredWeapon, 0);
}
