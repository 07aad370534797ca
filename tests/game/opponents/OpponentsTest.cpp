// Guards, the theft alarm, the sleeping guardian, the guard's hit reaction and the hostile
// follower on a small baked ground.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/NavFixture.h"
#include "engine/testing/TestWorld.h"
#include "game/gameplay/BrainrotSteal.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerHealth.h"
#include "game/opponents/AIController.h"
#include "game/opponents/AlarmManager.h"
#include "game/opponents/BrainrotFollower.h"
#include "game/opponents/EnemyHealth.h"
#include "game/opponents/SleepingBrainrotGuardian.h"

using namespace engine;
using engine::testing::NavFixture;
using engine::testing::TestWorld;

namespace {

// A baked ground with a tagged player at the origin, to which tests add guards. The world is
// declared before the nav fixture because members are built in declaration order and the fixture
// takes the world. The ground is baked in the constructor, so a mesh exists before an agent is
// added.
struct Arena {
  explicit Arena(float dt = 0.02f) : t(dt), nav(t.world()) {
    nav.Ground();
    nav.Bake();
    player = t->CreateGameObject("Player");
    player->SetTag("Player");
    player->transform().SetPosition({0, 0, 0});
    health = player->AddComponent<PlayerHealth>();
  }
  // Makes a guard from parts in a fixed order: agent, animator and body come before AIController
  // and EnemyHealth, so those two find their siblings already there. The animator carries the
  // three parameters by name, and the strike test reads "Attack" back from its trigger history.
  GameObject* Guard(Vector3 at, bool withAnimator = true) {
    GameObject* g = t->CreateGameObject("Guard");
    g->SetTag("Enemy");
    g->transform().SetPosition(at);
    g->AddComponent<NavMeshAgent>();
    if (withAnimator) {
      auto* a = g->AddComponent<Animator>();
      a->AddParameter("Speed", AnimatorParameterType::Float);
      a->AddParameter("IsChasing", AnimatorParameterType::Bool);
      a->AddParameter("Attack", AnimatorParameterType::Trigger);
    }
    auto* body = g->AddComponent<Rigidbody>();
    // The body starts kinematic, so physics does not push it while the agent moves it. A hit turns
    // this off for the knock-back and the hit tests expect it back on afterwards.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    g->AddComponent<AIController>();
    g->AddComponent<EnemyHealth>();
    return g;
  }
  TestWorld t;
  NavFixture nav;
  GameObject* player;
  PlayerHealth* health;
};

}  // namespace

// The alarm overrides the chase range once, at the call; the next update applies the range again.
// After that one guard is put beside the player to follow a single swing from trigger to damage
// and back to the chase.
TEST(Guards, AlarmSendsEveryActiveGuardAfterThePlayerAndAStrikeLands) {
  Arena a;
  auto* alarm = a.t->CreateGameObject("Alarm")->AddComponent<AlarmManager>();
  GameObject* near = a.Guard({6, 0, 0});
  GameObject* far = a.Guard({-15, 0, 15});
  GameObject* off = a.Guard({15, 0, -15});
  off->SetActive(false);
  auto* nearAi = near->GetComponent<AIController>();
  auto* farAi = far->GetComponent<AIController>();
  // The guards stand 6 and about 21.2 from the player, both beyond a range of 3, so they patrol
  // until the alarm and a later Chase can come from nothing else.
  nearAi->chaseRange = 3.f;
  farAi->chaseRange = 3.f;
  a.t.Step(2);
  EXPECT_EQ(nearAi->state, AIController::State::Patrol);
  alarm->TriggerAlarm({0, 0, 0});
  EXPECT_TRUE(a.t.log().Contains("ALARMMMMMMM!"));
  EXPECT_EQ(nearAi->state, AIController::State::Chase);
  EXPECT_EQ(farAi->state, AIController::State::Chase);
  EXPECT_EQ(off->GetComponent<AIController>()->state, AIController::State::Patrol);
  a.t.Step(1);
  EXPECT_EQ(farAi->state, AIController::State::Patrol) << "beyond its chase range it falls back";

  // A guard next to the player swings; the hit lands 0.4 s later with 10 damage.
  nearAi->chaseRange = 20.f;
  // Puts the last swing far in the past, so the attack cooldown cannot hold back the first one
  // this early in the world's time.
  nearAi->lastAttackTime = -10.f;
  near->GetComponent<NavMeshAgent>()->Warp({2, 0, 0});
  nearAi->state = AIController::State::Chase;
  a.t.Step(1);
  EXPECT_EQ(nearAi->state, AIController::State::Attack);
  EXPECT_EQ(near->GetComponent<Animator>()->TriggerHistory().back(), "Attack");
  // Two checks bracket the hit at 0.4 s: at 0.3 s health is still 100, at 0.45 s it is 90.
  a.t.RunSeconds(0.3f);
  EXPECT_FLOAT_EQ(a.health->health, 100.f);
  a.t.RunSeconds(0.15f);
  EXPECT_FLOAT_EQ(a.health->health, 90.f);
  // The guard is at x = 2 and the player at 0, so away from the guard means negative x.
  EXPECT_LT(a.health->knockbackVelocity.x, 0.f) << "pushed away from the guard";
  // Brings the total to 1.5 s after the swing, just past the return at 1.4 s.
  a.t.RunSeconds(1.05f);
  EXPECT_EQ(nearAi->state, AIController::State::Chase) << "back to the chase 1.4 s after the swing";
}

