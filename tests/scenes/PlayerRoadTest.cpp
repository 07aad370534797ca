// The town played by input only: the stick, the buttons and clicks on the UI.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CharacterController.h"
#include "engine/platform/Device.h"
#include "engine/services/detail/SimulatedAdHost.h"
#include "game/ads/Ads_Manager.h"
#include "game/gameplay/BrainletForPurchase.h"
#include "game/gameplay/BrainrotSteal.h"
#include "game/gameplay/House.h"
#include "game/gameplay/PlayerBrainrot.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PurchasedBrainrot.h"
#include "tests/game/ads/AdsTestSupport.h"
#include "tests/support/InputDriver.h"

using namespace engine;
using testsupport::GameplayFixture;
using testsupport::InputDriver;

namespace {
// Out of the player's house through its doorway.
const Vector3 kInside{0, 0, -26}, kDoorOut{0, 0, -20};

PlayerBrainrot* Standing(GameplayFixture& f) {
  auto all = f.t->FindObjectsOfType<PlayerBrainrot>();
  return all.empty() ? nullptr : all.front();
}

struct WithAds : adstest::SimulatedNetworks, GameplayFixture {
  WithAds() : GameplayFixture(0) {
    // A video ready, and the launch app-opens closed as the player would.
    EXPECT_TRUE(t.RunUntil([&] { return t.log().Contains("Rewarded ad loaded"); }, 2.f));
    SimulatedAdHost& host = SimulatedAdHost::Of(t.world());
    t.RunUntil([&] { return host.OverlayShown(); }, 2.f);
    while (host.OverlayShown()) {
      Button* close = ButtonNamed("CloseButton");
      if (!close || !close->Click()) break;
      t.Step(2);
    }
    EXPECT_FALSE(host.OverlayShown());
  }
};

// Watches the video that a shown button asks for, to its reward.
bool WatchVideoFrom(GameplayFixture& f, InputDriver& in, const std::string& button) {
  if (!in.Click(button)) return false;
  f.t.Step(1);
  Button* reward = f.ButtonNamed("GetRewardButton");
  if (!reward || !reward->Click()) return false;
  f.t.Step(2);
  return true;
}

// Local depth (toward the road) of the player in a house's frame: the front wall is at 6.
float Depth(InputDriver& in, const House& h) {
  return h.transform().InverseTransformPoint(in.Position()).z;
}

// How far the door leaf has swung on its hinge, degrees (0 shut).
float DoorSwing(const House& h) {
  const HouseDoor* door = h.GetComponentInChildren<HouseDoor>();
  if (!door) return NAN;
  return std::abs(Mathf::DeltaAngle(door->closedYaw, door->transform().localEulerAngles().y));
}
}  // namespace

TEST(PlayerRoad, BuyFromTheParadeFollowHomeCollectAndSell) {
  GameplayFixture f(1000000);
  InputDriver in(f);
  ASSERT_TRUE(in.Route({kDoorOut, {0, 0, -6}})) << "at " << in.Position();
  // Wait on the road for a shop point to walk into the player.
  ASSERT_TRUE(in.WalkTo({0, 0, 0}, 0.4f));
  ASSERT_TRUE(in.WaitFor("BuyButton", 45.f)) << "no shop point came by";
  const int before = Constants::Getprefs(Constants::Cash);
  ASSERT_TRUE(in.Click("BuyButton"));
  EXPECT_LT(Constants::Getprefs(Constants::Cash), before + 1);
  ASSERT_EQ(f.t->FindObjectsOfType<PurchasedBrainrot>().size(), 1u);
  EXPECT_FALSE(in.Visible("BuyButton"));

  // Follow the walker home.
  ASSERT_TRUE(in.Route({kDoorOut, kInside}));
  ASSERT_TRUE(f.t.RunUntil([&] { return Standing(f) != nullptr; }, 60.f));
  PlayerBrainrot* b = Standing(f);
  const Vector3 at = b->transform().position();
  f.t.RunSeconds(2.f);
  ASSERT_TRUE(in.WalkTo(at + Vector3{0, 0, 0.6f}, 0.3f));
  ASSERT_TRUE(in.WaitFor("CollectButton", 2.f));
  const int cash = Constants::Getprefs(Constants::Cash);
  const int earned = b->brainletEarned;
  ASSERT_GT(earned, 0);
  ASSERT_TRUE(in.Click("CollectButton"));
  EXPECT_EQ(Constants::Getprefs(Constants::Cash), cash + earned);
  ASSERT_TRUE(in.Click("SellButton"));
  EXPECT_EQ(Constants::Getprefs(Constants::Cash), cash + earned + b->brainletPrice);
  f.t.Step(1);
  EXPECT_EQ(Standing(f), nullptr);
  EXPECT_EQ(Constants::Getprefstring("PurchasedBrainrots_Brainrot"), "");
}

