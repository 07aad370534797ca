/*
 * Drives tweens through whole frames of a test world and checks where the target stands, how often
 * the completion callback ran and whether the handle is still active. A tween is started by Move
 * or Rotate, shaped by chained setters before the first step, and then advances only when the
 * world steps. Handles are weak: once their tween has ended, or its target or world is gone, calls
 * on them do nothing. With frames of 0.25 s, a one-second tween takes four steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/Tween.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Quarter-second frames keep the expected values exact.
struct TweenScene {
  // The order of the members matters: the object is created in this world, and the transform
  // reference is taken from that object. The reference must not be used once the object has been
  // destroyed.
  TestWorld t{0.25f};
  GameObject* go = t->CreateGameObject("Target");
  Transform& tr = go->transform();
  int completions = 0;
  // The callback holds a pointer to this scene, so the scene must stay where it is while a tween
  // may still call it.
  std::function<void()> Count() {
    return [this] { ++completions; };
  }
};

// For points on the way, where rounding may show; end positions are compared exactly in the tests
// below.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Ease, EveryCurveRunsFromZeroToOneAndClamps) {
  for (Ease e : {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad,
                 Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic}) {
    // Exact comparison on purpose: a curve ending at 0.9999 would leave a tween short of its end
    // value. Inputs outside 0 to 1 are clamped, not extrapolated.
    EXPECT_EQ(EaseValue(e, 0.f), 0.f);
    EXPECT_EQ(EaseValue(e, 1.f), 1.f);
    EXPECT_EQ(EaseValue(e, -3.f), 0.f);
    EXPECT_EQ(EaseValue(e, 7.f), 1.f);
    const float mid = EaseValue(e, 0.5f);
    EXPECT_GT(mid, 0.f);
    EXPECT_LT(mid, 1.f);
  }
  EXPECT_NEAR(EaseValue(Ease::InOutSine, 0.5f), 0.5f, 1e-6f);
  // OutQuad is 1 - (1 - t)^2, so a quarter of the way gives 1 - 0.5625 = 0.4375. InSine at one
  // half is 1 - cos(45 degrees).
  EXPECT_NEAR(EaseValue(Ease::OutQuad, 0.25f), 0.4375f, 1e-6f);
  EXPECT_NEAR(EaseValue(Ease::InSine, 0.5f), 1.f - std::sqrt(0.5f), 1e-6f);
}

TEST(Tween, MovesLinearlyAndCompletesOnceAtTheExactEnd) {
  TweenScene s;
  s.tr.SetPosition({0, 1, 0});
  TweenHandle h = Tween::Move(s.tr, {10, 1, -4}, 1.f).SetEase(Ease::Linear).OnComplete(s.Count());
  s.t.Step(2);
  ExpectNear(s.tr.position(), {5, 1, -2});
  EXPECT_TRUE(h.IsActive());
  s.t.Step(2);
  // The end value must be hit exactly, not merely approached. The eight steps that follow show
  // that a finished tween neither moves its target nor calls back again.
  EXPECT_EQ(s.tr.position(), Vector3(10, 1, -4));
  EXPECT_EQ(s.completions, 1);
  EXPECT_FALSE(h.IsActive());
  s.t.Step(8);
  EXPECT_EQ(s.completions, 1);
  EXPECT_EQ(s.tr.position(), Vector3(10, 1, -4));
  EXPECT_EQ(Tween::ActiveCount(s.t.world()), 0u);
}

TEST(Tween, DefaultEaseIsOutQuad) {
  TweenScene s;
  Tween::Move(s.tr, {16, 0, 0}, 1.f);
  s.t.Step(1);
  // One frame is a quarter of the second, so the eased share is 0.4375 and x is 7; a linear tween
  // would stand at 4.
  EXPECT_NEAR(s.tr.position().x, 16 * 0.4375f, 1e-4f);
}

TEST(Tween, KillLeavesTheTargetWhereItIsAndCallsNothing) {
  TweenScene s;
  TweenHandle h = Tween::Move(s.tr, {8, 0, 0}, 2.f).SetEase(Ease::Linear).OnComplete(s.Count());
  s.t.Step(2);
  h.Kill();
  EXPECT_FALSE(h.IsActive());
  s.t.Step(10);
  // Half a second of two covers a quarter of the way, 8 * 0.25 = 2, and the ten later steps add
  // nothing.
  ExpectNear(s.tr.position(), {2, 0, 0});
  EXPECT_EQ(s.completions, 0);
}

TEST(Tween, KillCompletingJumpsToTheEndAndCallsOnce) {
  TweenScene s;
  TweenHandle h = Tween::Move(s.tr, {8, 0, 0}, 2.f).OnComplete(s.Count());
  s.t.Step(1);
  h.Kill(true);
  // The first call has already ended the tween, so this one finds nothing to complete and the
  // count stays at one.
  h.Kill(true);
  EXPECT_EQ(s.tr.position(), Vector3(8, 0, 0));
  EXPECT_EQ(s.completions, 1);
}

TEST(Tween, StaleHandleTouchesNotTheTweenThatReusedItsSlot) {
  TweenScene s;
  // Lasts a single frame, so the step below ends it and leaves the handle stale before the next
  // tween is made.
  TweenHandle old = Tween::Move(s.tr, {1, 0, 0}, 0.25f);
  s.t.Step(1);
  ASSERT_FALSE(old.IsActive());
  GameObject* other = s.t->CreateGameObject("Other");
  TweenHandle fresh =
      Tween::Move(other->transform(), {0, 0, 4}, 1.f).SetEase(Ease::Linear).OnComplete(s.Count());
  old.Kill(true);
  // Each of these would show if it reached the new tween: endless loops would keep it from
  // finishing, and the null callback would lose the count. The chain must also keep working on a
  // stale handle.
  old.SetEase(Ease::InCubic).SetLoops(-1).OnComplete(nullptr);
  EXPECT_FALSE(old == fresh);
  EXPECT_TRUE(fresh.IsActive());
  s.t.Step(4);
  EXPECT_EQ(other->transform().position(), Vector3(0, 0, 4));
  EXPECT_EQ(s.completions, 1);
}

TEST(Tween, CompletionMayKillItselfAndStartTheNextTween) {
  TweenScene s;
  TweenHandle h;
  TweenHandle next;
  // The callback captures h and next by reference and runs during Step, by which time h has been
  // assigned. The tween must already count as ended when its callback runs; otherwise Kill(true)
  // would complete it again from inside its own completion.
  h = Tween::Move(s.tr, {2, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    ++s.completions;
    h.Kill();
    h.Kill(true);
    next = Tween::Move(s.tr, {2, 0, 2}, 0.5f).SetEase(Ease::Linear);
  });
  s.t.Step(2);
  EXPECT_EQ(s.completions, 1);
  EXPECT_EQ(s.tr.position(), Vector3(2, 0, 0));  // the new tween starts stepping next frame
  EXPECT_TRUE(next.IsActive());
  s.t.Step(1);
  // The follow-up starts from (2, 0, 0) and has run one of its two frames, so z is half of 2.
  ExpectNear(s.tr.position(), {2, 0, 1});
}

TEST(Tween, DestroyedTargetDropsItsTweensWithoutCompleting) {
  TweenScene s;
  TweenHandle h = Tween::Move(s.tr, {8, 0, 0}, 1.f).OnComplete(s.Count());
  Tween::Rotate(s.tr, {0, 90, 0}, 1.f).OnComplete(s.Count());
  s.t.Step(1);
  s.t->Destroy(s.go);
  // The tweens are gone as soon as Destroy is called, with no step between. The later Kill(true)
  // must not complete them either, as there is no target left to move.
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(Tween::ActiveCount(s.t.world()), 0u);
  s.t.Step(8);
  EXPECT_EQ(s.completions, 0);
  h.Kill(true);
  EXPECT_EQ(s.completions, 0);
}

TEST(Tween, RelativeMovesAndTurnsByTheGivenChange) {
  TweenScene s;
  s.tr.SetPosition({1, 2, 3});
  Tween::Move(s.tr, {0, 0, 10}, 1.f).SetRelative().SetEase(Ease::Linear);
  // A full relative turn ends at the rotation it began with, so blending only between start and
  // end rotations would show no movement. The check at half time expects 180 degrees and so proves
  // the turn happens.
  Tween::Rotate(s.tr, {0, 360, 0}, 1.f).SetRelative().SetEase(Ease::Linear);
  s.t.Step(2);
  ExpectNear(s.tr.position(), {1, 2, 8});
  EXPECT_NEAR(Quaternion::Angle(s.tr.rotation(), Quaternion::Euler(0, 180, 0)), 0.f, 0.1f);
  s.t.Step(2);
  EXPECT_EQ(s.tr.position(), Vector3(1, 2, 13));
  EXPECT_NEAR(Quaternion::Angle(s.tr.rotation(), Quaternion::Identity()), 0.f, 0.1f);
}

TEST(Tween, AbsoluteRotateTurnsTheShortWay) {
  TweenScene s;
  s.tr.SetEulerAngles({0, 350, 0});
  // From 350 to 30 degrees is 40 degrees through zero, so half way is 10. The long way round would
  // stand at 190.
  Tween::Rotate(s.tr, {0, 30, 0}, 1.f).SetEase(Ease::Linear);
  s.t.Step(2);
  EXPECT_NEAR(Quaternion::Angle(s.tr.rotation(), Quaternion::Euler(0, 10, 0)), 0.f, 0.1f);
}

TEST(Tween, LoopsRestartOrAddUpAndCompleteAfterTheLast) {
  {
    TweenScene s;
    Tween::Move(s.tr, {4, 0, 0}, 1.f).SetEase(Ease::Linear).SetLoops(3).OnComplete(s.Count());
    s.t.Step(6);  // half way through the second play
    ExpectNear(s.tr.position(), {2, 0, 0});
    // Eleven steps are 2.75 s, still inside the third play; the twelfth reaches 3 s. Each play
    // restarts from 0, so the end is 4 and not 12.
    s.t.Step(5);
    EXPECT_EQ(s.completions, 0);
    s.t.Step(1);
    EXPECT_EQ(s.completions, 1);
    EXPECT_EQ(s.tr.position(), Vector3(4, 0, 0));
  }
  {
    TweenScene s;
    Tween::Move(s.tr, {4, 0, 0}, 1.f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Incremental)
        .OnComplete(s.Count());
    // Incremental plays start where the last one ended: after 1.5 s that is 4 plus half of 4, and
    // after both plays 8.
    s.t.Step(6);
    ExpectNear(s.tr.position(), {6, 0, 0});
    s.t.Step(2);
    EXPECT_EQ(s.tr.position(), Vector3(8, 0, 0));
    EXPECT_EQ(s.completions, 1);
  }
  {
    TweenScene s;
    TweenHandle h = Tween::Rotate(s.tr, {0, 90, 0}, 0.5f)
                        .SetRelative()
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Incremental)
                        .OnComplete(s.Count());
    // Twenty turns of 90 degrees are 1800, five full circles, which brings the target back to
    // identity. One more frame is half a play, 45 degrees.
    s.t.Step(40);  // ten seconds: twenty quarter turns
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(s.completions, 0);
    EXPECT_NEAR(Quaternion::Angle(s.tr.rotation(), Quaternion::Identity()), 0.f, 0.1f);
    s.t.Step(1);
    EXPECT_NEAR(Quaternion::Angle(s.tr.rotation(), Quaternion::Euler(0, 45, 0)), 0.f, 0.1f);
  }
}

TEST(Tween, TimeScaleZeroFreezesAndScaleSpeedsUp) {
  TweenScene s;
  Tween::Move(s.tr, {10, 0, 0}, 2.f).SetEase(Ease::Linear).OnComplete(s.Count());
  s.t.Step(1);
  s.t->SetTimeScale(0.f);
  s.t.Step(20);
  ExpectNear(s.tr.position(), {1.25f, 0, 0});
  s.t->SetTimeScale(2.f);
  // One frame at double scale counts as 0.5 s, so 0.75 s of 2 s have passed: 10 * 0.375 = 3.75.
  s.t.Step(1);
  ExpectNear(s.tr.position(), {3.75f, 0, 0});
  EXPECT_EQ(s.completions, 0);
}

TEST(Tween, ZeroOrBadDurationEndsAtTheFirstStepAndBadTargetsAreRefused) {
  TweenScene s;
  // A negative duration is logged but still gives a tween, which jumps to its end at the first
  // step. A non-finite end value gives no tween at all, so the target never receives a NaN.
  Tween::Move(s.tr, {3, 0, 0}, -1.f).OnComplete(s.Count());
  EXPECT_TRUE(s.t.log().ContainsSubstring("duration of 'Target' is not a number >= 0"));
  const float nan = std::nanf("");
  TweenHandle bad = Tween::Move(s.tr, {nan, 0, 0}, 1.f);
  EXPECT_FALSE(bad.IsActive());
  EXPECT_TRUE(s.t.log().Contains("Tween.Move: end value of 'Target' is not finite; no tween"));
  s.t.Step(1);
  EXPECT_EQ(s.tr.position(), Vector3(3, 0, 0));
  EXPECT_EQ(s.completions, 1);
}

TEST(Tween, KillByTargetAndHandlesThatOutliveTheirWorld) {
  TweenHandle survivor;
  {
    TweenScene s;
    Tween::Move(s.tr, {1, 0, 0}, 1.f);
    survivor = Tween::Rotate(s.tr, {0, 10, 0}, 1.f).OnComplete(s.Count());
    GameObject* other = s.t->CreateGameObject("Other");
    TweenHandle kept = Tween::Move(other->transform(), {1, 0, 0}, 1.f);
    // Returns the number of tweens ended on this target: the move and the rotation. Only the
    // rotation had a callback, hence one completion, and the other object's tween runs on.
    EXPECT_EQ(Tween::Kill(s.tr, true), 2);
    EXPECT_EQ(s.completions, 1);
    EXPECT_TRUE(kept.IsActive());
    // Still active when the block ends, so it is the loss of the world, and not an earlier kill,
    // that makes the handle inactive.
    survivor = kept;
  }
  EXPECT_FALSE(survivor.IsActive());
  survivor.Kill(true);  // its world is gone: nothing happens
  survivor.SetEase(Ease::Linear);
}

}  // namespace
