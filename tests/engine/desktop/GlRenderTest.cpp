// The OpenGL pass on a real window: the test runs itself again under Xvfb with software GL
// (BRAINROT_GL_CHILD set), builds a small scene, draws one frame and reads the pixels back.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "XvfbRun.h"
#include "engine/desktop/DesktopApp.h"
#include "engine/desktop/detail/DesktopRenderSystem.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/detail/gl/RenderView.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/WorldText.h"
#include "game/gameplay/Trailhead/TrailheadInputs.h"

namespace engine {
namespace {

constexpr int kW = 640, kH = 360;  // the canvas is its 1920x1080 reference at a third

struct Rgb {
  int r, g, b;
};

class Frame {
 public:
  explicit Frame(desktop::RgbImage img) : img_(std::move(img)) {}
  Rgb At(int x, int y) const {  // y from the top
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(img_.width) + static_cast<size_t>(x)) * 3;
    return {img_.rgb[i], img_.rgb[i + 1], img_.rgb[i + 2]};
  }
  int Count(int x0, int y0, int x1, int y1, bool (*pred)(Rgb)) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += pred(At(x, y)) ? 1 : 0;
    return n;
  }
  const desktop::RgbImage& image() const { return img_; }

 private:
  desktop::RgbImage img_;
};

bool Reddish(Rgb c) { return c.r > 120 && c.g < 60 && c.b < 60; }
bool Greenish(Rgb c) { return c.g > 120 && c.r < 60 && c.b < 60; }
bool Yellowish(Rgb c) { return c.r > 150 && c.g > 150 && c.b < 60; }
bool White(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool Magenta(Rgb c) { return c.r > 200 && c.g < 40 && c.b > 200; }
bool Cyan(Rgb c) { return c.r < 40 && c.g > 200 && c.b > 200; }
bool SkyBlue(Rgb c) { return c.r < 40 && c.g < 40 && c.b > 120; }

UIRect* Rect(GameObject* go, Vector2 anchor, Vector2 pos, Vector2 size) {
  auto* r = go->AddComponent<UIRect>();
  r->anchorMin = r->anchorMax = anchor;
  r->anchoredPosition = pos;
  r->sizeDelta = size;
  return r;
}

void Shape(World& w, PrimitiveShape shape, Vector3 at, Vector3 size, Color color) {
  GameObject* go = w.CreateGameObject("Shape");
  go->transform().SetPosition(at);
  auto* s = go->AddComponent<ShapeRenderer>();
  s->shape = shape;
  s->size = size;
  s->color = color;
}

// A real window, made before the world as the app's header asks, drawing at a fixed step.
struct Window {
  static desktop::DesktopOptions Options(int width, int height) {
    desktop::DesktopOptions opt;
    opt.width = width;
    opt.height = height;
    opt.fixedStep = true;
    return opt;
  }
  explicit Window(int width = kW, int height = kH) : app(Options(width, height)) {}
  desktop::DesktopApp app;
  testing::TestWorld tw;
};

// A plain dark-blue sky and the main camera at `at`, looking along +z.
GameObject* DarkSkyAndCamera(World& w, Vector3 at) {
  RenderSettings::Reset();
  auto sky = std::make_shared<Material>("Sky");
  sky->AddColor("_Tint", Color(0, 0, 0.6f));
  RenderSettings::SetSkybox(sky);
  GameObject* cam = w.CreateGameObject("Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(at);
  cam->AddComponent<Camera>();
  return cam;
}

void DrawSceneAndCheck() {
  Window win{};
  desktop::DesktopApp& app = win.app;
  testing::TestWorld& tw = win.tw;
  World& w = tw.world();
  ASSERT_TRUE(app.Open(w)) << app.error();

  DarkSkyAndCamera(w, {0, 0, -10});

  Shape(w, PrimitiveShape::Box, {0, 0, 0}, {2, 2, 2}, Color(0.9f, 0, 0));
  Shape(w, PrimitiveShape::Sphere, {4, 0, 0}, {2, 2, 2}, Color(0, 0.9f, 0));
  Shape(w, PrimitiveShape::Capsule, {0, 3.2f, 0}, {1, 2, 1}, Color(0.9f, 0.9f, 0));
  Shape(w, PrimitiveShape::Box, {-4, 0, 0}, {2, 2, 2}, Color(0.9f, 0, 0, 0));  // invisible: alpha 0
  GameObject* hidden = w.CreateGameObject("Hidden");
  hidden->transform().SetPosition({-4, -3, 0});  // lands on the sky, clear of the UI
  hidden->AddComponent<ShapeRenderer>()->color = Color(0.9f, 0, 0);
  hidden->SetActive(false);

  auto* line = w.CreateGameObject("Guide")->AddComponent<LineRenderer>();
  line->SetPositions({{-3, -2.5f, 0}, {3, -2.5f, 0}});
  line->widthMultiplier = 0.4f;

  GameObject* label = w.CreateGameObject("Label");
  label->transform().SetPosition({-2.5f, 2.5f, 0});
  auto* wt = label->AddComponent<WorldText>();
  wt->SetText("HEY");
  wt->characterSize = 1.f;

  GameObject* sparks = w.CreateGameObject("Sparks");
  sparks->transform().SetPosition({4, 3, 0});
  auto* ps = sparks->AddComponent<ParticleSystem>();
  ps->startSpeed = 0;
  ps->startSize = 1.2f;
  ps->startLifetime = 10;
  ps->startColor = Color(1, 1, 0);
  ps->Emit(1);

  GameObject* canvas = w.CreateGameObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* corner = w.CreateGameObject("Corner", &canvas->transform());
  Rect(corner, {0, 0}, {150, 150}, {300, 300});
  corner->AddComponent<Image>()->color = Color(1, 0, 1);
  GameObject* bar = w.CreateGameObject("Bar", &canvas->transform());
  Rect(bar, {1, 0}, {-300, 150}, {600, 300});
  auto* barImage = bar->AddComponent<Image>();
  barImage->color = Color(0, 1, 1);
  barImage->fillMethod = Image::FillMethod::Horizontal;
  barImage->SetFillAmount(0.5f);
  GameObject* title = w.CreateGameObject("Title", &canvas->transform());
  Rect(title, {0, 1}, {300, -150}, {600, 300});
  auto* text = title->AddComponent<Text>();
  text->SetText("TOWN");
  text->fontSize = 150;

  tw.Step();
  const Frame f(app.ReadFrame());
  ASSERT_EQ(f.image().width, kW);
  ASSERT_EQ(f.image().height, kH);

  const auto view = gl::RenderView::Perspective({0, 0, -10}, Quaternion::Identity(), 60,
                                                static_cast<float>(kW) / kH, 0.1f, 500);
  auto pixel = [&view](Vector3 p) {
    Vector2 s;
    EXPECT_TRUE(view.ToViewport(p, s));
    return std::pair<int, int>{static_cast<int>(s.x * kW), static_cast<int>((1 - s.y) * kH)};
  };
  auto [bx, by] = pixel({0, 0, -1});
  EXPECT_TRUE(Reddish(f.At(bx, by))) << "the box faces the camera at the centre";
  auto [sx, sy] = pixel({4, 0, -1});
  EXPECT_GT(sx, kW / 2);
  EXPECT_TRUE(Greenish(f.At(sx, sy))) << "+x is drawn to the right";
  auto [cx, cy] = pixel({0, 3.2f, -0.5f});
  EXPECT_LT(cy, kH / 2);
  EXPECT_TRUE(Yellowish(f.At(cx, cy))) << "+y is drawn up";
  auto [ix, iy] = pixel({-4, 0, -1});
  EXPECT_TRUE(SkyBlue(f.At(ix, iy))) << "alpha 0 shapes are not drawn; the sky is the skybox tint";
  auto [hx, hy] = pixel({-4, -3, 0});
  EXPECT_TRUE(SkyBlue(f.At(hx, hy))) << "inactive objects are not drawn";
  auto [lx, ly] = pixel({1.5f, -2.5f, 0});
  EXPECT_TRUE(White(f.At(lx, ly))) << "the line ribbon";
  auto [px, py] = pixel({4, 3, 0});
  EXPECT_TRUE(Yellowish(f.At(px, py))) << "a particle";
  auto [tx, ty] = pixel({-2.5f, 2.5f, 0});
  EXPECT_GT(f.Count(tx - 40, ty - 20, tx + 40, ty + 20, White), 20) << "the world label";

  // UI over it, at a third of the reference size.
  EXPECT_TRUE(Magenta(f.At(20, kH - 20))) << "bottom-left image";
  EXPECT_TRUE(Cyan(f.At(kW - 180, kH - 30))) << "filled half of the bar";
  EXPECT_TRUE(SkyBlue(f.At(kW - 20, kH - 30))) << "unfilled half of the bar";
  EXPECT_GT(f.Count(0, 0, 200, 100, White), 100) << "the title text";
}

TEST(GlRender, DrawsTheWorldAndTheUiInEngineAxes) {
  if (testing::InWindowChild()) {
    DrawSceneAndCheck();
    return;
  }
  testing::RunCurrentTestInWindowChild();
}

// The quality levels on screen: Low draws the view at half size and scales it up, Medium at
// full size with hard edges, High smooths the edges with multisampling. The interface stays
// sharp at every level.
void DrawAtEachQuality() {
  Window win{};
  desktop::DesktopApp& app = win.app;
  testing::TestWorld& tw = win.tw;
  World& w = tw.world();
  ASSERT_TRUE(app.Open(w)) << app.error();
  DarkSkyAndCamera(w, {0, 0, -10});
  // A box turned about the view axis: its outline runs diagonally across the pixels.
  GameObject* box = w.CreateGameObject("Box");
  box->transform().SetEulerAngles({0, 0, 27});
  auto* shape = box->AddComponent<ShapeRenderer>();
  shape->size = {5, 5, 1};
  shape->color = Color(0.9f, 0, 0);
  GameObject* canvas = w.CreateGameObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* corner = w.CreateGameObject("Corner", &canvas->transform());
  Rect(corner, {0, 0}, {150, 150}, {300, 300});
  corner->AddComponent<Image>()->color = Color(1, 0, 1);

  const auto* render = w.GetSystem<desktop::DesktopRenderSystem>();
  ASSERT_TRUE(render);
  struct Shot {
    int viewWidth, samples, mixed;  // mixed: pixels between the box's red and the sky's blue
    desktop::RgbImage image;
  };
  auto shoot = [&](int level) {
    QualitySettings::SetQualityLevel(level);
    tw.Step();
    const Frame f(app.ReadFrame());
    int mixed = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const Rgb c = f.At(x, y);
        if (c.r > 40 && c.b > 40 && !Magenta(c)) ++mixed;
      }
    EXPECT_TRUE(Magenta(f.At(20, kH - 20))) << "the interface at level " << level;
    EXPECT_TRUE(Magenta(f.At(99, kH - 99))) << "the interface at level " << level;
    return Shot{render->scene().stats().viewWidth, render->scene().stats().samples, mixed, f.image()};
  };
  const Shot low = shoot(QualitySettings::kLow), medium = shoot(QualitySettings::kMedium),
             high = shoot(QualitySettings::kHigh);
  QualitySettings::SetQualityLevel(QualitySettings::kHigh);
  EXPECT_EQ(low.viewWidth, kW / 2);
  EXPECT_EQ(medium.viewWidth, kW);
  EXPECT_EQ(high.viewWidth, kW);
  EXPECT_EQ(low.samples, 0);
  EXPECT_EQ(medium.samples, 0);
  EXPECT_EQ(high.samples, 4);
  EXPECT_LT(medium.mixed, 20) << "hard edges: a pixel is the box or the sky";
  EXPECT_GT(high.mixed, 200) << "smoothed edges";
  EXPECT_GT(low.mixed, 200) << "scaled up: soft, blocky edges";
  EXPECT_NE(low.image.rgb, high.image.rgb);
}

TEST(GlRender, EachQualityLevelDrawsTheViewItsOwnWay) {
  if (testing::InWindowChild()) {
    DrawAtEachQuality();
    return;
  }
  testing::RunCurrentTestInWindowChild();
}

// Brainrot labels at 720p: a stack of three lines at 26 m (the spawn point to the parade) is
// readable, its lines apart; a label up against the camera stays small and under the UI.
void DrawLabels() {
  constexpr int W = 1280, H = 720;
  Window win{W, H};
  desktop::DesktopApp& app = win.app;
  testing::TestWorld& tw = win.tw;
  World& w = tw.world();
  ASSERT_TRUE(app.Open(w)) << app.error();
  GameObject* cam = DarkSkyAndCamera(w, {0, 0, -26});
  GameObject* brainrot = w.CreateGameObject("Brainrot");
  brainrot->transform().SetPosition({0, -2.3f, 0});
  auto label = [&](Transform* parent, float height, const char* text, Color color) {
    GameObject* go = w.CreateGameObject(text, parent);
    go->transform().SetLocalPosition({0, height, 0});
    auto* t = go->AddComponent<WorldText>();
    t->SetText(text);
    t->color = color;
    t->characterSize = 0.3f;  // as the town's labels
    return t;
  };
  label(&brainrot->transform(), 2.6f, "NAME", Color::White());
  label(&brainrot->transform(), 2.3f, "PRICE", Color(0, 1, 0));
  label(&brainrot->transform(), 2.0f, "EARN", Color(1, 1, 0));
  tw.Step();
  const Frame far(app.ReadFrame());
  // The rows each line's colour takes, top to bottom.
  auto rows = [&](const Frame& f, bool (*pred)(Rgb), int& top, int& bottom) {
    top = H, bottom = -1;
    for (int y = 0; y < H; ++y)
      if (f.Count(W / 2 - 200, y, W / 2 + 200, y + 1, pred) > 0)
        top = std::min(top, y), bottom = std::max(bottom, y);
    return bottom - top + 1;
  };
  auto green = [](Rgb c) { return c.g > 150 && c.r < 90 && c.b < 90; };
  int nameTop, nameBottom, priceTop, priceBottom, earnTop, earnBottom;
  EXPECT_GE(rows(far, White, nameTop, nameBottom), 11) << "a line at least 18 pixels high";
  EXPECT_GE(rows(far, green, priceTop, priceBottom), 11);
  EXPECT_GE(rows(far, Yellowish, earnTop, earnBottom), 11);
  EXPECT_LT(nameBottom, priceTop) << "the lines keep apart";
  EXPECT_LT(priceBottom, earnTop);

  // Up close, with an image of the interface where the label is.
  cam->transform().SetPosition({0, 0.3f, -1.2f});
  GameObject* canvas = w.CreateGameObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* counter = w.CreateGameObject("Counter", &canvas->transform());
  Rect(counter, {0.5f, 0.5f}, {0, 0}, {200, 200});
  counter->AddComponent<Image>()->color = Color(1, 0, 1);
  tw.Step();
  const Frame close(app.ReadFrame());
  EXPECT_LE(rows(close, White, nameTop, nameBottom), static_cast<int>(0.06f * H) + 2) << "capped";
  EXPECT_GT(rows(close, White, nameTop, nameBottom), 0);
  EXPECT_EQ(close.Count(W / 2 - 60, H / 2 - 60, W / 2 + 60, H / 2 + 60, Magenta), 120 * 120)
      << "the interface is drawn over the labels";
}

TEST(GlRender, LabelsKeepALeastSizeFarAndStayUnderTheUi) {
  if (testing::InWindowChild()) {
    DrawLabels();
    return;
  }
  testing::RunCurrentTestInWindowChild();
}

// Focus lost and regained, as when the player switches to another window and back: the
// player's input component locks its touch cursor then, and the desktop pointer must stay
// free (no relative mode, no grab), plain motion must not look, and a click still clicks.
void RefocusAndClick() {
  Window win{};
  desktop::DesktopApp& app = win.app;
  testing::TestWorld& tw = win.tw;
  World& w = tw.world();
  ASSERT_TRUE(app.Open(w)) << app.error();
  w.CreateGameObject("Player")->AddComponent<TrailheadInputs>();
  GameObject* canvas = w.CreateGameObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* pause = w.CreateGameObject("Pause", &canvas->transform());
  Rect(pause, {1, 1}, {-90, -70}, {120, 100});
  auto* button = pause->AddComponent<Button>();
  button->targetGraphic = pause->AddComponent<Image>();
  int clicks = 0;
  button->AddListener([&clicks] { ++clicks; });
  tw.Step();

  auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
  for (Uint8 focus : {Uint8{SDL_WINDOWEVENT_FOCUS_LOST}, Uint8{SDL_WINDOWEVENT_FOCUS_GAINED}}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = focus;
    push(e);
    tw.Step(2);
  }
  EXPECT_EQ(Input::cursorLockState(), CursorLockMode::Locked);
  EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE) << "the pointer is not captured";
  EXPECT_EQ(SDL_GetGrabbedWindow(), nullptr);

  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 300;
  motion.motion.y = 200;
  motion.motion.xrel = 60;
  push(motion);
  tw.Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.f) << "plain motion does not turn the camera";

  // The button's centre: 90 x 70 reference units from the top right, a third of that here.
  for (Uint32 type : {Uint32{SDL_MOUSEBUTTONDOWN}, Uint32{SDL_MOUSEBUTTONUP}}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = kW - 30;
    e.button.y = 23;
    push(e);
  }
  tw.Step();
  EXPECT_EQ(clicks, 1);
}