TEST(PlayerRoad, TakeAStreetBrainrotAndDropItAtHome) {
  GameplayFixture f(0);
  InputDriver in(f);
  auto* street = f.Named("StreetBrainrot0")->GetComponent<BrainrotSteal>();
  const Vector3 at = street->transform().position();
  ASSERT_TRUE(in.Route({kDoorOut, at}, 0.5f)) << "at " << in.Position();
  ASSERT_TRUE(in.WaitFor("TakeButton", 1.f));
  EXPECT_FALSE(in.Visible("StealButton"));
  ASSERT_TRUE(in.Click("TakeButton"));
  EXPECT_TRUE(f.hub->playerController->hasBrainlet);
  EXPECT_TRUE(f.t.log().Contains("ALARMMMMMMM!"));
  ASSERT_TRUE(in.Route({kDoorOut, kInside}));
  ASSERT_TRUE(f.t.RunUntil([&] { return !f.hub->playerController->hasBrainlet; }, 3.f));
  EXPECT_EQ(Constants::Getprefstring("PurchasedBrainrots_Brainrot"), std::to_string(street->brainletId) + ":0;");
  f.t.Step(2);
  EXPECT_NE(Standing(f), nullptr);
}

TEST(PlayerRoad, StealFromAnotherHouse) {
  WithAds f;
  InputDriver in(f);
  House* other = f.hub->Houses[1].Get();  // at (-40, 0, -30), its doorway toward the road
  BrainrotSteal* target = nullptr;
  for (auto* b : f.t->FindObjectsOfType<BrainrotSteal>())
    if (b->transform().IsChildOf(other->transform())) target = b;
  ASSERT_NE(target, nullptr);
  const Vector3 door = other->transform().TransformPoint({0, 0, 8});
  const Vector3 inside = other->transform().TransformPoint({0, 0, 2});
  ASSERT_TRUE(in.Route({kDoorOut, {-20, 0, -18}, door}));
  ASSERT_TRUE(in.WaitFor("PurchaseHouseButton", 1.f));
  ASSERT_TRUE(WatchVideoFrom(f, in, "PurchaseHouseButton"));
  ASSERT_TRUE(other->isUnlocked);
  ASSERT_TRUE(in.WalkTo(inside, 0.6f, 10.f)) << "at " << in.Position();
  ASSERT_TRUE(in.WalkTo(target->transform().position() + Vector3{0, 0, 1.f}, 0.5f));
  ASSERT_TRUE(in.WaitFor("StealButton", 1.f));
  EXPECT_FALSE(in.Visible("TakeButton"));
  ASSERT_TRUE(in.Click("StealButton"));
  EXPECT_TRUE(f.hub->playerController->hasBrainlet);
  EXPECT_FALSE(target->gameObject().activeSelf());
  EXPECT_TRUE(f.hub->playerStealBrainlets[static_cast<size_t>(target->brainletId)]->activeSelf());
}

TEST(PlayerRoad, ALockedHouseKeepsThePlayerOutUntilItsVideoAndAgainAfterItRelocks) {
  WithAds f;
  InputDriver in(f);
  House* other = f.hub->Houses[1].Get();
  const Vector3 door = other->transform().TransformPoint({0, 0, 8});
  const Vector3 inside = other->transform().TransformPoint({0, 0, 2});
  const Vector3 away = other->transform().TransformPoint({0, 0, 14});
  ASSERT_TRUE(in.Route({kDoorOut, {-20, 0, -18}, door}));
  EXPECT_FALSE(in.WalkTo(inside, 0.6f, 4.f)) << "walked into a locked house, at " << in.Position();
  EXPECT_GT(Depth(in, *other), 6.f);
  EXPECT_NEAR(DoorSwing(*other), 0.f, 1.f) << "a locked house's leaf stands shut";
  ASSERT_TRUE(in.WaitFor("PurchaseHouseButton", 1.f));
  ASSERT_TRUE(WatchVideoFrom(f, in, "PurchaseHouseButton"));
  f.t.RunSeconds(1.f);
  EXPECT_NEAR(DoorSwing(*other), 90.f, 1.f) << "the video swings the leaf open";
  ASSERT_TRUE(in.WalkTo(inside, 0.6f, 10.f)) << "the opened door let him in, at " << in.Position();

  // Out and away: 3 s later the door is shut and holds him out again.
  ASSERT_TRUE(in.WalkTo(away));
  f.t.RunSeconds(3.5f);
  EXPECT_FALSE(other->isUnlocked);
  EXPECT_NEAR(DoorSwing(*other), 0.f, 1.f) << "the relock swings the leaf shut";
  EXPECT_FALSE(in.WalkTo(inside, 0.6f, 5.f)) << "walked in after the relock, at " << in.Position();
  EXPECT_GT(Depth(in, *other), 6.f);
  EXPECT_TRUE(in.Visible("PurchaseHouseButton")) << "the video is offered again";
}