// A weapon hit at any moment of the attack cycle: once the guard's agent is back, the guard
// fights on (back in Chase, or swinging again) within a second, or by the cycle's own return
// 1.4 s after the swing when that comes later. A hit 1.1-1.4 s after the swing has its agent
// off when the return is due.
TEST(Guards, AHitAnywhereInTheAttackCycleNeverFreezesTheGuard) {
  // The delays cover the time before the strike at 0.4 s, the wait until the return at 1.4 s, and
  // the time after it. Each gets its own arena, so no timer carries over from the previous hit.
  for (float hitAfter : {0.f, 0.2f, 0.4f, 0.7f, 1.0f, 1.1f, 1.2f, 1.3f, 1.38f, 1.45f, 1.7f, 1.95f}) {
    SCOPED_TRACE(::testing::Message() << "hit " << hitAfter << " s after the swing");
    Arena a;
    GameObject* g = a.Guard({2, 0, 0});
    auto* ai = g->GetComponent<AIController>();
    auto* eh = g->GetComponent<EnemyHealth>();
    auto* agent = g->GetComponent<NavMeshAgent>();
    a.t.Step(2);
    ai->state = AIController::State::Chase;
    ai->lastAttackTime = -10.f;
    a.t.Step(1);
    ASSERT_EQ(ai->state, AIController::State::Attack);
    const double swing = ai->lastAttackTime;
    // Waits on the world clock measured from the recorded swing, so the hit is not shifted by
    // rounding a run length to frames. The small tolerance keeps a sum just under the target from
    // costing one more frame.
    ASSERT_TRUE(a.t.RunUntil([&] { return a.t->time().time - swing >= hitAfter - 1e-4; }, 3.f));
    eh->TakeDamage(10.f, a.player->transform().position());
    ASSERT_FALSE(agent->enabled());
    ASSERT_TRUE(a.t.RunUntil([&] { return agent->enabled(); }, 1.f));
    const double back = a.t->time().time;
    // For a hit at 0.2 s the agent is back near 0.5 s, so the limit is 1.4 + 1 = 2.4 s after the
    // swing. For a hit at 1.3 s it is back near 1.6 s, and the limit becomes 2.6 s.
    const double deadline = std::max(back, swing + 1.4) + 1.0;
    // A newer lastAttackTime counts too, because a guard that has already swung again is back in
    // Attack and its state alone would look frozen.
    const bool fights = a.t.RunUntil(
        [&] { return ai->state == AIController::State::Chase || ai->lastAttackTime > swing + 1e-4; },
        static_cast<float>(deadline - back));
    EXPECT_TRUE(fights) << "still in Attack " << a.t->time().time - swing << " s after the swing";
  }
}

