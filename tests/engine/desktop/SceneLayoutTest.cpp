// The real scenes' interfaces as the window lays them out: a panel shown over others is
// drawn above them, hides them and takes every press inside it; the HUD's controls do not
// overlap; and the mouse turns the camera as the look pad does.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "XvfbRun.h"

#include "content/Scenes.h"
#include "engine/desktop/DesktopApp.h"
#include "engine/desktop/DesktopInput.h"
#include "engine/desktop/UiLayout.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/gameplay/Constants.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/Trailhead/ThirdPersonController.h"
#include "tests/support/GameplayFixture.h"

namespace engine::desktop {
namespace {

struct Size {
  int w, h;
};
constexpr Size kSizes[] = {{1280, 720}, {1024, 768}, {2560, 1080}};

GameObject* Named(World& w, const std::string& name) {
  for (auto& o : w.AllObjects())
    if (o->name() == name && !o->IsPendingDestroy()) return o.get();
  return nullptr;
}

bool Inside(const GameObject* go, const GameObject* root) {
  for (const Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == root) return true;
  return false;
}

bool Overlap(Vector2 aMin, Vector2 aMax, Vector2 bMin, Vector2 bMax) {
  return aMin.x < bMax.x && bMin.x < aMax.x && aMin.y < bMax.y && bMin.y < aMax.y;
}

// The outermost canvas an object is drawn in.
const GameObject* CanvasOf(const GameObject* go) {
  const GameObject* canvas = nullptr;
  for (const Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) canvas = &t->gameObject();
  return canvas;
}

// The panel is drawn opaque, nothing of its canvas but its own contents is drawn over it,
// and every point inside it hits the panel or its contents. Canvases sorted above (the ad
// layer's) may cover it.
::testing::AssertionResult Covers(World& world, const std::string& name) {
  GameObject* panel = Named(world, name);
  if (!panel || !panel->activeInHierarchy()) return ::testing::AssertionFailure() << name << " is not shown";
  const GameObject* canvas = CanvasOf(panel);
  for (const Size& size : kSizes) {
    UiLayout layout;
    layout.Build(world, size.w, size.h);
    const auto& items = layout.drawList();
    size_t at = items.size();
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].kind == gl::UiDrawItem::Kind::Rect && items[i].object == panel) at = i;
    if (at == items.size()) return ::testing::AssertionFailure() << name << " is not drawn";
    const gl::UiDrawItem& p = items[at];
    if (p.color.a < 1.f) return ::testing::AssertionFailure() << name << " is translucent (alpha " << p.color.a << ")";
    for (size_t i = at + 1; i < items.size(); ++i) {
      GameObject* other = items[i].object.Get();
      if (CanvasOf(other) == canvas && Overlap(p.min, p.max, items[i].min, items[i].max) && !Inside(other, panel))
        return ::testing::AssertionFailure() << (other ? other->name() : "?") << " is drawn over " << name << " at "
                                             << size.w << "x" << size.h;
    }
    for (int i = 1; i < 10; ++i)
      for (int j = 1; j < 10; ++j) {
        const Vector2 pt{p.min.x + (p.max.x - p.min.x) * static_cast<float>(i) / 10.f,
                         p.min.y + (p.max.y - p.min.y) * static_cast<float>(j) / 10.f};
        GameObject* hit = layout.HitTest(pt);
        if (CanvasOf(hit) == canvas ? !Inside(hit, panel) : !hit)
          return ::testing::AssertionFailure() << "a press inside " << name << " reaches "
                                               << (hit ? hit->name() : "nothing") << " at " << size.w << "x"
                                               << size.h;
      }
  }
  return ::testing::AssertionSuccess();
}