TEST(PlayerRoad, ThePlayersOwnDoorLocksAndUnlocksByItsButtonsFromBothSides) {
  GameplayFixture f(0);
  InputDriver in(f);
  House* home = f.hub->playerHouse.Get();
  const Vector3 outside = home->transform().TransformPoint({0, 0, 7.5f});
  const Vector3 far = home->transform().TransformPoint({0, 0, 12});
  ASSERT_TRUE(in.Route({kDoorOut, outside}));
  ASSERT_TRUE(in.WaitFor("LockHouseButton", 1.f));
  ASSERT_TRUE(in.Click("LockHouseButton"));
  EXPECT_FALSE(in.WalkTo(kInside, 0.6f, 4.f)) << "walked into his locked house, at " << in.Position();
  EXPECT_GT(Depth(in, *home), 6.f);

  // Sent home into the locked house, he reaches the door's buttons from inside.
  f.hub->OnPress_BackHouse();
  f.t.Step(2);
  EXPECT_FALSE(in.Visible("UnlockHouseButton"));
  EXPECT_FALSE(in.WalkTo(far, 0.6f, 4.f)) << "walked out of his locked house, at " << in.Position();
  ASSERT_TRUE(in.WaitFor("UnlockHouseButton", 1.f));
  ASSERT_TRUE(in.Click("UnlockHouseButton"));
  EXPECT_TRUE(in.WalkTo(far, 0.6f, 10.f)) << "the unlocked door let him out, at " << in.Position();
  EXPECT_TRUE(home->isUnlocked);
}

TEST(PlayerRoad, ClimbTheStairs) {
  GameplayFixture f(0);
  InputDriver in(f);
  ASSERT_TRUE(in.Route({kDoorOut, {-20, 0, -19}, {-38, 0, -19}, {-38.5f, 0, -12}})) << "at " << in.Position();
  // Turn the camera to face the steps (they rise toward +x), then push the stick forward.
  Input::SetAxis(InputSource::Script, "Mouse X", 90.f);
  f.t.Step(1);
  Input::SetAxis(InputSource::Script, "Mouse X", 0.f);
  f.t.Step(1);
  const float y0 = in.Position().y;
  // The stair lift is the frame's first move, so the walk restarts each frame: a slow climb.
  Input::SetAxis(InputSource::Script, "Vertical", 1.f);
  ASSERT_TRUE(f.t.RunUntil([&] { return in.Position().x > -29.f; }, 30.f)) << "at " << in.Position();
  in.Release();
  EXPECT_GT(in.Position().y, y0 + 2.8f) << "on the lookout at " << in.Position();
}

TEST(PlayerRoad, AWaveKnocksTheCarrierDownAndHeIsHomeAgain) {
  GameplayFixture f(0);
  InputDriver in(f);
  auto* street = f.Named("StreetBrainrot1")->GetComponent<BrainrotSteal>();  // at (8, 0, 14)
  const Vector3 start = street->transform().position();
  ASSERT_TRUE(in.Route({kDoorOut, {8, 0, 6}, start}, 0.5f));
  ASSERT_TRUE(in.WaitFor("TakeButton", 1.f));
  ASSERT_TRUE(in.Click("TakeButton"));
  ASSERT_TRUE(f.hub->playerController->hasBrainlet);
  // Into the east lane and wait there for a wave.
  ASSERT_TRUE(in.WalkTo({20, 0, 14}, 0.6f));
  GameObject& player = in.Player();
  ASSERT_TRUE(f.t.RunUntil([&] { return !player.activeSelf(); }, 30.f)) << "no wave came";
  EXPECT_FALSE(f.hub->playerController->hasBrainlet);
  EXPECT_TRUE(street->gameObject().activeSelf()) << "the carried brainrot went back at once";
  EXPECT_EQ(street->transform().position(), start);
  f.t.RunSeconds(2.6f);
  EXPECT_TRUE(player.activeSelf());
  EXPECT_LT(Vector3::Distance(player.transform().position(), f.hub->playerSpawnPos->position()), 0.3f);
}