// While knocked back the guard belongs to physics: agent off, body not kinematic. Both switch back
// together when the timer runs out, and a second hit starts the timer anew.
TEST(Guards, HitReactionPushesAndTheAgentTakesOverAgain) {
  Arena a;
  GameObject* g = a.Guard({5, 0, 0});
  a.t.Step(2);
  auto* eh = g->GetComponent<EnemyHealth>();
  auto* agent = g->GetComponent<NavMeshAgent>();
  auto* body = g->GetComponent<Rigidbody>();
  eh->TakeDamage(10.f, {0, 0, 0});
  EXPECT_FLOAT_EQ(eh->health, 40.f);
  EXPECT_FALSE(agent->enabled());
  EXPECT_FALSE(body->isKinematic());
  a.t.RunSeconds(0.2f);
  eh->TakeDamage(10.f, {0, 0, 0});  // restarts the timer
  // This is 0.35 s after the first hit but 0.15 s after the second. A 0.3 s timer that was not
  // restarted would have ended by now; the restarted one ends at 0.5 s, before the next check at
  // 0.6 s.
  a.t.RunSeconds(0.15f);
  EXPECT_FALSE(agent->enabled()) << "the second hit's knock-back still runs";
  a.t.RunSeconds(0.25f);
  EXPECT_TRUE(agent->enabled());
  EXPECT_TRUE(body->isKinematic());
  // The damage comes from the guard's own position, so there is no direction to push in. Health
  // was 30 after two hits, and four more take it to -10: it is not clamped at zero.
  for (int i = 0; i < 4; ++i) eh->TakeDamage(10.f, g->transform().position());
  EXPECT_FLOAT_EQ(eh->health, -10.f);
}

// The knock-back ends once, at its duration, whatever the frame time: the agent goes off at
// the hit, comes back on in the first frame at or after 0.3 s and stays on.
TEST(Guards, KnockBackEndsOnceAtEveryFrameTime) {
  for (float dt : {0.02f, 1.f / 30.f, 0.1f, 1.f / 60.f, 0.025f, 0.04f, 1.f / 144.f}) {
    SCOPED_TRACE(::testing::Message() << "frame time " << dt);
    Arena a(dt);
    GameObject* g = a.Guard({5, 0, 0});
    a.t.Step(2);
    auto* eh = g->GetComponent<EnemyHealth>();
    auto* agent = g->GetComponent<NavMeshAgent>();
    const double hit = a.t->time().time;
    eh->TakeDamage(10.f, {0, 0, 0});
    // Counting starts after the hit has switched the agent off, so the one expected change is its
    // return.
    int switches = 0;
    bool on = agent->enabled();
    double firstOn = -1;
    // Watches for a full second, over three times the knock-back, so a late second switch-off
    // would be seen.
    while (a.t->time().time - hit < 1.0) {
      a.t.Step(1);
      if (agent->enabled() != on) {
        on = agent->enabled();
        ++switches;
        if (on && firstOn < 0) firstOn = a.t->time().time - hit;
      }
    }
    EXPECT_EQ(switches, 1) << "the agent went off again after it came back";
    EXPECT_TRUE(on);
    EXPECT_GE(firstOn, 0.3 - 1e-6);
    // The return may be late by less than one frame. With frames of 0.04 s, 0.3 s falls between
    // two of them and the agent comes back at 0.32 s.
    EXPECT_LT(firstOn, 0.3 + dt + 1e-6);
    EXPECT_FALSE(agent->isStopped());
  }
}

