/*
 * Runs the Animator, the Animation component and the LookAtConstraint in a small test world with a
 * fixed step and checks states, events, log lines and rotations. Tests on the player's layout
 * share AnimatorFixture, which joins the controller from PlayerLikeController with a Recorder on
 * the same object; the others build their own small setup. A test sets parameters, steps the world
 * and then reads the current state and the recorded calls. Each test has its own world, so their
 * order does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/LookAtConstraint.h"
#include "engine/animation/detail/AnimatorSystem.h"
#include "engine/core/World.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

constexpr float kDt = 1.f / 64.f;  // exact in binary: event frames are predictable

// Notes every event it gets: event methods with the event, hit-box methods without.
class Recorder : public Behaviour, public AnimationEventReceiver {
 public:
  // Hit-box methods receive no event, so their calls are noted with weight 0 and an empty clip
  // name; only the name and the time tell something there.
  struct Call {
    std::string name;
    float weight;
    std::string clip;
    double time;  // world time of the frame that raised it
  };
  std::vector<Call> calls;

  void OnStep(const AnimationEvent& e) {
    calls.push_back({"OnStep", e.clipWeight, e.clipName, world().time().time});
  }
  void OnLand(const AnimationEvent& e) {
    calls.push_back({"OnLand", e.clipWeight, e.clipName, world().time().time});
  }
  void EnableWeaponCollider() { calls.push_back({"EnableWeaponCollider", 0.f, "", world().time().time}); }
  void DisableWeaponCollider() { calls.push_back({"DisableWeaponCollider", 0.f, "", world().time().time}); }

  static constexpr AnimationEventMethod<Recorder> kOnStep = BindAnimationEvent<&Recorder::OnStep>("OnStep");
  static constexpr AnimationEventMethod<Recorder> kOnLand = BindAnimationEvent<&Recorder::OnLand>("OnLand");
  static constexpr Method<Recorder> kEnable = Bind<&Recorder::EnableWeaponCollider>("EnableWeaponCollider");
  static constexpr Method<Recorder> kDisable =
      Bind<&Recorder::DisableWeaponCollider>("DisableWeaponCollider");
  // The array and the entries it points to are static, so the addresses stay valid after the call
  // returns. A new event method has to be bound above and added here to be found by its name.
  AnimationEventMethodList AnimationEventMethods() const override {
    static constexpr const AnimationEventMethodRef* list[] = {&kOnStep, &kOnLand};
    return list;
  }
  // Methods without an argument are offered through this second list. Clip events reach them as
  // well: the swing's two hit-box events arrive this way.
  MethodList Methods() const override {
    static constexpr const MethodRef* list[] = {&kEnable, &kDisable};
    return list;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const Call& c : calls) out.push_back(c.name);
    return out;
  }
};

AnimationEvent Event(std::string name, float time) { return {std::move(name), time, 0.f, {}}; }

// The player's layout: locomotion and jumps on the base layer, the swing on "Upper Layer",
// the carry pose on "Pick Layer".
std::shared_ptr<AnimatorController> PlayerLikeController() {
  auto c = std::make_shared<AnimatorController>();
  // The defaults let a fresh animator walk at normal speed on the ground. Since Grounded starts as
  // true, a test that wants to stay in the air has to clear it first.
  c->AddParameter("Speed", AnimatorParameterType::Float)
      .AddParameter("MotionSpeed", AnimatorParameterType::Float, 1.f)
      .AddParameter("Jump", AnimatorParameterType::Bool)
      .AddParameter("Grounded", AnimatorParameterType::Bool, 1.f)
      .AddParameter("IsPicked", AnimatorParameterType::Bool)
      .AddParameter("AttackTrigger", AnimatorParameterType::Trigger);
  // Both footsteps lie half-way through their clip, 0.5 of 1 s here and 0.25 of 0.5 s for Run, so
  // in a blend they fall due at the same point of the cycle.
  auto walk = MakeAnimationClip("Walk", 1.f, true, {Event("OnStep", 0.5f)});
  auto run = MakeAnimationClip("Run", 0.5f, true, {Event("OnStep", 0.25f)});
  auto& base = c->AddLayer("Base Layer", 1.f);
  // The clips are listed with the higher threshold first on purpose for the checks: the blend test
  // expects Walk before Run, so the listed order must not matter.
  base.AddBlendState("Locomotion", "Speed", {{run, 6.f}, {walk, 2.f}}).SetSpeedParameter("MotionSpeed");
  base.AddState("JumpStart", MakeAnimationClip("JumpStart", 0.25f));
  base.AddState("InAir", MakeAnimationClip("InAir", 1.f, true));
  base.AddState("JumpLand", MakeAnimationClip("JumpLand", 0.5f, false, {Event("OnLand", 0.f)}));
  base.AddTransition("Locomotion", "JumpStart").If("Jump");
  // An exit time of 1 is the end of the clip, so JumpStart leaves after its 0.25 s without a
  // parameter.
  base.AddTransition("JumpStart", "InAir").AfterExitTime(1.f);
  base.AddTransition("InAir", "JumpLand").If("Grounded");
  base.AddTransition("JumpLand", "Locomotion").AfterExitTime(1.f);
  auto& upper = c->AddLayer("Upper Layer");
  upper.AddState("Empty");
  // The later event is listed first. The swing test expects enable before disable, so events have
  // to fire by their time and not by their place in this list.
  upper.AddState("Attack", MakeAnimationClip("Attack", 1.f, false,
                                             {Event("DisableWeaponCollider", 0.75f),
                                              Event("EnableWeaponCollider", 0.25f)}));
  // Starts from whichever state the layer is in; the trigger is used up by the transition, so one
  // press gives one swing.
  upper.AddAnyStateTransition("Attack").If("AttackTrigger");
  upper.AddTransition("Attack", "Empty").AfterExitTime(1.f);
  auto& pick = c->AddLayer("Pick Layer");
  pick.AddState("Empty");
  pick.AddState("Carry", MakeAnimationClip("Carry", 1.f, true));
  pick.AddTransition("Empty", "Carry").If("IsPicked");
  pick.AddTransition("Carry", "Empty").IfNot("IsPicked");
  return c;
}

// Both pointers refer to components owned by the world in t, so they are good only while the
// fixture lives and the object is not destroyed. The member t is built before the constructor body
// uses it.
struct AnimatorFixture {
  AnimatorFixture() {
    GameObject* go = t->CreateGameObject("Player");
    animator = go->AddComponent<Animator>();
    recorder = go->AddComponent<Recorder>();
    animator->SetController(PlayerLikeController());
  }
  TestWorld t{kDt};
  Animator* animator;
  Recorder* recorder;
};

TEST(Animator, AttackTriggerPlaysTheSwingWithItsHitBoxEventsAtTheirTimes) {
  AnimatorFixture f;
  const int upper = f.animator->GetLayerIndex("Upper Layer");
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(f.animator->GetLayerIndex("Pick Layer"), 2);
  EXPECT_EQ(f.animator->GetLayerIndex("Lower Layer"), -1);
  f.animator->SetFloat("MotionSpeed", 0.f);  // no footsteps from the base layer meanwhile
  f.t.Step(3);
  EXPECT_TRUE(f.recorder->calls.empty());
  EXPECT_EQ(f.animator->GetCurrentStateName(upper), "Empty");

  // Taken before the trigger is set, so the event times below are measured from the press, not
  // from the start of the world.
  const double pressed = f.t->time().time;
  f.animator->SetLayerWeight(upper, 1.f);
  f.animator->SetTrigger("AttackTrigger");
  f.t.Step(1);
  EXPECT_EQ(f.animator->GetCurrentStateName(upper), "Attack");
  EXPECT_FALSE(f.animator->IsTriggerSet("AttackTrigger")) << "the transition consumes its trigger";
  // Longer than the 1 s swing, so the exit back to Empty is included.
  f.t.RunSeconds(1.2f);

  ASSERT_EQ(f.recorder->Names(), (std::vector<std::string>{"EnableWeaponCollider", "DisableWeaponCollider"}));
  // Each fires in the frame whose step crosses its time in the clip.
  EXPECT_GT(f.recorder->calls[0].time - pressed, 0.25);
  // World time moves in steps of 1/64 s, so the two bounds leave just one frame. 0.25 s is 16
  // frames, and the event has to come in the 17th after the press, at 0.265625 s. For 0.75 s it is
  // the 49th.
  EXPECT_LE(f.recorder->calls[0].time - pressed, 0.25 + kDt);
  EXPECT_GT(f.recorder->calls[1].time - pressed, 0.75);
  EXPECT_LE(f.recorder->calls[1].time - pressed, 0.75 + kDt);
  EXPECT_EQ(f.animator->GetCurrentStateName(upper), "Empty") << "back once the clip has played";
  EXPECT_EQ(f.animator->GetCurrentStateName(0), "Locomotion") << "layers run on their own";
}

// The weights follow from the thresholds 2 for Walk and 6 for Run: at speed 3 Run gets (3 - 2) /
// (6 - 2) = 0.25 and Walk the remaining 0.75. Outside the thresholds the nearest clip has the full
// weight.
TEST(Animator, BlendedFootstepsCarryTheWeightOfTheirClip) {
  struct Case {
    float speed;
    std::vector<std::pair<std::string, float>> steps;  // clip, weight, over one cycle
  };
  const Case cases[] = {
      {0.f, {{"Walk", 1.f}}},                    // below the lowest threshold
      {3.f, {{"Walk", 0.75f}, {"Run", 0.25f}}},  // a quarter of the way to Run
      {9.f, {{"Run", 1.f}, {"Run", 1.f}}},       // Run alone: two of its short cycles a second
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    // A new world for each case, so that clip time and recorded calls start from nothing.
    AnimatorFixture f;
    f.animator->SetFloat("Speed", c.speed);
    // At speed 3 the blended cycle lasts 0.75 * 1 + 0.25 * 0.5 = 0.875 s. Its footsteps come
    // half-way, at 0.4375 s, and the next would be at 1.3125 s, outside the run. Run alone steps
    // at 0.25 and 0.75 s.
    f.t.RunSeconds(1.f - kDt / 2);  // one second: a walk cycle, 8/7 of the blend's, two of Run's
    std::vector<std::pair<std::string, float>> got;
    for (const auto& call : f.recorder->calls) got.emplace_back(call.clip, call.weight);
    EXPECT_EQ(got, c.steps);
  }
}

// At normal speed two seconds of Walk would raise two footsteps. The time is compared exactly,
// because a held clip has had nothing added to it.
TEST(Animator, MotionSpeedZeroHoldsTheClipAndItsEvents) {
  AnimatorFixture f;
  f.animator->SetFloat("MotionSpeed", 0.f);
  f.t.RunSeconds(2.f);
  EXPECT_TRUE(f.recorder->calls.empty());
  EXPECT_EQ(f.animator->GetCurrentStateNormalizedTime(0), 0.0);
}

TEST(Animator, JumpAndLandingFollowTheParameters) {
  AnimatorFixture f;
  // Without this InAir would go on to JumpLand at once, since Grounded starts as true.
  f.animator->SetBool("Grounded", false);
  f.animator->SetBool("Jump", true);
  f.t.Step(1);
  EXPECT_EQ(f.animator->GetCurrentStateName(0), "JumpStart");
  // Cleared once the jump has begun; left on, it would start another jump as soon as Locomotion is
  // reached again.
  f.animator->SetBool("Jump", false);
  f.t.RunSeconds(0.3f);
  EXPECT_EQ(f.animator->GetCurrentStateName(0), "InAir") << "after the exit time";
  // InAir loops and has no exit time, so a full pass of its 1 s clip does not end it; only
  // Grounded does.
  f.t.RunSeconds(1.f);
  EXPECT_EQ(f.animator->GetCurrentStateName(0), "InAir");
  EXPECT_TRUE(f.recorder->calls.empty());

  f.animator->SetBool("Grounded", true);
  f.t.Step(1);
  EXPECT_EQ(f.animator->GetCurrentStateName(0), "JumpLand");
  ASSERT_EQ(f.recorder->Names(), std::vector<std::string>{"OnLand"}) << "its event at time 0 fires on entry";
  EXPECT_FLOAT_EQ(f.recorder->calls[0].weight, 1.f);
  f.t.RunSeconds(0.6f);
  EXPECT_EQ(f.animator->GetCurrentStateName(0), "Locomotion");
  // JumpLand is over after 0.5 s. Counting OnLand alone shows that the event at time 0 is raised
  // on entry and not again while the clip plays or ends.
  const std::vector<std::string> names = f.recorder->Names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "OnLand"), 1);

  // The carry pose follows a bool both ways, unlike the swing, so no trigger is used up and
  // clearing it leads back to Empty.
  f.animator->SetBool("IsPicked", true);
  f.t.Step(1);
  EXPECT_EQ(f.animator->GetCurrentStateName(2), "Carry");
  f.animator->SetBool("IsPicked", false);
  f.t.Step(1);
  EXPECT_EQ(f.animator->GetCurrentStateName(2), "Empty");
}

TEST(Animator, TimeScaleZeroAdvancesNothing) {
  AnimatorFixture f;
  // A few frames first, so that the time compared below is not merely the starting one.
  f.t.Step(4);
  const double before = f.animator->GetCurrentStateNormalizedTime(0);
  f.t->SetTimeScale(0.f);
  f.animator->SetTrigger("AttackTrigger");
  f.t.RunSeconds(2.f);
  // Compared exactly: a frame of length zero must add nothing at all. The trigger set while
  // stopped stays pending, and the first running frame takes it.
  EXPECT_EQ(f.animator->GetCurrentStateNormalizedTime(0), before);
  EXPECT_EQ(f.animator->GetCurrentStateName(1), "Empty");
  EXPECT_TRUE(f.recorder->calls.empty());
  f.t->SetTimeScale(1.f);
  f.t.Step(1);
  EXPECT_EQ(f.animator->GetCurrentStateName(1), "Attack") << "the trigger waited";
}

TEST(Animator, UnknownNamesAndAvatarSwapLeaveTheStateAlone) {
  AnimatorFixture f;
  f.animator->SetFloat("Speed", 3.f);
  f.animator->SetLayerWeight(2, 0.6f);
  f.animator->SetBool("NoSuchBool", true);
  f.animator->SetTrigger("NoSuchTrigger");
  // The write is refused because the types differ. If it were converted, 5 would read back as true
  // below.
  f.animator->SetFloat("Jump", 5.f);  // a bool written as a float
  EXPECT_FALSE(f.animator->HasParameter("NoSuchBool"));
  EXPECT_FALSE(f.animator->GetBool("Jump"));
  EXPECT_TRUE(f.animator->TriggerHistory().empty());
  // Swapping the avatar must not reset the animator: the speed and layer weight set above have to
  // survive it.
  f.animator->SetAvatar("Second");
  EXPECT_EQ(f.animator->avatar(), "Second");
  EXPECT_FLOAT_EQ(f.animator->GetFloat("Speed"), 3.f);
  EXPECT_FLOAT_EQ(f.animator->GetLayerWeight(2), 0.6f);
  // The layout has layers 0 to 2, so 7 names none and reads as 0.
  EXPECT_FLOAT_EQ(f.animator->GetLayerWeight(7), 0.f);
}

TEST(Animator, BadControllerDataIsDroppedWithAWarning) {
  TestWorld t{kDt};
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("Go", AnimatorParameterType::Trigger);
  auto& base = c->AddLayer("Base Layer", 1.f);
  // Both events are bad: the first lies at 3 s in a 1 s clip, the second has no method name.
  base.AddState("A", MakeAnimationClip("A", 1.f, true, {Event("OnStep", 3.f), Event("", 0.1f)}));
  base.AddState("B");
  // Each of the first three transitions has one flaw: an unknown target, an unknown parameter, and
  // nothing that could decide when to leave. The fourth is sound and must not be lost with them.
  base.AddTransition("A", "Nowhere").If("Go");
  base.AddTransition("A", "B").If("Missing");
  base.AddTransition("A", "B");
  base.AddTransition("A", "B").If("Go");
  Animator* a = t->CreateGameObject("Door")->AddComponent<Animator>();
  a->SetController(c);
  EXPECT_TRUE(t.log().ContainsSubstring("event 'OnStep' at 3"));
  EXPECT_TRUE(t.log().ContainsSubstring("an event without a method name"));
  EXPECT_TRUE(t.log().Contains(
      "Animator 'Door': transition 'A' -> 'Nowhere' of layer 'Base Layer' names an unknown state; dropped"));
  EXPECT_TRUE(t.log().ContainsSubstring("tests unknown parameter 'Missing'"));
  EXPECT_TRUE(t.log().ContainsSubstring("has neither a condition nor an exit time"));
  // A flawed transition kept as one without a condition would already have moved to B in these
  // frames.
  t.Step(3);
  EXPECT_EQ(a->GetCurrentStateName(0), "A");
  a->SetTrigger("Go");
  t.Step(1);
  EXPECT_EQ(a->GetCurrentStateName(0), "B") << "the good transition still runs";
}

// No Recorder is added here, so nothing on the object can take the event. It lies at time 0, so
// the first step raises it, and the lack shows up as a log line.
TEST(Animator, AnEventWithoutAReceiverIsAnError) {
  TestWorld t{kDt};
  auto c = std::make_shared<AnimatorController>();
  c->AddLayer("Base Layer", 1.f)
      .AddState("Idle", MakeAnimationClip("Idle", 0.1f, true, {Event("Wave", 0.f)}));
  Animator* a = t->CreateGameObject("Statue")->AddComponent<Animator>();
  a->SetController(c);
  t.Step(1);
  EXPECT_TRUE(t.log().Contains("AnimationEvent 'Wave' of clip 'Idle' on 'Statue' has no receiver"));
}

TEST(Animation, PlaysClipsByNameAndStopsAtTheEnd) {
  TestWorld t{kDt};
  GameObject* go = t->CreateGameObject("Shovel");
  auto* anim = go->AddComponent<Animation>();
  auto* rec = go->AddComponent<Recorder>();
  anim->clip = MakeAnimationClip("Spin", 0.5f, false, {Event("OnStep", 0.5f)});
  // Added without a name, the clip goes by its own, Spin. Setting the clip member as well is what
  // lets Play() without a name start it.
  anim->AddClip(anim->clip);
  anim->AddClip(MakeAnimationClip("Wobble", 1.f, true), "Wobble");
  EXPECT_FALSE(anim->Play("Nope"));
  EXPECT_TRUE(t.log().Contains("Animation 'Shovel': no clip named 'Nope'"));
  ASSERT_TRUE(anim->Play());
  EXPECT_TRUE(anim->IsPlaying("Spin"));
  // The clip is 32 frames long and this runs 31 of them, so it is still playing and its event at
  // 0.5 s has not fired. The next step reaches the end and does both.
  t.RunSeconds(0.5f - kDt);
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_TRUE(rec->calls.empty());
  t.Step(1);
  EXPECT_FALSE(anim->isPlaying());
  ASSERT_EQ(rec->Names(), std::vector<std::string>{"OnStep"}) << "an event at the very end fires";
  EXPECT_FLOAT_EQ(rec->calls[0].weight, 1.f);
  ASSERT_TRUE(anim->Play("Wobble"));
  t.RunSeconds(2.5f);
  EXPECT_TRUE(anim->IsPlaying("Wobble")) << "a loop goes on";
  // After 2.5 s of a 1 s loop the time is that within the current pass, not the total.
  EXPECT_LT(anim->time(), 1.f);
}

// The head stands at the origin with A along x and B along z. Yaw is 0 toward z and 90 toward x,
// so equal weights aim between them at 45 degrees.
TEST(LookAtConstraint, TurnsTowardTheWeightedSourcesWhileActive) {
  TestWorld t{kDt};
  GameObject* a = t->CreateGameObject("A");
  a->transform().SetPosition({10, 0, 0});
  GameObject* b = t->CreateGameObject("B");
  b->transform().SetPosition({0, 0, 10});
  GameObject* go = t->CreateGameObject("Head");
  auto* look = go->AddComponent<LookAtConstraint>();
  look->AddSource({&a->transform(), 1.f});
  look->AddSource({&b->transform(), 1.f});
  t.Step(1);
  EXPECT_EQ(go->transform().rotation(), Quaternion::Identity()) << "inactive";
  look->constraintActive = true;
  t.Step(1);
  EXPECT_NEAR(go->transform().eulerAngles().y, 45.f, 1e-3f);
  // With B at weight 0 only A counts, which gives 90 degrees.
  look->SetSource(1, {&b->transform(), 0.f});
  t->SetTimeScale(0.f);
  t.Step(1);
  EXPECT_NEAR(go->transform().eulerAngles().y, 90.f, 1e-3f) << "a pose rule: it follows while paused";
  // Half of the 90 degrees, measured from the rest rotation of 0 and not from the rotation of the
  // last frame.
  look->weight = 0.5f;
  t.Step(1);
  EXPECT_NEAR(go->transform().eulerAngles().y, 45.f, 1e-3f) << "half-way from the rest rotation";
  // B still exists but has weight 0, so without A there is nothing left to aim at.
  t->Destroy(a);
  t.Step(2);
  EXPECT_NEAR(go->transform().eulerAngles().y, 45.f, 1e-3f) << "no live source: left as it is";
}

}  // namespace
