/*
 * Checks houses in a TestWorld that moves only when it is stepped. The slot tests call the
 * reservation methods directly and also count the fillers spawned under the slot transforms. The
 * door and zone tests teleport a tagged kinematic player across trigger boxes, step so that the
 * physics callbacks arrive, and then read the house's or the hub's public state. A move therefore
 * has no effect on the expectations until the steps after it have run.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/TestWorld.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/House.h"
#include "game/gameplay/HouseTrigger.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// The object is inactive while the component's fields are filled in. Activating it and stepping
// once then lets the house start with its slots, templates and limit already in place. Setting
// them after activation could come too late for the filling of non-player houses.
House* MakeHouse(TestWorld& t, int slots, bool players, int templates = 0, int limit = 5) {
  GameObject* go = t->CreateGameObject("House");
  go->SetActive(false);
  auto* house = go->AddComponent<House>();
  house->playerHouse = players;
  house->maxSpawnLimit = limit;
  for (int i = 0; i < slots; ++i) {
    // Slots are children of the house and are pushed in creation order, so the index the house
    // returns is also the number in the slot's name.
    GameObject* p = t->CreateGameObject("Slot" + std::to_string(i), &go->transform());
    p->transform().SetLocalPosition({static_cast<float>(i) * 2.f, 0, 0});
    house->brainletSpawnPoints.push_back(&p->transform());
  }
  for (int k = 0; k < templates; ++k)
    house->BrainrotLists.push_back(MakeTemplate("Filler" + std::to_string(k), [k](World& w) {
      // k is captured by value because the builder is kept beyond this loop pass. The object gets
      // the template's own name, which lets the filling test tell templates apart.
      return w.CreateGameObject("Filler" + std::to_string(k));
    }));
  go->SetActive(true);
  t.Step(1);
  return house;
}

}  // namespace

// Reservation hands out the lowest free index: after 0, 1 and 2 are taken and 1 is freed, the next
// call gives 1 again and not 3.
TEST(HouseSlots, ReserveFreeAndRoomTest) {
  TestWorld t;
  House* house = MakeHouse(t, 6, true);
  EXPECT_EQ(house->GetFreePointIndex(), 0);
  EXPECT_EQ(house->GetFreePointIndex(), 1);
  EXPECT_EQ(house->GetFreePointIndex(), 2);
  house->FreePoint(1);
  EXPECT_EQ(house->GetFreePointIndex(), 1);
  // With six slots the valid indices are 0 to 5. Freeing anything else must leave the three
  // reservations alone.
  for (int bad : {-1, 6, 99}) house->FreePoint(bad);
  EXPECT_EQ(std::count(house->occupied.begin(), house->occupied.end(), true), 3);
  EXPECT_TRUE(house->HasFreeSlot());
  EXPECT_EQ(std::count(house->occupied.begin(), house->occupied.end(), true), 3) << "the room test reserves nothing";
  // Takes the remaining slots 3, 4 and 5, so the house is full and the next request has to report
  // -1.
  for (int i = 0; i < 3; ++i) house->GetFreePointIndex();
  EXPECT_FALSE(house->HasFreeSlot());
  EXPECT_EQ(house->GetFreePointIndex(), -1);
  EXPECT_EQ(house->SlotPoint(6), nullptr);
  House* empty = MakeHouse(t, 0, true);
  EXPECT_EQ(empty->GetFreePointIndex(), -1);
}

// Eight slots and ten templates leave the limit of 5 as the only upper bound, so the count is free
// to vary from 3 to 5. Each seed gives a fresh world with its own random sequence.
TEST(HouseSlots, OtherHousesFillWithThreeToFiveDifferentBrainrots) {
  std::set<int> counts;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    TestWorld t(0.02f, seed);
    House* house = MakeHouse(t, 8, false, 10, 5);
    int filled = 0;
    std::set<std::string> names;
    for (auto& p : house->brainletSpawnPoints) {
      // Fillers are found as children of the slot transforms. The name set drops duplicates, so it
      // matches the filled count only if every filler came from a different template.
      filled += static_cast<int>(p->childCount());
      for (Transform* c : p->children()) names.insert(c->gameObject().name());
    }
    EXPECT_GE(filled, 3);
    EXPECT_LE(filled, 5);
    EXPECT_EQ(names.size(), static_cast<size_t>(filled)) << "no template twice in one house";
    EXPECT_FALSE(house->HasFreeSlot() == false) << "fillers do not mark slots";
    counts.insert(filled);
  }
  // Over the 30 seeds each of the three counts must turn up at least once, which a fixed count
  // within the range would fail.
  EXPECT_EQ(counts, (std::set<int>{3, 4, 5}));
  TestWorld t;
  House* small = MakeHouse(t, 2, false, 1, 5);  // less than three of anything: what fits
  // One template and two slots allow one filler. The sum is checked because the slot it lands in
  // is left open.
  EXPECT_EQ(small->brainletSpawnPoints[0]->childCount() + small->brainletSpawnPoints[1]->childCount(), 1u);
}

namespace {

// A house with a zone, a door and a player body that moves in and out of the zone.
struct RelockFixture {
  // As in MakeHouse, the house is activated only after its collider and door are set. The last two
  // steps settle the player outside, so that the first MoveIn counts as an entry.
  RelockFixture() {
    GameObject* go = t->CreateGameObject("House");
    go->SetActive(false);
    // The zone reaches 5 units from the origin along x and z. MoveIn's x = 0 is well inside it and
    // MoveOut's x = 30 is far outside.
    go->AddComponent<BoxCollider>(Vector3{10, 4, 10})->SetIsTrigger(true);
    door = t->CreateGameObject("Door")->AddComponent<Animator>();
    door->AddParameter("Open", AnimatorParameterType::Trigger);
    door->AddParameter("Close", AnimatorParameterType::Trigger);
    house = go->AddComponent<House>();
    house->doorAnimator = door;
    go->SetActive(true);
    player = t->CreateGameObject("Player");
    player->SetTag("Player");
    player->AddComponent<BoxCollider>(Vector3{1, 2, 1});
    // Kinematic, so that gravity does not pull the body away and it stays where the tests put it.
    player->AddComponent<Rigidbody>()->SetIsKinematic(true);
    MoveOut();
    t.Step(2);
  }
  void MoveIn() { player->transform().SetPosition({0, 1, 0}); }
  void MoveOut() { player->transform().SetPosition({30, 1, 0}); }
  TestWorld t{0.1f};
  House* house;
  Animator* door;
  GameObject* player;
};

}  // namespace

TEST(HouseDoor, OpenedHouseRelocksThreeSecondsAfterThePlayerLeft) {
  RelockFixture f;
  f.house->TryUnlockHouse();
  f.house->TryUnlockHouse();  // a second video changes nothing
  EXPECT_EQ(f.door->TriggerHistory(), (std::vector<std::string>{"Open"}));
  f.MoveIn();
  f.t.Step(2);
  EXPECT_TRUE(f.house->playerInside);
  f.MoveOut();
  f.t.Step(2);
  EXPECT_FALSE(f.house->playerInside);
  EXPECT_TRUE(f.house->closeRoutine.valid());
  // Together with the two steps above, about 1.7 s of the 3 s wait have passed here, so the timer
  // is cancelled halfway and has not run out.
  f.t.RunSeconds(1.5f);
  f.MoveIn();  // back within 3 s: the timer is gone
  f.t.Step(2);
  EXPECT_FALSE(f.house->closeRoutine.valid());
  // A full wait spent inside the zone. A timer that had survived the return would close the door
  // during it.
  f.t.RunSeconds(3.f);
  EXPECT_TRUE(f.house->isUnlocked);
  f.MoveOut();
  f.t.Step(2);
  // At most 2.9 s after leaving, still short of 3. Had the wait resumed with the 1.3 s left over
  // from the first exit, the house would be locked by now. The 0.5 s that follow carry it past the
  // limit.
  f.t.RunSeconds(2.7f);
  EXPECT_TRUE(f.house->isUnlocked) << "a new full wait after leaving again";
  f.t.RunSeconds(0.5f);
  EXPECT_FALSE(f.house->isUnlocked);
  EXPECT_EQ(f.door->TriggerHistory().back(), "Close");
  EXPECT_TRUE(f.t.log().Contains("\U0001f6aa Door closed automatically."));
}

// One house plays both roles. First the playerHouse flag keeps the timer from starting, then with
// the flag cleared the same walk starts it, and the pause has to hold it.
TEST(HouseDoor, PlayersHouseNeverStartsTheTimerAndTimeScaleZeroHoldsIt) {
  RelockFixture f;
  f.house->playerHouse = true;
  f.house->isUnlocked = true;
  f.MoveIn();
  f.t.Step(2);
  f.MoveOut();
  f.t.Step(2);
  EXPECT_FALSE(f.house->closeRoutine.valid());

  f.house->playerHouse = false;
  f.MoveIn();
  f.t.Step(2);
  f.MoveOut();
  f.t.Step(2);
  // The timer has run for 0.2 s at most when time stops. The ten seconds that follow are more than
  // three full waits, so a timer on unscaled time would have locked the house.
  f.t->SetTimeScale(0.f);
  f.t.RunSeconds(10.f);
  EXPECT_TRUE(f.house->isUnlocked) << "paused: the close timer waits";
}

TEST(HouseTriggerZone, OffersTheVideoOnlyForALockedHouse) {
  TestWorld t(0.1f);
  auto* hub = t->CreateGameObject("hub")->AddComponent<GameManagerSteal>();
  GameObject* button = t->CreateGameObject("PurchaseHouseButton");
  button->SetActive(false);
  hub->purchaseHouseButton = button;
  GameObject* houseObject = t->CreateGameObject("House");
  auto* house = houseObject->AddComponent<House>();
  // houseId is an index into this list. The empty entry at 0 puts the real house at 1, so a
  // trigger that always used the first entry would be noticed.
  hub->Houses = {nullptr, house};
  GameObject* zoneObject = t->CreateGameObject("Zone");
  zoneObject->AddComponent<BoxCollider>(Vector3{4, 4, 4})->SetIsTrigger(true);
  auto* zone = zoneObject->AddComponent<HouseTrigger>();
  zone->houseId = 1;
  GameObject* player = t->CreateGameObject("Player");
  player->SetTag("Player");
  player->AddComponent<BoxCollider>(Vector3{1, 1, 1});
  player->AddComponent<Rigidbody>()->SetIsKinematic(true);
  player->transform().SetPosition({20, 0, 0});
  // Steps with the player outside first, so that the next move is a real entry into the zone.
  t.Step(2);
  player->transform().SetPosition({0, 0, 0});
  t.Step(2);
  EXPECT_EQ(hub->currenttriggeredHouse, 1);
  EXPECT_TRUE(button->activeSelf());
  player->transform().SetPosition({20, 0, 0});
  t.Step(2);
  // -1 stands for no current house. Leaving has to reset it as well as hide the button, or a later
  // reward would still have a target.
  EXPECT_EQ(hub->currenttriggeredHouse, -1);
  EXPECT_FALSE(button->activeSelf());

  house->isUnlocked = true;  // an open house: entering changes nothing
  player->transform().SetPosition({0, 0, 0});
  t.Step(2);
  EXPECT_EQ(hub->currenttriggeredHouse, -1);

  hub->UnlockHouse();  // a reward with no current house only hides the button
  zone->houseId = 7;   // a zone naming a house the hub does not have
  // The player is still in the zone from the previous check, so it has to leave and enter again
  // before the new houseId is looked up.
  player->transform().SetPosition({20, 0, 0});
  t.Step(2);
  player->transform().SetPosition({0, 0, 0});
  t.Step(2);
  EXPECT_TRUE(t.log().ContainsSubstring("no house 7"));
}