// Follows one theft through the guardian's whole cycle: sleep, wake, chase, strike, take back,
// walk home, sleep. Most stages are recognised by their log lines, so changing those texts breaks
// the test.
TEST(Guardian, WakesChasesStrikesTakesBackAndSleepsAtHome) {
  Arena a;
  GameObject* hubObject = a.t->CreateGameObject("Hub");
  auto* hub = hubObject->AddComponent<GameManagerSteal>();
  auto* pc = a.player->AddComponent<PlayerController>();
  hub->playerController = pc;
  GameObject* carried = a.t->CreateGameObject("Carried");
  hub->playerStealBrainlets = {carried};

  GameObject* go = a.t->CreateGameObject("Guardian");
  go->transform().SetPosition({6, 0, 0});
  auto* agent = go->AddComponent<NavMeshAgent>();
  // The agent is off while the guardian sleeps; the test later expects waking to have switched it
  // on.
  agent->SetEnabled(false);
  auto* guardian = go->AddComponent<SleepingBrainrotGuardian>();
  guardian->agent = agent;
  guardian->player = &a.player->transform();
  GameObject* loot = a.t->CreateGameObject("Loot");
  auto* stolen = loot->AddComponent<BrainrotSteal>();
  stolen->isGuarded = true;
  stolen->guardian = guardian;
  a.t.Step(2);

  // The player took the guarded brainrot.
  hub->stealBrainlet = stolen;
  // The hub and player fields are filled in by hand before the theft is reported, so the guardian
  // has a carried item to take back.
  hub->currentTriggeredStealBrainrot = 0;
  pc->hasBrainlet = true;
  stolen->OnStolenByPlayer();
  EXPECT_TRUE(a.t.log().Contains("Guardian: Guarded brainrot stolen! Waking up..."));
  EXPECT_FALSE(loot->activeSelf());
  stolen->OnStolenByPlayer();  // a second theft while awake changes nothing
  // Brackets the wake-up: no attack at 0.7 s, attacking by 0.85 s.
  a.t.RunSeconds(0.7f);
  EXPECT_FALSE(a.t.log().Contains("Guardian: Attacking player!"));
  a.t.RunSeconds(0.15f);
  EXPECT_TRUE(a.t.log().Contains("Guardian: Attacking player!"));
  EXPECT_TRUE(agent->enabled());
  // The walk depends on the path, so this waits for the event with a limit instead of a fixed
  // time. The streamed state shows where the guardian got stuck if it fails.
  ASSERT_TRUE(a.t.RunUntil([&] { return a.t.log().Contains("Guardian: Hit player!"); }, 10.f))
      << "state " << static_cast<int>(guardian->currentState) << " on mesh " << agent->isOnNavMesh() << " at "
      << go->transform().position().x << " enabled " << agent->enabled() << " path " << agent->hasPath();
  a.t.RunSeconds(0.35f);
  EXPECT_FLOAT_EQ(a.health->health, 90.f);
  EXPECT_TRUE(a.t.log().Contains("Guardian: Stole back brainrot, returning home."));
  EXPECT_FALSE(pc->hasBrainlet);
  EXPECT_TRUE(loot->activeSelf());
  ASSERT_TRUE(a.t.RunUntil([&] { return a.t.log().Contains("Guardian: Returned home and sleeping again."); }, 20.f));
  EXPECT_EQ(guardian->currentState, SleepingBrainrotGuardian::GuardianState::Sleeping);
  EXPECT_LT(Vector3::Distance(go->transform().position(), {6, 0, 0}), 0.5f);
}

// The points are random, so fifty are drawn and each is held to both bounds. The lower one has a
// small tolerance for rounding; the upper one is twice followRadius.
TEST(Follower, TargetsStayAtLeastTheMinimumDistanceFromThePlayer) {
  Arena a;
  GameObject* go = a.t->CreateGameObject("Follower");
  go->transform().SetPosition({4, 0, 4});
  go->AddComponent<NavMeshAgent>();
  auto* f = go->AddComponent<BrainrotFollower>();
  f->player = &a.player->transform();
  a.t.Step(2);
  for (int i = 0; i < 50; ++i) {
    Vector3 p;
    ASSERT_TRUE(f->GetRandomPointNearPlayer(p));
    const float d = Vector3::Distance(p, a.player->transform().position());
    EXPECT_GE(d, f->minDistance - 1e-3f);
    EXPECT_LE(d, f->followRadius * 2.f);
  }
  a.t.RunSeconds(2.1f);
  EXPECT_TRUE(go->GetComponent<NavMeshAgent>()->hasPath()) << "a target at the latest after moveDelay";
}

// Unlike Arena's player, this one has a CharacterController, and the follower has a capsule with a
// body that is not set kinematic. The test is about contact between those two kinds of collider.
TEST(Follower, ItsBodyHurtsThePlayersControllerOnContact) {
  engine::testing::TestWorld t(0.02f);
  NavFixture nav(t.world());
  nav.Ground();
  nav.Bake();
  GameObject* player = t->CreateGameObject("Player");
  player->SetTag("Player");
  player->AddComponent<CharacterController>();
  auto* health = player->AddComponent<PlayerHealth>();
  GameObject* go = t->CreateGameObject("Follower");
  go->transform().SetPosition({3, 0, 0});
  go->AddComponent<CapsuleCollider>(0.4f, 1.8f, Vector3{0, 0.9f, 0});
  auto* body = go->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetFreezeRotation(true);
  go->AddComponent<NavMeshAgent>()->SetSpeed(3.f);
  auto* f = go->AddComponent<BrainrotFollower>();
  f->player = &player->transform();
  // With no minimum distance and a radius of 0.5, targets lie close enough for the follower's 0.4
  // capsule to reach the player.
  f->minDistance = 0.f;
  f->followRadius = 0.5f;
  ASSERT_TRUE(t.RunUntil([&] { return t.log().Contains("Brainrot collided with player!"); }, 10.f));
  EXPECT_FLOAT_EQ(health->health, 90.f);
}
