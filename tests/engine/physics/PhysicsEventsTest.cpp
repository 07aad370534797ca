/*
 * Checks which physics events each side of a contact hears, in what order and in which frame.
 * ContactLog components append lines to one shared vector, so the order of its lines is the order
 * of the callbacks across all objects. The table test builds a zone and a ball, changes them just
 * before chosen steps and compares the whole log; a random test checks instead that each event is
 * allowed after the last one its receiver heard. Further tests cover controllers in triggers and
 * collisions with the ground. The logs are declared before the worlds so that they are destroyed
 * after them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/testing/PhysicsFixture.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Writes "<frame> <self> <event> <other>" for every physics event its object hears.
class ContactLog : public Behaviour {
 public:
  // Holds a reference, so the vector must outlive this component. Several logs may share one
  // vector.
  explicit ContactLog(std::vector<std::string>& log) : log_(log) {}
  void OnTriggerEnter(Collider& o) override { Add("enter", o); }
  void OnTriggerStay(Collider& o) override { Add("stay", o); }
  void OnTriggerExit(Collider& o) override { Add("exit", o); }
  void OnCollisionEnter(const Collision& c) override {
    Add("hit", *c.collider);
    // Kept as a copy so that a test can look at the contacts after the callback has returned.
    lastContacts = c.contacts;
  }
  void OnCollisionExit(const Collision& c) override { Add("unhit", *c.collider); }
  std::vector<ContactPoint> lastContacts;

 private:
  void Add(const char* what, Collider& other) {
    // The frame number comes first and the names follow, for example "2 zone enter ball": in frame
    // 2 the zone heard that the ball came in.
    log_.push_back(std::to_string(world().time().frameCount) + " " + gameObject().name() + " " + what + " " +
                   other.gameObject().name());
  }
  std::vector<std::string>& log_;
};

// Destroys its own object in its per-frame step of the given frame.
class SelfDestroy : public Behaviour {
 public:
  explicit SelfDestroy(uint64_t frame) : frame_(frame) {}
  // Calls Destroy from inside Update, while the frame is still running. The case that uses it
  // expects a last stay and then the exit, both in frame 3, and no exit for the ball itself.
  void Update() override {
    if (world().time().frameCount == frame_) world().Destroy(&gameObject());
  }

 private:
  uint64_t frame_;
};

// Members are destroyed in reverse order of declaration, so t goes before log. Swapping the two
// would let a late exit write into a dead vector.
struct Scene {
  std::vector<std::string> log;  // outlives the world: teardown may still report exits
  TestWorld t{TimeState::kFixedDeltaTime};
  GameObject* zone = nullptr;
  GameObject* zone2 = nullptr;
  GameObject* mover = nullptr;  // a kinematic ball, or a controller
  CharacterController* controller = nullptr;

  // Gives the object its name in the log and lets it write there. Returns the object so that the
  // call can wrap the one that creates it.
  GameObject* Named(GameObject* go, const char* name) {
    go->SetName(name);
    go->AddComponent<ContactLog>(log);
    return go;
  }
};

// One row of the table. The actions in before are keyed by frame: key 3 runs after step 2 and just
// before step 3, so its effects are logged with frame 3. Key 0 runs once, after setup and before
// the first step. The expected list is compared whole, so an extra event fails as surely as a
// missing one.
struct TriggerCase {
  const char* name;
  std::function<void(Scene&)> setup;                  // after the zone and mover exist
  std::map<int, std::function<void(Scene&)>> before;  // run before the step of that frame
  int frames;
  std::vector<std::string> expected;
};

TEST(PhysicsTriggerEvents, SequencesSeenByBothSides) {
  // Makes an action that moves the mover. It captures p by value because the returned lambda
  // outlives this call.
  auto place = [](Vector3 p) { return [p](Scene& s) { s.mover->transform().SetPosition(p); }; };
  const std::vector<TriggerCase> cases = {
      {"moved in and out",
       nullptr,
       {{0, place({5, 1, 0})}, {2, place({0, 1, 0})}, {4, place({5, 1, 0})}},
       5,
       {"2 zone enter ball", "2 ball enter zone", "3 zone stay ball", "3 ball stay zone", "4 zone exit ball",
        "4 ball exit zone"}},
      {"switched off inside: only the zone hears the exit",
       nullptr,
       {{3, [](Scene& s) { s.mover->SetActive(false); }}},
       4,
       {"1 zone enter ball", "1 ball enter zone", "2 zone stay ball", "2 ball stay zone",
        "3 zone exit ball"}},
      {"destroyed inside between frames: exit at the next step",
       nullptr,
       {{3, [](Scene& s) { s.t->Destroy(s.mover); }}},
       4,
       {"1 zone enter ball", "1 ball enter zone", "2 zone stay ball", "2 ball stay zone",
        "3 zone exit ball"}},
      {"destroyed in its update: exit at the removal, same frame",
       [](Scene& s) { s.mover->AddComponent<SelfDestroy>(3); },
       {},
       4,
       {"1 zone enter ball", "1 ball enter zone", "2 zone stay ball", "2 ball stay zone", "3 zone stay ball",
        "3 ball stay zone", "3 zone exit ball"}},
      {"switched on inside: enter at the next step",
       [](Scene& s) { s.mover->SetActive(false); },
       {{3, [](Scene& s) { s.mover->SetActive(true); }}},
       4,
       {"3 zone enter ball", "3 ball enter zone", "4 zone stay ball", "4 ball stay zone"}},
      {"collider disabled then enabled inside",
       nullptr,
       {{2, [](Scene& s) { s.mover->GetComponent<SphereCollider>()->SetEnabled(false); }},
        {4, [](Scene& s) { s.mover->GetComponent<SphereCollider>()->SetEnabled(true); }}},
       4,
       {"1 zone enter ball", "1 ball enter zone", "2 zone exit ball", "4 zone enter ball",
        "4 ball enter zone"}},
      {"zone switched off: only the ball hears the exit",
       nullptr,
       {{2, [](Scene& s) { s.zone->SetActive(false); }}},
       3,
       {"1 zone enter ball", "1 ball enter zone", "2 ball exit zone"}},
      {"switched off and on within one frame: exit then enter",
       nullptr,
       {{2,
         [](Scene& s) {
           // Nothing is told at the moment of the switch; the step tells it. By then the ball is
           // active again, so it hears its own exit too, unlike in the cases where it stays off,
           // and the fresh enter follows in the same frame.
           s.mover->SetActive(false);
           s.mover->SetActive(true);
         }}},
       2,
       {"1 zone enter ball", "1 ball enter zone", "2 zone exit ball", "2 ball exit zone", "2 zone enter ball",
        "2 ball enter zone"}},
      {"two overlapping zones entered and left in one step each",
       [](Scene& s) {
         // zone2 spans x = 0 to 2 and zone spans -1 to 1, so a ball of radius 0.5 at x = 0.5 lies
         // in both. In each pair the object made first is told first: the ball comes after zone
         // but before zone2.
         s.zone2 = s.Named(AddBox(s.t.world(), {1, 1, 0}, {2, 2, 2}, true), "zone2");
       },
       {{0, place({-5, 1, 0})}, {2, place({0.5f, 1, 0})}, {3, place({6, 1, 0})}},
       3,
       {"2 zone enter ball", "2 ball enter zone", "2 ball enter zone2", "2 zone2 enter ball",
        "3 zone exit ball", "3 ball exit zone", "3 ball exit zone2", "3 zone2 exit ball"}},
      {"jumping across a zone between two steps touches nothing",
       nullptr,
       {{0, place({-5, 1, 0})}, {2, place({5, 1, 0})}},
       3,
       {}},
      {"a moving zone sweeps over a resting ball",
       [](Scene& s) {
         // The ball stays at the origin and the zone does the moving. The events must be the same
         // as if the ball had moved.
         s.zone->transform().SetPosition({-6, 1, 0});
       },
       {{2,
         [](Scene& s) {
           s.zone->transform().SetPosition({0, 1, 0});
         }},
        {3,
         [](Scene& s) {
           s.zone->transform().SetPosition({6, 1, 0});
         }}},
       3,
       {"2 zone enter ball", "2 ball enter zone", "3 zone exit ball", "3 ball exit zone"}},
      {"a ball without its body is a static solid: nothing",
       [](Scene& s) { s.t->Destroy(s.mover->GetComponent<Rigidbody>()); },
       {},
       3,
       {}},
  };
  for (const TriggerCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    // A new scene for each case starts again with an empty log and with frame 1 as the first step.
    Scene s;
    s.zone = s.Named(AddBox(s.t.world(), {0, 1, 0}, {2, 2, 2}, true), "zone");
    s.mover = s.Named(AddSphereBody(s.t.world(), {0, 1, 0}, 0.5f, 1.f, true), "ball");
    // Rows without a setup hold nullptr, which makes an empty std::function; calling that would
    // throw.
    if (tc.setup) tc.setup(s);
    if (auto it = tc.before.find(0); it != tc.before.end()) it->second(s);
    for (int f = 1; f <= tc.frames; ++f) {
      if (auto it = tc.before.find(f); it != tc.before.end()) it->second(s);
      s.t.Step();
    }
    EXPECT_EQ(s.log, tc.expected);
  }
}

// Per (receiver, other) the events must read enter, stay..., exit, enter, ... whatever
// happens to the objects; collision enters and exits alternate the same way. A side that
// is switched off hears no exit, so its record starts afresh.
TEST(PhysicsTriggerEvents, EventsAlternateUnderRandomLifecycleChanges) {
  // Remembers the last event per receiver and other object, in a map shared by all the Tally
  // components of the run.
  struct Tally : Behaviour {
    std::map<std::string, std::string>* state = nullptr;  // "self|other" -> last event
    std::vector<std::string>* errors = nullptr;
    // Looks up the last event in the list of allowed ones; a missing or cleared record counts as
    // "none". For example, a stay after an exit searches "enter stay", finds no "exit" and adds an
    // error. The record is updated even then, so later events are judged against what was really
    // heard last.
    void Note(const std::string& key, const char* what, const char* allowedAfter) {
      std::string& last = (*state)[key];
      const std::string before = last.empty() ? "none" : last;
      if (std::string(allowedAfter).find(before) == std::string::npos)
        errors->push_back(std::to_string(world().time().frameCount) + " " + key + ": " + what + " after " +
                          before);
      last = what;
    }
    // The two-letter kind keeps triggers and collisions of the same pair apart. Forget skips
    // exactly these two characters, so both kinds must keep that length.
    std::string Key(const char* kind, Collider& other) const {
      return std::string(kind) + gameObject().name() + "|" + other.gameObject().name();
    }
    void OnTriggerEnter(Collider& o) override { Note(Key("t:", o), "enter", "none exit"); }
    void OnTriggerStay(Collider& o) override { Note(Key("t:", o), "stay", "enter stay"); }
    void OnTriggerExit(Collider& o) override { Note(Key("t:", o), "exit", "enter stay"); }
    void OnCollisionEnter(const Collision& c) override { Note(Key("c:", *c.collider), "hit", "none unhit"); }
    void OnCollisionExit(const Collision& c) override { Note(Key("c:", *c.collider), "unhit", "hit"); }
    // An object that is switched off hears no exit, so without this its next enter would seem to
    // follow an enter or a stay.
    void OnDisable() override { Forget(*state, gameObject().name()); }
    // Clears the records where self is the receiver and leaves those where it is the other side,
    // since that side still hears the exit. The "|" in the comparison keeps "o1" from matching the
    // key "t:o12|o3".
    static void Forget(std::map<std::string, std::string>& state, const std::string& self) {
      for (auto& [key, last] : state)
        if (key.compare(2, self.size() + 1, self + "|") == 0) last.clear();
    }
  };
  // Both are declared before the world because the Tally components point to them and may still be
  // called while the world is torn down.
  std::map<std::string, std::string> state;
  std::vector<std::string> errors;
  TestWorld t(TimeState::kFixedDeltaTime);
  AddGround(t.world());
  // The fixed seed makes a failing run repeatable.
  std::mt19937 rng(7);
  // Gives 0 to n - 1, so n must be above zero; the empty object list is handled before it gets
  // here.
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  // A small grid: x from -3 to 3, y from 0.5 to 2, z from -1 to 1. Objects this close together
  // overlap often, which is what produces events.
  auto pos = [&] { return Vector3(pick(7) - 3.f, pick(4) * 0.5f + 0.5f, pick(3) - 1.f); };
  // Destroyed objects are not taken out of this list. It therefore holds handles instead of raw
  // pointers, and each action below tests the pointer before using it.
  std::vector<Handle<GameObject>> objects;
  int made = 0;
  size_t events = 0;
  for (int frame = 0; frame < 300; ++frame) {
    // Three actions come before each step, so several changes to the same object can fall between
    // two physics updates.
    for (int a = 0; a < 3; ++a) {
      GameObject* go = objects.empty()
                           ? nullptr
                           : objects[static_cast<size_t>(pick(static_cast<int>(objects.size())))].Get();
      switch (pick(10)) {
        case 0:
        case 1: {
          GameObject* n = nullptr;
          switch (pick(4)) {
            case 0:
              n = AddBox(t.world(), pos(), {1.5f, 1.5f, 1.5f}, true);
              break;
            case 1:
              n = AddSphereBody(t.world(), pos(), 0.5f, 1.f, true);
              break;
            case 2:
              n = AddSphereBody(t.world(), pos(), 0.4f);
              break;
            default:
              n = &AddController(t.world(), pos())->gameObject();
              break;
          }
          // Names must be unique because they form the keys of the records; the counter never
          // gives one out twice.
          n->SetName("o" + std::to_string(made++));
          auto* tally = n->AddComponent<Tally>();
          tally->state = &state;
          tally->errors = &errors;
          objects.emplace_back(n);
          break;
        }
        case 2:
          if (go) go->transform().SetPosition(pos());
          break;
        case 3:
          if (go) go->SetActive(!go->activeSelf());
          break;
        case 4:
          if (go)
            if (auto* c = go->GetComponent<Collider>()) {
              // Disabling only the collider leaves the Tally enabled, so OnDisable does not run,
              // yet the object hears no exit. Its records are cleared by hand, or the enter after
              // the collider comes back would be counted as an error. Enabling needs no clearing.
              if (c->enabled()) Tally::Forget(state, go->name());
              c->SetEnabled(!c->enabled());
            }
          break;
        case 5:
          // Only one in three of these picks destroys anything, so objects are made faster than
          // they go and the scene fills up.
          if (go && pick(3) == 0) t->Destroy(go);
          break;
        case 6:
          // A controller is a Collider as well, so GetComponent finds it here; the cast leaves it
          // out of the trigger switching.
          if (go)
            if (auto* c = go->GetComponent<Collider>(); c && !dynamic_cast<CharacterController*>(c))
              c->SetIsTrigger(!c->isTrigger());
          break;
        case 7:
          if (go)
            if (auto* rb = go->GetComponent<Rigidbody>()) rb->SetIsKinematic(!rb->isKinematic());
          break;
        case 8:
          // Takes the body away but leaves the collider, so the object goes on as a static solid
          // or trigger.
          if (go && pick(4) == 0)
            if (auto* rb = go->GetComponent<Rigidbody>()) t->Destroy(rb);
          break;
        default:
          if (go)
            if (auto* cc = go->GetComponent<CharacterController>())
              cc->Move({pick(3) - 1.f, -0.3f, pick(3) - 1.f});
          break;
      }
    }
    t.Step();
  }
  // Counts the pairs that still have a record, not single events. Without this lower bound an
  // empty error list could simply mean that nothing ever touched.
  for (auto& [key, last] : state) events += last.empty() ? 0 : 1;
  EXPECT_GT(events, 20u);  // the run did exercise the events
  EXPECT_TRUE(errors.empty()) << errors.size() << " errors, first: " << (errors.empty() ? "" : errors[0]);
}

TEST(PhysicsTriggerEvents, ControllerCountsAsABodyAndTheOtherSideReadsItsTag) {
  std::vector<std::string> log;
  TestWorld t(TimeState::kFixedDeltaTime);
  AddGround(t.world());
  GameObject* zone = AddBox(t.world(), {3, 1, 0}, {2, 2, 2}, true, "Stairs");
  zone->AddComponent<ContactLog>(log);
  CharacterController* cc = AddController(t.world(), {0, 0.05f, 0});
  cc->gameObject().SetTag("Player");
  struct TagCheck : Behaviour {
    std::string seen;
    void OnTriggerEnter(Collider& other) override { seen = other.tag(); }
  };
  auto* check = zone->AddComponent<TagCheck>();
  t.Step();
  EXPECT_TRUE(log.empty());
  // The zone spans x = 2 to 4, so this single move goes from outside to its middle.
  cc->Move({3, 0, 0});  // inside now, but nothing is told until the next step
  EXPECT_TRUE(log.empty());
  t.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"2 Zone enter Player"}));
  EXPECT_EQ(check->seen, "Player");
  cc->Move({-3, 0, 0});
  t.Step();
  EXPECT_EQ(log.back(), "3 Zone exit Player");
}

TEST(PhysicsCollisionEvents, FallingBallHitsTheGroundOnceThenLeavesWhenLifted) {
  std::vector<std::string> log;
  TestWorld t(TimeState::kFixedDeltaTime);
  GameObject* ground = AddGround(t.world());
  ground->AddComponent<ContactLog>(log);
  GameObject* ball = AddSphereBody(t.world(), {0, 1.5f, 0});
  auto* ballLog = ball->AddComponent<ContactLog>(log);
  ASSERT_TRUE(t.RunUntil([&] { return !log.empty(); }, 2.f));
  // The landing frame is not known beforehand, so it is cut from the first line, up to the first
  // space. Using it for both expected lines also checks that the two sides hear the hit in the
  // same frame.
  const std::string frame = log[0].substr(0, log[0].find(' '));
  EXPECT_EQ(log, (std::vector<std::string>{frame + " Ground hit Ball", frame + " Ball hit Ground"}));
  ASSERT_FALSE(ballLog->lastContacts.empty());
  EXPECT_GT(ballLog->lastContacts[0].normal.y, 0.9f);  // from the ground toward the ball
  // Falling about 1 m takes about 0.45 s.
  EXPECT_NEAR(std::stoi(frame) * TimeState::kFixedDeltaTime, 0.45f, 0.06f);

  t.RunSeconds(1.f);  // resting: no flicker
  // Still the two hit lines: a resting contact must not break and form again.
  EXPECT_EQ(log.size(), 2u);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);

  ball->transform().SetPosition({0, 5, 0});  // teleport up
  // One step is enough to notice the lost contact, and it adds one line for each side.
  t.Step();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[2].substr(log[2].find(' ') + 1), "Ground unhit Ball");
  EXPECT_EQ(log[3].substr(log[3].find(' ') + 1), "Ball unhit Ground");
  // The ball falls again, about 4.5 units from rest in roughly 0.96 s, and lands within the limit
  // of 3. That hit adds two more lines and makes six.
  EXPECT_TRUE(t.RunUntil([&] { return log.size() == 6u; }, 3.f));
}

TEST(PhysicsCollisionEvents, KinematicOnStaticGivesNoCollision) {
  std::vector<std::string> log;
  TestWorld t(TimeState::kFixedDeltaTime);
  AddGround(t.world())->AddComponent<ContactLog>(log);
  GameObject* ball = AddSphereBody(t.world(), {0, 0.4f, 0}, 0.5f, 1.f, true);  // sunk into the ground
  ball->AddComponent<ContactLog>(log);
  t.Step(5);
  EXPECT_TRUE(log.empty());
  // Compared exactly: a kinematic ball is not pushed out, even with its lowest point 0.1 below the
  // surface.
  EXPECT_EQ(ball->transform().position().y, 0.4f);
}

}  // namespace