TEST(PlayerRoad, TheGroundsEdgeHoldsHimInEveryDirection) {
  const struct {
    Vector3 from, toward;
  } cases[] = {{{62, 0, 0}, {1, 0, 0}},   {{-62, 0, 0}, {-1, 0, 0}}, {{0, 0, 62}, {0, 0, 1}},
               {{0, 0, -62}, {0, 0, -1}}, {{62, 0, 62}, {1, 0, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << c.from);
    GameplayFixture f(0);
    InputDriver in(f);
    GameObject& player = in.Player();
    player.SetActive(false);
    player.transform().SetPosition(c.from);
    player.SetActive(true);
    f.t.Step(2);
    // Sprint and jump at the edge for a while.
    Input::SetButton(InputSource::Script, "Jump", true);
    EXPECT_FALSE(in.WalkTo(c.from + c.toward * 40.f, 0.6f, 6.f));
    Input::SetButton(InputSource::Script, "Jump", false);
    f.t.RunSeconds(1.f);
    const Vector3 p = in.Position();
    EXPECT_LT(std::abs(p.x), 70.f) << "at " << p;
    EXPECT_LT(std::abs(p.z), 70.f) << "at " << p;
    EXPECT_GT(p.y, -0.5f) << "at " << p;
    EXPECT_GT(Vector3::Dot(p - c.from, c.toward), 2.f) << "he did walk toward the edge, at " << p;
  }
}

// One long frame at the relock (0.25 s, or 1/3 s, the longest the engine allows): a player
// outside an opened house sprints back into its doorway in the very frame the house locks
// again. The doorway's block never switches on around him and he never stands inside a
// locked house: the relock waits while he is in the doorway, and his step back in keeps the
// house open.
TEST(PlayerRoad, ALongFrameAtTheRelockNeverShutsTheDoorwayAroundThePlayer) {
  for (float longFrame : {0.25f, 1.f / 3.f}) {
    SCOPED_TRACE(::testing::Message() << "frame of " << longFrame << " s");
    GameplayFixture f(0);
    InputDriver in(f);
    House* other = f.hub->Houses[1].Get();
    const HouseDoor* door = other->GetComponentInChildren<HouseDoor>();
    ASSERT_TRUE(door && door->doorway);
    GameObject& player = in.Player();
    double left = -1;  // the frame the house heard him leave
    auto place = [&](Vector3 local) {
      player.SetActive(false);
      player.transform().SetPosition(other->transform().TransformPoint(local));
      player.SetActive(true);
      for (int i = 0; i < 3; ++i) {
        f.t.Step(1);
        if (left < 0 && other->closeRoutine.valid()) left = f.t->time().time;
      }
    };
    other->TryUnlockHouse();
    f.t.RunSeconds(1.f);  // the leaf swings open
    place({0, 0, 2});
    ASSERT_TRUE(other->playerInside);
    place({0, 0, 7.8f});  // out of the house's zone, in front of the doorway
    ASSERT_FALSE(other->playerInside);
    ASSERT_TRUE(other->closeRoutine.valid());
    const double due = left + other->autoCloseDelay;
    // Wait on the doorstep until the next long frame is the one the relock is due in.
    while (f.t->time().time + longFrame < due + 0.001) f.t.Step(1);
    ASSERT_TRUE(other->isUnlocked);
    Collider* block = door->doorway.Get();
    Collider* body = player.GetComponent<CharacterController>();
    ASSERT_TRUE(body);
    int shutAround = 0, lockedInside = 0;
    Input::SetButton(InputSource::Script, "Sprint", true);
    for (int frame = 0; frame < 8; ++frame) {
      const Vector3 inside = other->transform().TransformPoint({0, 0, 0});
      in.Steer(inside.x - in.Position().x, inside.z - in.Position().z);
      f.t->Step(longFrame);
      shutAround += block->enabled() && block->bounds().Intersects(body->bounds());
      lockedInside += Depth(in, *other) < 5.5f && !other->isUnlocked;
    }
    in.Release();
    EXPECT_LT(Depth(in, *other), 6.f) << "he did step into the doorway, at " << in.Position();
    EXPECT_EQ(shutAround, 0) << "frames with the doorway's block around the player";
    EXPECT_EQ(lockedInside, 0) << "frames with the player inside the locked house";
    EXPECT_TRUE(other->isUnlocked && other->playerInside) << "his step back in kept the house open";
  }
}
