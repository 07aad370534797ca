// The real scenes' interfaces as the window lays them out: a panel shown over others is
// drawn above them, hides them and takes every press inside it; the HUD's controls do not
// overlap; every panel of the menus and the town fits every window from 4:3 to 21:9 with its
// ads beside its controls; and the mouse turns the camera as the look pad does.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "XvfbRun.h"
#include "content/Scenes.h"
#include "engine/desktop/DesktopApp.h"
#include "engine/desktop/detail/DesktopInput.h"
#include "engine/desktop/detail/TouchControls.h"
#include "engine/desktop/detail/UiLayout.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/render/detail/gl/TextRasterizer.h"
#include "engine/services/AdNetworks.h"
#include "engine/services/SimulatedMediationSdk.h"
#include "engine/services/SimulatedSecondNetworkSdk.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/frontend/UiPopAnimation.h"
#include "game/gameplay/Constants.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/Trailhead/ThirdPersonController.h"
#include "tests/game/ads/AdsTestSupport.h"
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
    if (p.color.a < 1.f)
      return ::testing::AssertionFailure() << name << " is translucent (alpha " << p.color.a << ")";
    for (size_t i = at + 1; i < items.size(); ++i) {
      GameObject* other = items[i].object.Get();
      if (CanvasOf(other) == canvas && Overlap(p.min, p.max, items[i].min, items[i].max) &&
          !Inside(other, panel))
        return ::testing::AssertionFailure() << (other ? other->name() : "?") << " is drawn over " << name
                                             << " at " << size.w << "x" << size.h;
    }
    for (int i = 1; i < 10; ++i)
      for (int j = 1; j < 10; ++j) {
        const Vector2 pt{p.min.x + (p.max.x - p.min.x) * static_cast<float>(i) / 10.f,
                         p.min.y + (p.max.y - p.min.y) * static_cast<float>(j) / 10.f};
        GameObject* hit = layout.HitTest(pt);
        if (CanvasOf(hit) == canvas ? !Inside(hit, panel) : !hit)
          return ::testing::AssertionFailure()
                 << "a press inside " << name << " reaches " << (hit ? hit->name() : "nothing") << " at "
                 << size.w << "x" << size.h;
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

// ---- Every panel at every window size -------------------------------------------------------

constexpr Size kWindowSizes[] = {{800, 600},  {1024, 768},  {1280, 1024},
                                 {1280, 720}, {1920, 1080}, {2560, 1080}};

bool Contains(Vector2 min, Vector2 max, Vector2 p) {
  return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y;
}

bool Descends(const GameObject* go, const GameObject* ancestor) {
  return go != ancestor && Inside(go, ancestor);
}

float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// What a player sees of a panel at one window size: the controls he can reach and the texts he
// can read. A control or text is shown when no opaque panel drawn later (one that is not a
// control and not its own child) covers its centre.
struct ScreenCheck {
  ScreenCheck(World& world, Size size) : size(size) { layout.Build(world, size.w, size.h); }

  bool Hidden(size_t at) const {
    const auto& items = layout.drawList();
    const Vector2 c = (items[at].min + items[at].max) * 0.5f;
    for (size_t j = at + 1; j < items.size(); ++j) {
      const gl::UiDrawItem& o = items[j];
      const GameObject* go = o.object.Get();
      if (o.kind != gl::UiDrawItem::Kind::Rect || o.color.a < 0.9f || !go) continue;
      if (Descends(go, items[at].object.Get()) || go->GetComponentInParent<Button>()) continue;
      if (Contains(o.min, o.max, c)) return true;
    }
    return false;
  }
  // An opaque panel (not a control) drawn at this point: the touch controls, drawn under
  // every canvas, are hidden there.
  bool Panelled(Vector2 p) const {
    for (const gl::UiDrawItem& o : layout.drawList()) {
      const GameObject* go = o.object.Get();
      if (o.kind == gl::UiDrawItem::Kind::Rect && o.color.a >= 0.9f && go &&
          !go->GetComponentInParent<Button>() && Contains(o.min, o.max, p))
        return true;
    }
    return false;
  }
  std::vector<size_t> Controls() const {
    std::vector<size_t> out;
    const auto& items = layout.drawList();
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].kind == gl::UiDrawItem::Kind::Rect && items[i].object &&
          items[i].object->GetComponent<Button>() && !Hidden(i))
        out.push_back(i);
    return out;
  }
  Size size;
  UiLayout layout;
};