struct Menu {
  explicit Menu(int firstPlay, bool backFromGameplay = false) {
    Device::ResetForTests();
    MainMenuHandler::gameplayback = backFromGameplay;
    Constants::SetPref("FirstPlay", firstPlay);
    content::RegisterScenes(t.world());
    t->LoadSceneImmediate("MainMenu");
    t.Step(1);
    menu = MainMenuHandler::Instance.Get();
  }
  ~Menu() {
    MainMenuHandler::gameplayback = false;
    Device::ResetForTests();
  }
  testing::TestWorld t;
  MainMenuHandler* menu = nullptr;
};

TEST(ScenePanels, TheLoginRewardCoversTheStoryAtTheFirstStart) {
  Menu m(0);
  ASSERT_TRUE(Named(m.t.world(), "DialoguePanel")->activeInHierarchy());
  EXPECT_TRUE(Covers(m.t.world(), "DailyRewardPanel"));
  Named(m.t.world(), "DailyRewardPanel")->SetActive(false);
  EXPECT_TRUE(Covers(m.t.world(), "DialoguePanel"));
}

TEST(ScenePanels, SettingsExitAndEachStepOfTheChainCoverWhatIsBehind) {
  Menu m(1, true);
  ASSERT_TRUE(Named(m.t.world(), "MainMenuPanel")->activeInHierarchy());
  m.menu->OnPress_Setting();
  EXPECT_TRUE(Covers(m.t.world(), "SettingsPanel"));
  Named(m.t.world(), "SettingsPanel")->SetActive(false);
  m.menu->OnPress_Exit();
  EXPECT_TRUE(Covers(m.t.world(), "ExitPanel"));
  m.menu->OnPress_ExitNo();

  m.menu->OnPress_Play();
  EXPECT_TRUE(Covers(m.t.world(), "ModeSelection"));
  m.menu->OnPress_ModeSelect(0);
  EXPECT_TRUE(Covers(m.t.world(), "EnvSelection"));
  m.menu->OnPress_EnvSelect(0);
  EXPECT_TRUE(Covers(m.t.world(), "HeroSelection"));
  m.menu->OnHeroSelect();
  EXPECT_TRUE(Covers(m.t.world(), "ShovelSelection"));
  m.menu->OnPress_AccessorySelect();
  EXPECT_TRUE(Covers(m.t.world(), "WeaponSelection"));
  m.menu->On_NextScene();
  EXPECT_TRUE(Covers(m.t.world(), "LoadingPanel"));
}

TEST(ScenePanels, GameplayOverlaysCoverTheHud) {
  testsupport::GameplayFixture f;
  World& w = f.t.world();
  f.hub->ShowMessage("Not enough cash to buy brainrot!");
  EXPECT_TRUE(Covers(w, "MessagePanel"));
  Named(w, "MessagePanel")->SetActive(false);
  Named(w, "AdTimerPanel")->SetActive(true);
  EXPECT_TRUE(Covers(w, "AdTimerPanel"));
  Named(w, "AdTimerPanel")->SetActive(false);

  f.hub->OnPress_Selection();
  EXPECT_TRUE(Covers(w, "ItemSelectionPanel"));
  f.hub->ShowMessage("Not enough cash to buy brainrot!");
  EXPECT_TRUE(Covers(w, "MessagePanel")) << "a message over the item view";
  Named(w, "MessagePanel")->SetActive(false);
  f.hub->OnPress_SaveSelection();

  f.hub->OnPress_Pause();
  EXPECT_TRUE(Covers(w, "PausePanel")) << "over the counters, the ad timer and Hit";
  f.hub->OnPress_Resume();
}

TEST(ScenePanels, HudControlsShownDuringARideDoNotOverlap) {
  testsupport::GameplayFixture f;
  World& w = f.t.world();
  Named(w, "ExitRideButton")->SetActive(true);
  for (const Size& size : kSizes) {
    UiLayout layout;
    layout.Build(w, size.w, size.h);
    std::vector<const gl::UiDrawItem*> buttons;
    for (const gl::UiDrawItem& item : layout.drawList())
      if (item.kind == gl::UiDrawItem::Kind::Rect && item.object && item.object->GetComponent<Button>())
        buttons.push_back(&item);
    ASSERT_GE(buttons.size(), 8u);
    for (size_t i = 0; i < buttons.size(); ++i)
      for (size_t j = i + 1; j < buttons.size(); ++j)
        EXPECT_FALSE(Overlap(buttons[i]->min, buttons[i]->max, buttons[j]->min, buttons[j]->max))
            << buttons[i]->object->name() << " and " << buttons[j]->object->name() << " at " << size.w << "x"
            << size.h;
  }
}

