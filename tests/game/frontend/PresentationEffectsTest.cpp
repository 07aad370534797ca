/*
 * Drives presentation components through a TestWorld, which advances simulated time in fixed
 * frames, and checks the sprites, texts, angles, active flags and log lines they leave behind.
 * Where the fields must be set before a component is enabled, the test builds its object inactive,
 * fills them in and then switches it on; other components sit on active objects and start in the
 * first Step. Time scale, key state, the Device and AndroidBridge records and
 * GameManagerSteal::instance are static and outlive a world, so tests that change them put them
 * back. Several expected numbers rest on component defaults that no test sets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/LookAtConstraint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/services/AndroidBridge.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/BGSwapper.h"
#include "game/frontend/BreakAndAssemble.h"
#include "game/frontend/CrossPromotion.h"
#include "game/frontend/DroneWingSpin.h"
#include "game/frontend/GetCameraReference.h"
#include "game/frontend/ImageChanger.h"
#include "game/frontend/ImageOner.h"
#include "game/frontend/ObjectOffOnEnable.h"
#include "game/frontend/OffObject.h"
#include "game/frontend/PreemptANRs.h"
#include "game/frontend/ProgressBarController.h"
#include "game/frontend/RotateAlways.h"
#include "game/frontend/ScrollMaterial.h"
#include "game/gameplay/GameManagerSteal.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
// Compares whole lines and adds each result as 0 or 1. Contains would not tell one warning from a
// warning repeated at every toggle.
size_t CountLines(const CaptureSink& log, std::string_view text) {
  size_t n = 0;
  for (const LogLine& l : log.Lines()) n += l.text == text;
  return n;
}
}  // namespace

// The position in the cycle outlives a switch-off: bg2 was the last sprite shown, so the next
// switch-on shows bg3 at once instead of starting over at bg1.
TEST(Slideshows, BGSwapperContinuesAfterTheLastSpriteShown) {
  TestWorld t{0.25f};
  GameObject* go = t->CreateGameObject("BG", nullptr);
  go->SetActive(false);
  auto* image = go->AddComponent<Image>();
  auto* swapper = go->AddComponent<BGSwapper>();
  swapper->bgImage = image;
  swapper->bg1 = "bg1";
  swapper->bg2 = "bg2";
  swapper->bg3 = "bg3";
  go->SetActive(true);
  EXPECT_EQ(image->sprite, "bg1");
  t.RunSeconds(1.75f);
  EXPECT_EQ(image->sprite, "bg1") << "each sprite stays 2 s";
  t.RunSeconds(0.25f);
  EXPECT_EQ(image->sprite, "bg2");
  go->SetActive(false);
  // Five seconds would cover two more changes if the cycle ran while the object is off; finding
  // bg3 afterwards shows that it stood still.
  t.RunSeconds(5.f);
  go->SetActive(true);
  EXPECT_EQ(image->sprite, "bg3");
  t.RunSeconds(2.f);
  EXPECT_EQ(image->sprite, "bg1");
}

TEST(Slideshows, ImageChangerShowsItsSpritesInOrderAndIdlesWithoutAny) {
  TestWorld t{0.25f};
  auto* image = t->CreateGameObject("Slides")->AddComponent<Image>();
  auto* changer = image->gameObject().AddComponent<ImageChanger>();
  changer->targetImage = image;
  changer->images = {"a", "b", "c"};
  changer->delay = 1.f;
  const char* expected[] = {"a", "b", "c", "a", "b"};
  // The component is added to an active object and needs this step to start. Each later second is
  // four frames, one full delay, so every pass of the loop sees the next sprite, and the fourth
  // wraps to "a".
  t.Step();
  for (const char* e : expected) {
    EXPECT_EQ(image->sprite, e);
    t.RunSeconds(1.f);
  }

  // With an empty image list the sprite set beforehand must survive several would-be changes.
  auto* empty = t->CreateGameObject("Empty")->AddComponent<Image>();
  empty->sprite = "scene";
  empty->gameObject().AddComponent<ImageChanger>()->targetImage = empty;
  t.RunSeconds(3.f);
  EXPECT_EQ(empty->sprite, "scene");
}

// The component is handed no image; it has to find the one on the child object. The half-second
// interval is its default.
TEST(Blink, ImageOnerTogglesTheFirstImageEveryToggleSpeed) {
  TestWorld t{0.25f};
  GameObject* go = t->CreateGameObject("Blink");
  GameObject* child = t->CreateGameObject("Child", &go->transform());
  auto* image = child->AddComponent<Image>();
  go->AddComponent<ImageOner>();
  t.Step();  // first run, then 0.25 s
  EXPECT_TRUE(image->enabled());
  t.Step();
  EXPECT_FALSE(image->enabled()) << "off after 0.5 s";
  t.Step(2);
  EXPECT_TRUE(image->enabled());
}

// Three seconds span several toggle intervals, so a count of exactly one shows that the warning is
// not repeated with each of them.
TEST(Blink, ImageOnerWithoutAnImageWarnsOnceAndStaysIdle) {
  TestWorld t{0.25f};
  t->CreateGameObject("Blink")->AddComponent<ImageOner>();
  t.RunSeconds(3.f);
  EXPECT_EQ(CountLines(t.log(), "\u26a0\ufe0f No child Image found!"), 1u);
}

TEST(Progress, PercentRoundsHalvesToEven) {
  struct Case {
    float elapsed, total;
    const char* text;
  };
  // The exact halves decide the rounding: 0.5 goes down to 0, 1.5 up to 2 and 2.5 down to 2. Plain
  // half-up rounding would give 1%, 2% and 3%. The last case, 0.06 of 5, is 1.2 percent and rounds
  // to 1%.
  const Case cases[] = {{0.f, 5.f, "0%"},    {0.5f, 100.f, "0%"}, {1.5f, 100.f, "2%"},
                        {2.5f, 100.f, "2%"}, {2.5f, 5.f, "50%"},  {0.06f, 5.f, "1%"}};
  for (const Case& c : cases)
    EXPECT_EQ(ProgressBarController::PercentText(c.elapsed, c.total), c.text) << c.elapsed;
}

TEST(Progress, TheBarFillsOverItsDurationAndEndsFull) {
  TestWorld t{0.25f};
  GameObject* go = t->CreateGameObject("Loading");
  auto* bar = go->AddComponent<ProgressBarController>();
  auto* text = t->CreateGameObject("Percent")->AddComponent<Text>();
  auto* fill = t->CreateGameObject("Fill")->AddComponent<Image>();
  bar->percentageText = text;
  bar->progressBar = fill;
  t.Step();
  EXPECT_EQ(text->text(), "0%");
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.f);
  // Ten frames of 0.25 s are 2.5 s, half of the 5 s the bar takes by default.
  t.Step(10);
  EXPECT_EQ(text->text(), "50%");
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
  // This runs to 5.5 s, past the end, so text and fill must stop at full instead of reaching 110%.
  t.RunSeconds(3.f);
  EXPECT_EQ(text->text(), "100%");
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1.f);
}

TEST(Motion, RotateAlwaysTurnsAboutItsChosenLocalAxes) {
  struct Case {
    bool x, y, z, clockwise;
    Vector3 euler;  // after 0.5 s at 100 degrees per second
  };
  // Half a second at 100 degrees per second is 50 degrees. Counter-clockwise that is -50, which
  // reads back as 310 because the angles are reported from 0 to 360. With no axis chosen nothing
  // turns, whatever the direction flag says.
  const Case cases[] = {{false, true, false, true, {0, 50, 0}},
                        {false, true, false, false, {0, 310, 0}},
                        {true, false, false, true, {50, 0, 0}},
                        {false, false, false, true, {0, 0, 0}}};
  for (const Case& c : cases) {
    TestWorld t{0.25f};
    auto* r = t->CreateGameObject("Spinner")->AddComponent<RotateAlways>();
    r->rotateX = c.x;
    r->rotateY = c.y;
    r->rotateZ = c.z;
    r->clockwise = c.clockwise;
    t.Step(2);
    const Vector3 e = r->transform().localEulerAngles();
    EXPECT_NEAR(e.x, c.euler.x, 1e-3f);
    EXPECT_NEAR(e.y, c.euler.y, 1e-3f);
    EXPECT_NEAR(e.z, c.euler.z, 1e-3f);
  }
}

// At the default speed one second moves the offset by -0.2 on x and leaves y alone. The material
// is in place before the switch-on, so the component finds it when it starts.
TEST(Motion, ScrollMaterialMovesTheMainTextureOffsetOnX) {
  TestWorld t{0.25f};
  GameObject* go = t->CreateGameObject("Water");
  go->SetActive(false);
  auto* renderer = go->AddComponent<ShapeRenderer>();
  renderer->material = std::make_shared<Material>("Water");
  go->AddComponent<ScrollMaterial>();
  go->SetActive(true);
  t.RunSeconds(1.f);
  EXPECT_NEAR(renderer->material->mainTextureOffset.x, -0.2f, 1e-5f);
  EXPECT_FLOAT_EQ(renderer->material->mainTextureOffset.y, 0.f);
}

TEST(Motion, DroneWingSpinTurnsWithoutEnd) {
  // A turn takes 0.2 s, so one 0.05 s frame is 90 degrees. The first step gives 90 and the next
  // 0.1 s another 180, together 270; the further second adds five whole turns.
  TestWorld t{0.05f};
  auto* wing = t->CreateGameObject("Wing")->AddComponent<DroneWingSpin>();
  t.Step();  // first run starts the tween
  t.RunSeconds(0.1f);
  EXPECT_NEAR(wing->transform().eulerAngles().y, 270.f, 0.5f) << "first frame's step plus half a turn";
  t.RunSeconds(1.f);
  EXPECT_NEAR(wing->transform().eulerAngles().y, 270.f, 0.5f) << "whole turns later, same angle";
}

TEST(Visibility, OffObjectHidesItsObjectAfterItsTimeAndRestartsOnReshow) {
  TestWorld t{0.25f};
  GameObject* go = t->CreateGameObject("Popup");
  go->SetActive(false);
  go->AddComponent<OffObject>()->time = 1.f;
  go->SetActive(true);
  // The two stretches of 0.75 s add up to more than the 1 s wait, yet the object must still be
  // visible, because switching it off and on begins a new wait. The last 0.25 s completes that
  // one.
  t.RunSeconds(0.75f);
  go->SetActive(false);
  go->SetActive(true);
  t.RunSeconds(0.75f);
  EXPECT_TRUE(go->activeSelf()) << "the wait restarted";
  t.RunSeconds(0.25f);
  EXPECT_FALSE(go->activeSelf());

  GameObject* now = t->CreateGameObject("Now");
  now->AddComponent<OffObject>();
  t.Step();
  EXPECT_FALSE(now->activeSelf()) << "time 0 hides right after the switch-on";
}

// No Step is called: the listed objects must change within SetActive itself, going off as the
// cover comes on and coming back as it goes off.
TEST(Visibility, ObjectOffOnEnableHidesOthersWhileShown) {
  TestWorld t;
  GameObject* a = t->CreateGameObject("A");
  GameObject* b = t->CreateGameObject("B");
  GameObject* go = t->CreateGameObject("Cover");
  go->SetActive(false);
  go->AddComponent<ObjectOffOnEnable>()->objectToOff = {a, b};
  go->SetActive(true);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  go->SetActive(false);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
}

TEST(Visibility, CrossPromotionCyclesItsChildrenInRealTime) {
  TestWorld t{0.25f};
  GameObject* strip = t->CreateGameObject("Strip");
  strip->SetActive(false);
  GameObject* kids[3];
  for (int i = 0; i < 3; ++i) {
    kids[i] = t->CreateGameObject("Thumb" + std::to_string(i), &strip->transform());
    kids[i]->SetActive(false);
  }
  strip->AddComponent<CrossPromotion>();
  // With the time scale at 0, scaled time stands still, so the cycle can advance only on real
  // time.
  Time::SetTimeScale(0.f);
  strip->SetActive(true);
  const int order[] = {0, 1, 2, 0};
  for (int shown : order) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(kids[i]->activeSelf(), i == shown) << shown;
    t.RunSeconds(2.5f);
  }
  // The loop's last 2.5 s have already moved the strip on to child 1, and one more second is too
  // short for another change. activeSelf is the child's own flag, so it stays readable while the
  // parent is off.
  t.RunSeconds(1.f);
  strip->SetActive(false);
  t.RunSeconds(5.f);
  EXPECT_TRUE(kids[1]->activeSelf()) << "the child shown stays on";
  Time::SetTimeScale(1.f);

  // Device keeps opened addresses in static state. Resetting first makes the count of one
  // reliable, and resetting afterwards leaves nothing for other tests.
  Device::ResetForTests();
  strip->GetComponent<CrossPromotion>()->OpenGameURL("https://example.com/game");
  ASSERT_EQ(Device::OpenedUrls().size(), 1u);
  EXPECT_EQ(Device::OpenedUrls()[0], "https://example.com/game");
  Device::ResetForTests();
}

TEST(BreakApart, BreakOnceThenReassembleToTheRememberedPoses) {
  TestWorld t;
  GameObject* root = t->CreateGameObject("Crate");
  // The root stands away from the origin, so a piece's local and world positions differ and a
  // mix-up between them on reassembly would show.
  root->transform().SetPosition({0, 1, 0});
  auto* breaker = root->AddComponent<BreakAndAssemble>();
  Vector3 poses[2] = {{0.5f, 0, 0}, {-0.5f, 0.2f, 0}};
  for (const Vector3& p : poses) {
    GameObject* piece = t->CreateGameObject("Piece", &root->transform());
    piece->transform().SetLocalPosition(p);
    piece->transform().SetLocalEulerAngles({0, 30, 0});
    breaker->parts.push_back({piece->AddComponent<Rigidbody>(), {}, {}, {}});
  }
  t.Step();
  for (auto& part : breaker->parts) EXPECT_TRUE(part.rb->isKinematic());

  // The key is held for exactly one step and then released, so later frames do not see it as still
  // down.
  Input::SetKey(InputSource::Script, KeyCode::B, true);
  t.Step();
  Input::SetKey(InputSource::Script, KeyCode::B, false);
  ASSERT_TRUE(breaker->isBroken);
  for (auto& part : breaker->parts) {
    EXPECT_EQ(part.rb->transform().parent(), nullptr);
    EXPECT_FALSE(part.rb->isKinematic());
  }
  // Twenty frames let the loose pieces move, so the poses checked after reassembly have to be
  // restored ones.
  t.Step(20);
  const Vector3 moved = breaker->parts[0].rb->transform().position();
  breaker->Break(moved);
  EXPECT_EQ(breaker->parts[0].rb->transform().parent(), nullptr) << "a second break does nothing";

  Input::SetKey(InputSource::Script, KeyCode::R, true);
  t.Step();
  Input::SetKey(InputSource::Script, KeyCode::R, false);
  EXPECT_FALSE(breaker->isBroken);
  // One step after the key press the pieces are back under the root at their old poses and
  // kinematic again, so reassembly is immediate and not a gradual move.
  for (size_t i = 0; i < 2; ++i) {
    Transform& piece = breaker->parts[i].rb->transform();
    EXPECT_EQ(piece.parent(), &root->transform());
    EXPECT_EQ(piece.localPosition(), poses[i]);
    EXPECT_NEAR(piece.localEulerAngles().y, 30.f, 1e-3f);
    EXPECT_TRUE(breaker->parts[i].rb->isKinematic());
  }
  breaker->Assemble();  // also when not broken
  EXPECT_EQ(breaker->parts[1].rb->transform().localPosition(), poses[1]);
}

// The constraint on the same object is still found and stored, but without a camera it gets no
// source and stays inactive.
TEST(CameraReference, WithoutTheHubCameraTheConstraintStaysOff) {
  TestWorld t;
  GameObject* go = t->CreateGameObject("Label");
  auto* look = go->AddComponent<LookAtConstraint>();
  auto* ref = go->AddComponent<GetCameraReference>();
  t.Step();
  EXPECT_EQ(ref->lookAt.Get(), look);
  EXPECT_FALSE(look->constraintActive);
  EXPECT_EQ(look->sourceCount(), 0);
}

TEST(CameraReference, LooksAtTheHubCameraAlone) {
  TestWorld t;
  GameObject* hubObject = t->CreateGameObject("Hub");
  hubObject->SetActive(false);  // no hub lifecycle; only its camera field is read
  auto* hub = hubObject->AddComponent<GameManagerSteal>();
  GameObject* cam = t->CreateGameObject("PlayerCam");
  hub->playerCam = cam;
  GameManagerSteal::instance = hub;
  GameObject* go = t->CreateGameObject("Label");
  auto* look = go->AddComponent<LookAtConstraint>();
  // This earlier source must be gone afterwards: the camera replaces it with full weight instead
  // of being blended with it.
  look->AddSource({&t->CreateGameObject("Old")->transform(), 0.5f});
  go->AddComponent<GetCameraReference>();
  t.Step();
  // Cleared before the first ASSERT, which would leave the test early on failure and let the
  // static pointer outlive this world's hub.
  GameManagerSteal::instance = nullptr;
  ASSERT_EQ(look->sourceCount(), 1);
  EXPECT_EQ(look->GetSource(0).sourceTransform.Get(), &cam->transform());
  EXPECT_FLOAT_EQ(look->GetSource(0).weight, 1.f);
  EXPECT_TRUE(look->constraintActive);
}

TEST(Watchdog, StartsTheSupervisorAtStartUpAndSurvivesSceneLoads) {
  AndroidBridge::Reset();
  TestWorld t;
  auto* anr = t->CreateGameObject("PreemptANRs")->AddComponent<PreemptANRs>();
  EXPECT_TRUE(AndroidBridge::Calls().empty()) << "nothing before the first run";
  t.Step();
  // Comparing the whole list also fixes the order, create before start, and rules out extra calls.
  const std::vector<std::string> expected = {"ANRSupervisor.create", "ANRSupervisor.start"};
  EXPECT_EQ(AndroidBridge::Calls(), expected);
  EXPECT_TRUE(anr->gameObject().persistent());
  EXPECT_TRUE(t.log().Contains("ANRSupervisor: create"));
  EXPECT_TRUE(t.log().Contains("ANRSupervisor: start"));
  AndroidBridge::Reset();
}

// The button handler is called without a Step, so no create call is recorded. Both build kinds
// record the same two calls; only the log line tells whether the hang was refused.
TEST(Watchdog, TheHangTestIsRefusedOutsideDebugBuilds) {
  struct Case {
    bool debug;
    const char* line;
  };
  const Case cases[] = {{false, "ANRSupervisor: generateANROnMainThreadTEST refused outside debug builds"},
                        {true, "ANRSupervisor: generateANROnMainThreadTEST blocks the main thread"}};
  for (const Case& c : cases) {
    AndroidBridge::Reset();
    AndroidBridge::SetDebugBuild(c.debug);
    // The debug case really blocks the calling thread, so a hang of zero seconds lets the test go
    // on.
    AndroidBridge::SetTestHangSeconds(0.f);
    TestWorld t;
    auto* anr = t->CreateGameObject("PreemptANRs")->AddComponent<PreemptANRs>();
    anr->OnTestButtonClicked();
    const std::vector<std::string> expected = {"ANRSupervisor.start",
                                               "ANRSupervisor.generateANROnMainThreadTEST"};
    EXPECT_EQ(AndroidBridge::Calls(), expected);
    EXPECT_TRUE(t.log().Contains(c.line)) << c.debug;
  }
  AndroidBridge::Reset();
}

// Unlike the refused hang test, an unknown method leaves no entry in the recorded calls.
TEST(Watchdog, AnUnknownBridgeCallIsRefusedWithAWarning) {
  AndroidBridge::Reset();
  ScopedLogCapture cap;
  EXPECT_FALSE(AndroidBridge::CallStatic("ANRSupervisor", "explode"));
  EXPECT_TRUE(cap->Contains("AndroidBridge: no static method ANRSupervisor.explode"));
  EXPECT_TRUE(AndroidBridge::Calls().empty());
}