std::string Where(const std::string& what, Size s) {
  return what + " at " + std::to_string(s.w) + "x" + std::to_string(s.h);
}

// Every shown control lies wholly inside the window, no shown control (ad views included)
// covers another's centre, and a press at its centre reaches it; with the touch controls shown,
// no button takes a press meant for them. Every shown text fits its box without breaking a word
// and stands out from the panel behind it.
::testing::AssertionResult FitsEverySize(World& world, const std::string& what) {
  gl::TextRasterizer text;
  if (text.LineHeight(36) <= 0) return ::testing::AssertionFailure() << "no font to measure texts with";
  std::string faults;
  auto fault = [&faults](const std::string& f) {
    if (faults.size() < 3000) faults += "\n  " + f;
  };
  for (const Size& size : kWindowSizes) {
    ScreenCheck check(world, size);
    const auto& items = check.layout.drawList();
    const std::vector<size_t> controls = check.Controls();
    for (size_t i : controls) {
      const gl::UiDrawItem& c = items[i];
      const std::string name = Where(c.object->name(), size);
      if (c.min.x < -0.5f || c.min.y < -0.5f || c.max.x > size.w + 0.5f || c.max.y > size.h + 0.5f)
        fault(name + " reaches out of the window");
      const Vector2 centre = (c.min + c.max) * 0.5f;
      Button* reached = check.layout.ButtonAt(centre);
      if (!reached || &reached->gameObject() != c.object.Get())
        fault("a press at the centre of " + name + " reaches " +
              (reached ? reached->gameObject().name() : "nothing"));
      for (size_t j : controls)
        if (j != i && Contains(items[j].min, items[j].max, centre))
          fault(items[j].object->name() + " covers the centre of " + name);
    }
    if (TouchControls::ShownFor(world)) {
      TouchControls touch;
      touch.Resize(size.w, size.h);
      for (const TouchControls::Circle* circle :
           {&touch.stickArea(), &touch.jumpArea(), &touch.sprintArea()}) {
        const Vector2 r{circle->radius, circle->radius};
        const Vector2 lo = circle->center - r, hi = circle->center + r;
        if (check.Panelled(circle->center)) continue;
        if (lo.x < -0.5f || lo.y < -0.5f || hi.x > size.w + 0.5f || hi.y > size.h + 0.5f)
          fault(Where("a touch control", size) + " reaches out of the window");
        if (Button* b = check.layout.ButtonAt(circle->center))
          fault(Where(b->gameObject().name() + " takes the presses of a touch control", size));
        for (size_t i : controls)
          if ((((items[i].min + items[i].max) * 0.5f) - circle->center).Magnitude() < circle->radius)
            fault(Where("a touch control covers the centre of " + items[i].object->name(), size));
      }
    }
    for (size_t i = 0; i < items.size(); ++i) {
      const gl::UiDrawItem& t = items[i];
      if (t.kind != gl::UiDrawItem::Kind::Text || check.Hidden(i)) continue;
      const std::string name = Where(t.object->name() + " \"" + t.text + "\"", size);
      const float boxW = t.max.x - t.min.x, boxH = t.max.y - t.min.y;
      const gl::TextImage img =
          text.Render(t.text, t.pixelSize, static_cast<int>(boxW), gl::TextAlign::Center, t.font);
      if (static_cast<float>(img.height) > boxH + 2.f) fault(name + " is taller than its box");
      std::string word;
      for (size_t k = 0; k <= t.text.size(); ++k) {
        if (k < t.text.size() && !std::isspace(static_cast<unsigned char>(t.text[k]))) {
          word += t.text[k];
          continue;
        }
        if (!word.empty() &&
            static_cast<float>(text.Render(word, t.pixelSize, 0, gl::TextAlign::Center, t.font).width) >
                boxW + 1.f)
          fault(name + ": \"" + word + "\" is wider than its box and breaks");
        word.clear();
      }
      const Vector2 centre = (t.min + t.max) * 0.5f;
      // The letters' extent: one line as wide as the text, or the wrapped block.
      const int oneLine = text.Render(t.text, t.pixelSize, 0, gl::TextAlign::Center, t.font).width;
      const float halfW = static_cast<float>(std::min(oneLine, img.width)) / 2,
                  halfH = static_cast<float>(img.height) / 2;
      if (centre.x - halfW < -0.5f || centre.x + halfW > size.w + 0.5f || centre.y - halfH < -0.5f ||
          centre.y + halfH > size.h + 0.5f)
        fault(name + " is cut by the window's edge");
      const Vector2 glyphsMin{centre.x - halfW, centre.y - halfH},
          glyphsMax{centre.x + halfW, centre.y + halfH};
      for (size_t j = i + 1; j < items.size(); ++j)  // nothing drawn over its letters
        if (items[j].kind == gl::UiDrawItem::Kind::Rect && items[j].color.a >= 0.2f &&
            Overlap(glyphsMin, glyphsMax, items[j].min, items[j].max)) {
          fault(name + " is drawn over by " + items[j].object->name());
          break;
        }
      for (size_t j = i; j-- > 0;)  // the panel right behind it
        if (items[j].kind == gl::UiDrawItem::Kind::Rect && items[j].color.a >= 0.5f &&
            Contains(items[j].min, items[j].max, centre)) {
          if (std::fabs(Luminance(items[j].color) - Luminance(t.color)) < 0.35f)
            fault(name + " hardly stands out from " + items[j].object->name());
          break;
        }
    }
  }
  if (faults.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << what << ":" << faults;
}

// The shown controls at one size that are not under `panel` (ad views excepted).
std::vector<std::string> ControlsOutside(World& world, const std::string& panel, Size size) {
  ScreenCheck check(world, size);
  const GameObject* root = Named(world, panel);
  std::vector<std::string> out;
  for (size_t i : check.Controls()) {
    const GameObject* go = check.layout.drawList()[i].object.Get();
    if (!Inside(go, root) && go->name().rfind("SimulatedAdRect_", 0) != 0) out.push_back(go->name());
  }
  return out;
}

// The stand-in networks of the app, filling every request at once, so the banners and the
// medium rectangle stand where the scenes' widgets show them.
struct SimulatedAds {
  SimulatedAds() {
    Device::ResetForTests();
    adstest::AdsFixture::ResetStatics();
    AdNetworks::Install(std::make_shared<SimulatedMediationSdk>(1.0, 0.0),
                        std::make_shared<SimulatedSecondNetworkSdk>(0.0, 1.0));
  }
  ~SimulatedAds() {
    AdNetworks::Reset();
    adstest::AdsFixture::ResetStatics();
    MainMenuHandler::gameplayback = false;
    Device::ResetForTests();
  }
};

bool Press(World& w, const std::string& name) {
  GameObject* go = Named(w, name);
  Button* b = go ? go->GetComponent<Button>() : nullptr;
  return b && b->Click();
}

// A banner-type ad of the stand-in network on screen ("banner" or "mrec").
bool AdShown(World& w, const std::string& kind) {
  for (auto& o : w.AllObjects())
    if (o->name().rfind("SimulatedAdRect_", 0) == 0 && o->name().find(kind) != std::string::npos &&
        o->activeInHierarchy())
      return true;
  return false;
}

// Closes whatever full-screen ad the walk has called up.
void CloseAds(testing::TestWorld& t) {
  for (int i = 0; i < 4 && Named(t.world(), "SimulatedAdOverlay"); ++i) {
    Press(t.world(), "CloseButton");
    t.Step(2);
  }
}

TEST(SceneLayout, EveryPanelFitsAndEveryControlIsReachableFrom4by3To21by9) {
  SimulatedAds ads;
  Prefs::DeleteAll();
  testing::TestWorld t;
  World& w = t.world();
  content::RegisterScenes(w);
  t->LoadSceneImmediate("Splash");
  t.Step(1);
  EXPECT_TRUE(FitsEverySize(w, "the privacy panel"));
  ASSERT_TRUE(Press(w, "PrivacyAccept"));
  t.Step(5);
  CloseAds(t);
  EXPECT_TRUE(AdShown(w, "banner"));  // the medium rectangle was not loaded yet when the panel opened
  EXPECT_TRUE(FitsEverySize(w, "the splash's loading panel with its ads"));

  t.RunSeconds(8.5f);  // the menu, first start: the story and the login reward over it
  CloseAds(t);
  ASSERT_NE(MainMenuHandler::Instance.Get(), nullptr);
  ASSERT_TRUE(Named(w, "DailyRewardPanel")->activeInHierarchy());
  EXPECT_TRUE(FitsEverySize(w, "the login reward"));
  ASSERT_TRUE(Press(w, "DayButton0"));
  EXPECT_TRUE(FitsEverySize(w, "the login reward's message"));
  ASSERT_TRUE(Press(w, "RewardPopupClose"));
  t.RunSeconds(0.5f);
  EXPECT_TRUE(FitsEverySize(w, "the story, typing"));
  for (int page = 0; page < 3; ++page) {
    t.RunSeconds(6.f);
    if (page == 2) {
      EXPECT_TRUE(FitsEverySize(w, "the story's last page"));
    }
    ASSERT_TRUE(Press(w, "ContinueButton"));
  }
  t.Step(3);
  CloseAds(t);
  EXPECT_TRUE(AdShown(w, "banner"));
  EXPECT_TRUE(FitsEverySize(w, "the main menu"));

  ASSERT_TRUE(Press(w, "SettingsButton"));
  EXPECT_TRUE(FitsEverySize(w, "the settings"));
  for (const Size& size : kWindowSizes)
    EXPECT_EQ(ControlsOutside(w, "SettingsPanel", size), std::vector<std::string>{})
        << Where("only the settings' own controls take presses", size);
  ASSERT_TRUE(Press(w, "SettingsClose"));

  ASSERT_TRUE(Press(w, "PlayButton"));
  EXPECT_TRUE(FitsEverySize(w, "the mode cards"));
  ASSERT_TRUE(Press(w, "ModeCard0"));
  t.Step(3);
  EXPECT_NE(Named(w, "SimulatedAdOverlay"), nullptr);
  EXPECT_TRUE(FitsEverySize(w, "the interstitial after the mode"));
  CloseAds(t);
  EXPECT_TRUE(FitsEverySize(w, "the environment cards"));
  ASSERT_TRUE(Press(w, "EnvCard0"));
  t.Step(1);
  EXPECT_TRUE(FitsEverySize(w, "the hero carousel"));
  ASSERT_TRUE(Press(w, "HeroSelect"));
  t.Step(1);
  EXPECT_TRUE(FitsEverySize(w, "the accessory carousel"));
  ASSERT_TRUE(Press(w, "AccessoryPick5"));  // locked: Buy, its price and the video buttons
  Prefs::SetInt("Cash", 0);
  ASSERT_TRUE(Press(w, "AccessoryBuy"));
  t.Step(1);
  ASSERT_TRUE(Named(w, "AccessoryNoCash")->activeInHierarchy());
  EXPECT_TRUE(FitsEverySize(w, "the accessory carousel with a locked item and no cash"));
  ASSERT_TRUE(Press(w, "AccessoryPick0"));
  ASSERT_TRUE(Press(w, "AccessorySelect"));
  t.Step(1);
  EXPECT_TRUE(FitsEverySize(w, "the weapon carousel"));
  ASSERT_TRUE(Press(w, "WeaponSelect"));
  t.Step(3);
  CloseAds(t);
  EXPECT_TRUE(AdShown(w, "mrec"));
  EXPECT_TRUE(FitsEverySize(w, "the menu's loading panel"));

  t.RunSeconds(2.5f);  // the town
  CloseAds(t);
  GameManagerSteal* hub = GameManagerSteal::instance.Get();
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(AdShown(w, "banner"));
  EXPECT_TRUE(FitsEverySize(w, "the town's HUD"));
  Named(w, "ExitRideButton")->SetActive(true);
  for (const char* action : {"SellButton", "CollectButton"}) Named(w, action)->SetActive(true);
  EXPECT_TRUE(FitsEverySize(w, "the HUD with the buttons of a house slot and a ride"));
  for (const char* action : {"SellButton", "CollectButton"}) Named(w, action)->SetActive(false);
  Named(w, "ExitRideButton")->SetActive(false);
  ASSERT_TRUE(Press(w, "PauseButton"));
  t.Step(2);
  CloseAds(t);
  EXPECT_TRUE(AdShown(w, "mrec"));
  EXPECT_TRUE(FitsEverySize(w, "the pause panel with the medium rectangle"));
  ASSERT_TRUE(Press(w, "ResumeButton"));
  ASSERT_TRUE(Press(w, "SelectionButton"));
  EXPECT_TRUE(FitsEverySize(w, "the item view"));
  ASSERT_TRUE(Press(w, "SaveSelectionButton"));
  hub->loadingPanel->SetActive(true);
  t.Step(2);
  EXPECT_TRUE(FitsEverySize(w, "the town's loading panel"));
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

// The window tests' window: drawn at a fixed step, made before the world.
DesktopOptions FixedStepWindow() {
  DesktopOptions opt;
  opt.fixedStep = true;
  return opt;
}

// A pixel of a frame read back, y from the top.
std::array<int, 3> PixelAt(const RgbImage& img, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 3;
  return {img.rgb[i], img.rgb[i + 1], img.rgb[i + 2]};
}

// On a real window: with the game paused the overlay hides the counters, the ad timer, the
// coin buttons and Hit.
void DrawPausedTown() {
  DesktopApp app(FixedStepWindow());  // before the world
  testsupport::GameplayFixture f;
  ASSERT_TRUE(app.Open(f.t.world())) << app.error();
  f.t.Step(2);
  f.hub->OnPress_Pause();
  f.t.Step(1);
  const RgbImage img = app.ReadFrame();
  ASSERT_EQ(img.width, 1280);
  if (const char* out = std::getenv("BRAINROT_PAUSED_PNG")) PngFile::Write(out, img);
  const auto shade = PixelAt(img, 200, 400);  // bare overlay, left of its buttons
  struct Spot {
    const char* what;
    int x, y;
  };
  for (const Spot& s : {Spot{"the coin counter", 140, 47}, Spot{"the ad timer", 628, 40},
                        Spot{"+100", 80, 127}, Spot{"Hit", 933, 620}, Spot{"the joystick", 166, 500}}) {
    const auto c = PixelAt(img, s.x, s.y);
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

// On a real window: the login reward's available day pulses, and the button on screen is as
// wide as its scale says at each moment.
void DrawPulsingDayButton() {
  DesktopApp app(FixedStepWindow());  // before the world
  Menu m(0);
  ASSERT_TRUE(app.Open(m.t.world())) << app.error();
  GameObject* day = Named(m.t.world(), "DayButton0");
  ASSERT_NE(day, nullptr);
  auto* pop = day->GetComponent<UiPopAnimation>();
  ASSERT_TRUE(pop && pop->enabled()) << "the day to claim pulses";
  // Width in pixels of the yellow button along a row below its label, from its centre out.
  auto width = [&](const RgbImage& img) {
    const int cx = 160, y = 302 + 45;  // centre of day 1 at 1280x720 (y from the top)
    auto yellow = [&](int x) {
      const auto c = PixelAt(img, x, y);
      return c[0] > 200 && c[1] > 150 && c[2] < 110;
    };
    int lo = cx, hi = cx;
    while (lo > 0 && yellow(lo - 1)) --lo;
    while (hi < img.width - 1 && yellow(hi + 1)) ++hi;
    return yellow(cx) ? hi - lo + 1 : 0;
  };
  const float unit = 720.f / 1080.f;
  std::vector<std::pair<float, int>> seen;  // scale, width on screen
  for (bool wide : {true, false}) {
    for (int i = 0; i < 60; ++i) {
      m.t.Step(1);
      const float s = day->transform().localScale().x;
      if (wide ? s > 1.04f : s < 0.96f) break;
    }
    const float s = day->transform().localScale().x;
    const RgbImage img = app.ReadFrame();
    ASSERT_EQ(img.width, 1280);
    if (const char* out = std::getenv("BRAINROT_PULSE_PNG"))
      PngFile::Write(std::string(out) + (wide ? "1" : "2"), img);
    seen.push_back({s, width(img)});
    EXPECT_NEAR(static_cast<float>(seen.back().second), 210.f * unit * s, 2.5f) << "at scale " << s;
  }
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_GT(seen[0].first - seen[1].first, 0.08f) << "the pulse swings both ways";
  EXPECT_GT(seen[0].second - seen[1].second, 10) << "and the screen shows it";
}

TEST(ScenePanels, OnScreenTheLoginRewardsDayPulsesAsItsScaleSays) {
  if (testing::InWindowChild()) {
    DrawPulsingDayButton();
    return;
  }
  testing::RunCurrentTestInWindowChild();
}

}  // namespace
}  // namespace engine::desktop