// A right-button drag across half of a 1280x720 window turns the camera more than half way
// round; the look pad turns it by the same amount for the same drag.
TEST(SceneLook, AMouseDragOfHalfTheWindowTurnsTheCameraMoreThanHalfWayRound) {
  Input::Reset();
  testsupport::GameplayFixture f;
  auto* controller = f.t->FindObjectOfType<Trailhead::ThirdPersonController>();
  ASSERT_NE(controller, nullptr);
  DesktopInput in;
  auto frame = [&](auto&& events) {
    in.BeginFrame(f.t.world(), 1280, 720);
    events();
    in.EndFrame();
    f.t.Step();
  };
  auto drag = [&](DesktopInput::MouseButton button, Vector2 from, float pixels) {
    controller->_cameraTargetYaw = 0;  // away from the wrap at 360
    frame([&] { in.PointerDown(button, from); });
    const int steps = 16;
    for (int i = 1; i <= steps; ++i)
      frame([&] { in.PointerMove(from + Vector2(pixels * i / steps, 0), {pixels / steps, 0}); });
    frame([&] { in.PointerUp(button, from + Vector2(pixels, 0)); });
    frame([] {});
    return controller->_cameraTargetYaw;
  };
  EXPECT_GE(drag(DesktopInput::MouseButton::Right, {400, 400}, 640), 180.f);
  const float mouse = drag(DesktopInput::MouseButton::Right, {400, 400}, 240);
  const float pad = drag(DesktopInput::MouseButton::Left, {900, 400}, 240);
  EXPECT_NEAR(pad, 90.f, 0.5f) << "the look pad keeps its feel";
  EXPECT_NEAR(mouse, pad, 0.5f);
  Input::Reset();
}

// On a real window: with the game paused the overlay hides the counters, the ad timer, the
// coin buttons and Hit.
void DrawPausedTown() {
  DesktopOptions opt;
  opt.fixedStep = true;
  DesktopApp app(opt);  // before the world
  testsupport::GameplayFixture f;
  ASSERT_TRUE(app.Open(f.t.world())) << app.error();
  f.t.Step(2);
  f.hub->OnPress_Pause();
  f.t.Step(1);
  const RgbImage img = app.ReadFrame();
  ASSERT_EQ(img.width, 1280);
  if (const char* out = std::getenv("BRAINROT_PAUSED_PNG")) PngFile::Write(out, img);
  auto pixel = [&img](int x, int y) {  // y from the top
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 3;
    return std::array<int, 3>{img.rgb[i], img.rgb[i + 1], img.rgb[i + 2]};
  };
  const auto shade = pixel(200, 400);  // bare overlay, left of its buttons
  struct Spot {
    const char* what;
    int x, y;
  };
  for (const Spot& s : {Spot{"the coin counter", 140, 47}, Spot{"the ad timer", 628, 40}, Spot{"+100", 80, 127},
                        Spot{"Hit", 933, 620}, Spot{"the joystick", 166, 500}}) {
    const auto c = pixel(s.x, s.y);
    EXPECT_LE(std::abs(c[0] - shade[0]) + std::abs(c[1] - shade[1]) + std::abs(c[2] - shade[2]), 6)
        << s.what << " shows through the pause overlay";
  }
}

TEST(ScenePanels, OnScreenThePauseOverlayHidesTheHud) {
  if (testing::InWindowChild()) {
    DrawPausedTown();
    return;
  }
  testing::RunCurrentTestInWindowChild();
}

}  // namespace
}  // namespace engine::desktop