TEST(GlWindow, AfterFocusComesBackThePointerIsFreeAndClicks) {
  if (testing::InWindowChild()) {
    RefocusAndClick();
    return;
  }
  testing::RunCurrentTestInWindowChild();
}

// While the application is paused (a full-screen ad's screen is up) the window's own focus
// changes do not reach the game, as on a device; a focus the window lost under the pause is
// told after the resume.
void FocusUnderAPause() {
  Window win{};
  desktop::DesktopApp& app = win.app;
  testing::TestWorld& tw = win.tw;
  World& w = tw.world();
  ASSERT_TRUE(app.Open(w)) << app.error();
  struct Ear : Behaviour {
    std::vector<std::string> heard;
    void OnApplicationFocus(bool f) override { heard.push_back(f ? "focus" : "focus lost"); }
    void OnApplicationPause(bool p) override { heard.push_back(p ? "pause" : "resume"); }
  };
  auto* ear = w.CreateGameObject("Ear")->AddComponent<Ear>();
  tw.Step(3);
  ear->heard.clear();  // the window's own first focus
  auto window = [](Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  };
  w.PostFocusChange(false);
  w.PostPauseChange(true);
  tw.Step();
  ASSERT_TRUE(w.applicationPaused());
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  tw.Step(3);
  EXPECT_EQ(ear->heard, (std::vector<std::string>{"focus lost", "pause"})) << "nothing of the window's";

  w.PostPauseChange(false);
  w.PostFocusChange(true);
  tw.Step(3);
  EXPECT_EQ(ear->heard, (std::vector<std::string>{"focus lost", "pause", "resume", "focus", "focus lost"}))
      << "the window lost its focus under the pause and has not had it back";

  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  tw.Step(2);
  EXPECT_EQ(ear->heard.back(), "focus") << "outside a pause the window's focus is the game's";
}

TEST(GlWindow, UnderAPauseTheWindowsFocusChangesWaitForTheResume) {
  if (testing::InWindowChild()) {
    FocusUnderAPause();
    return;
  }
  testing::RunCurrentTestInWindowChild();
}

}  // namespace
}  // namespace engine
