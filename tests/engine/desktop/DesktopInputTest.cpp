// The desktop layer's rules without a window: canvas layout at any window size, what the
// pointer hits, how presses are routed (UI, touch controls, camera look), and what reaches
// Input from the touch controls and the keyboard.
#include <gtest/gtest.h>

#include "engine/desktop/detail/DesktopInput.h"
#include "engine/desktop/detail/UiLayout.h"
#include "engine/platform/Input.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/gameplay/Trailhead/TrailheadInputs.h"

namespace engine::desktop {
namespace {

// Runs the desktop input layer and the UI layout against a test world, with no window. Tests place
// UI elements on a canvas, then either build a UiLayout and check rectangles, draw order and hits,
// or push pointer and key events through DesktopInput and read the result from Input. Frame()
// fixes the order the input tests depend on: layout at a window size, events, feed, world step.
// Positions are in pixels from the bottom-left corner with y going up, and at 1920x1080 one canvas
// unit is one pixel. Input is static state shared by the tests, so the fixture resets it on both
// sides of each one.
class DesktopUi : public ::testing::Test {
 protected:
  DesktopUi() {
    Input::Reset();
    canvas = MakeCanvas("Hud", 0);
  }
  ~DesktopUi() override { Input::Reset(); }

  GameObject* MakeCanvas(const std::string& name, int order) {
    GameObject* c = tw->CreateGameObject(name);
    c->AddComponent<Canvas>()->sortingOrder = order;
    return c;
  }
  // Both anchors are set to the same point, so sizeDelta is the element's plain size and pos is
  // its offset from that point. At 1920x1080, anchor {1, 1} with pos {-90, -70} and size {120,
  // 100} is centred on (1830, 1010) and covers (1770, 960) to (1890, 1060).
  GameObject* Element(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pos,
                      Vector2 size) {
    GameObject* go = tw->CreateGameObject(name, &parent->transform());
    auto* r = go->AddComponent<UIRect>();
    r->anchorMin = r->anchorMax = anchor;
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    return go;
  }
  // The image is both what gets drawn and the graphic the button tints. The listener keeps the raw
  // pointer to the counter, so the counter has to outlive any click the button can still receive.
  Button* MakeButton(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                     int* clicks) {
    GameObject* go = Element(parent, name, anchor, pos, size);
    auto* image = go->AddComponent<Image>();
    auto* b = go->AddComponent<Button>();
    b->targetGraphic = image;
    b->AddListener([clicks] { ++*clicks; });
    return b;
  }
  // One frame as the window pump makes it: layout, events, feed, then the world's step.
  template <class F>
  void Frame(F&& events, int w = 1920, int h = 1080) {
    // The layout is rebuilt here from the current state of the world, so a change made just before
    // Frame(), such as hiding a button, already counts for the events of this frame.
    in.BeginFrame(tw.world(), w, h);
    events();
    // The feed comes before the step, so the world's step sees this frame's input. The tests read
    // Input after Frame() returns, and one-frame values such as GetButtonDown hold only until the
    // next Frame().
    in.EndFrame();
    tw.Step();
  }
  // Press and release land in the same frame, so each use also checks that a click needs no frame
  // in between.
  void Click(Vector2 p) {
    Frame([&] {
      in.PointerDown(DesktopInput::MouseButton::Left, p);
      in.PointerUp(DesktopInput::MouseButton::Left, p);
    });
  }

  testing::TestWorld tw;
  GameObject* canvas = nullptr;
  DesktopInput in;
};

TEST_F(DesktopUi, CanvasMatchesTheWindowHeightAndKeepsEdgesAnchored) {
  Element(canvas, "TopRight", {1, 1}, {-90, -70}, {120, 100})->AddComponent<Image>();
  Element(canvas, "Centre", {0.5f, 0.5f}, {0, 0}, {200, 100})->AddComponent<Image>();
  struct Case {
    int w, h;
    Vector2 topRightMin, centreMin;
  };
  // The second case halves everything: scale 540 / 1080 = 0.5, so the corner 1770 becomes 885. The
  // third is wider than the reference at the same height, so the scale stays 1 and only the
  // anchors move: 2560 - 90 - 60 = 2410 for the right element and 1280 - 100 = 1180 for the centre
  // one.
  for (const Case& c : {Case{1920, 1080, {1770, 960}, {860, 490}}, Case{960, 540, {885, 480}, {430, 245}},
                        Case{2560, 1080, {2410, 960}, {1180, 490}}}) {
    UiLayout layout;
    layout.Build(tw.world(), c.w, c.h);
    ASSERT_EQ(layout.drawList().size(), 2u);
    EXPECT_EQ(layout.drawList()[0].min, c.topRightMin) << c.w << "x" << c.h;
    EXPECT_EQ(layout.drawList()[1].min, c.centreMin) << c.w << "x" << c.h;
  }
  EXPECT_FLOAT_EQ(UiLayout::ScaleFor({1920, 1080}, 1280, 720), 2.f / 3.f);
}

// Narrower than 16:9 the canvas matches the width, so the whole reference area stays on
// screen; the canvas grows taller and top-anchored elements stay at the top.
TEST_F(DesktopUi, NarrowerThan16by9TheCanvasMatchesTheWidth) {
  // In reference units the right edge is 90 - 60 = 30 from the canvas edge and the top is 70 - 50
  // = 20 below it. These are the margins the loop scales and subtracts.
  Element(canvas, "TopRight", {1, 1}, {-90, -70}, {120, 100})->AddComponent<Image>();
  Element(canvas, "Left", {0, 0.5f}, {100, 0}, {200, 100})->AddComponent<Image>();
  struct Case {
    int w, h;
    float scale;
  };
  // At 1024x768 the scale is 1024 / 1920 = 0.533, so the right margin is 16 pixels and the element
  // ends at x = 1008. Matching the height would give 768 / 1080 = 0.711 and a canvas only 1440
  // units wide, less than the 1920 reference.
  for (const Case& c : {Case{1024, 768, 1024.f / 1920.f}, Case{1280, 1024, 1280.f / 1920.f},
                        Case{800, 600, 800.f / 1920.f}}) {
    EXPECT_FLOAT_EQ(UiLayout::ScaleFor({1920, 1080}, c.w, c.h), c.scale);
    UiLayout layout;
    layout.Build(tw.world(), c.w, c.h);
    ASSERT_EQ(layout.drawList().size(), 2u);
    const gl::UiDrawItem& topRight = layout.drawList()[0];
    EXPECT_NEAR(topRight.max.x, static_cast<float>(c.w) - 30 * c.scale, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(topRight.max.y, static_cast<float>(c.h) - 20 * c.scale, 0.01f) << c.w << "x" << c.h;
    // The left element spans 0 to 200 reference units, so its left edge must sit exactly on the
    // window edge at any scale.
    EXPECT_NEAR(layout.drawList()[1].min.x, 0, 0.01f);
    EXPECT_NEAR(layout.drawList()[1].max.x, 200 * c.scale, 0.01f);
  }
}

// A transform's scale shrinks or grows an element about its pivot, with its children and its
// texts, and the pointer hits it as drawn.
TEST_F(DesktopUi, AScaledElementIsDrawnAndHitAtItsScale) {
  int clicks = 0;
  Button* b = MakeButton(canvas, "Day", {0.5f, 0.5f}, {}, {200, 100}, &clicks);
  GameObject* label = Element(&b->gameObject(), "DayLabel", {0, 0}, {}, {0, 0});
  // With anchors from {0, 0} to {1, 1} and no size of its own, the label stretches over the whole
  // button. That is why its rectangle can be compared directly with the button's below.
  label->GetComponent<UIRect>()->anchorMax = {1, 1};
  label->AddComponent<Text>()->SetText("Day 1");
  label->GetComponent<Text>()->fontSize = 40;
  struct Case {
    Vector3 scale;
    Vector2 pivot, min, max;
    int pixelSize;
  };
  // With the pivot in the middle, 0.5 shrinks 200x100 to 100x50 around (960, 540). With the pivot
  // at {0, 0} the lower-left corner stays at (860, 490), and 0.9 gives 180x90, ending at (1040,
  // 580). The font follows the same factor: 40 * 0.9 = 36.
  for (const Case& c : {Case{{1, 1, 1}, {0.5f, 0.5f}, {860, 490}, {1060, 590}, 40},
                        Case{{0.5f, 0.5f, 1}, {0.5f, 0.5f}, {910, 515}, {1010, 565}, 20},
                        Case{{0.9f, 0.9f, 0.9f}, {0, 0}, {860, 490}, {1040, 580}, 36},
                        Case{{1.5f, 1.5f, 1}, {0.5f, 0.5f}, {810, 465}, {1110, 615}, 60}}) {
    b->transform().SetLocalScale(c.scale);
    b->GetComponent<UIRect>()->pivot = c.pivot;
    // Moves the anchored position along with the pivot so that the unscaled rectangle stays at
    // (860, 490) to (1060, 590). For pivot {0, 0} the offset is {-100, -50}. Without it the cases
    // would differ by position as well as by scale.
    b->GetComponent<UIRect>()->anchoredPosition = {(c.pivot.x - 0.5f) * 200, (c.pivot.y - 0.5f) * 100};
    UiLayout layout;
    layout.Build(tw.world(), 1920, 1080);
    ASSERT_EQ(layout.drawList().size(), 2u);
    const gl::UiDrawItem& rect = layout.drawList()[0];
    const gl::UiDrawItem& text = layout.drawList()[1];
    EXPECT_NEAR(rect.min.x, c.min.x, 0.01f) << c.scale.x;
    EXPECT_NEAR(rect.min.y, c.min.y, 0.01f) << c.scale.x;
    EXPECT_NEAR(rect.max.x, c.max.x, 0.01f) << c.scale.x;
    EXPECT_NEAR(rect.max.y, c.max.y, 0.01f) << c.scale.x;
    EXPECT_EQ(text.min, rect.min) << "the label follows its button";
    EXPECT_EQ(text.max, rect.max);
    EXPECT_EQ(text.pixelSize, c.pixelSize);
    // The two probes sit 2 pixels inside and outside the scaled right edge, so a hit test that
    // used the unscaled rectangle would fail in every case but the first.
    EXPECT_EQ(layout.ButtonAt({c.max.x - 2, 540}), b) << c.scale.x;
    EXPECT_EQ(layout.ButtonAt({c.max.x + 2, 540}), nullptr) << c.scale.x;
  }
  // At scale zero the button's image still leaves an entry in the draw list, which is the one item
  // counted below, but it has no area left to hit.
  b->transform().SetLocalScale({0, 0, 0});
  UiLayout layout;
  layout.Build(tw.world(), 1920, 1080);
  ASSERT_EQ(layout.drawList().size(), 1u) << "a text scaled to nothing is not drawn";
  EXPECT_EQ(layout.ButtonAt({960, 540}), nullptr);
}

TEST_F(DesktopUi, DrawOrderFollowsSortingOrderThenHierarchy) {
  // The popup canvas is filled before the HUD elements are created, so creation order alone would
  // put it first. Sorting order 5 against 0 has to move it to the end of the list, which is drawn
  // on top.
  GameObject* top = MakeCanvas("Popup", 5);
  GameObject* parent = Element(top, "PopupPanel", {0.5f, 0.5f}, {}, {400, 400});
  parent->AddComponent<Image>()->color = Color::Red();
  Element(parent, "PopupChild", {0.5f, 0.5f}, {}, {100, 100})->AddComponent<Image>()->color = Color::Green();
  Element(canvas, "HudPanel", {0.5f, 0.5f}, {}, {400, 400})->AddComponent<Image>()->color = Color::Blue();
  Text* label = Element(canvas, "HudText", {0, 1}, {240, -70}, {420, 90})->AddComponent<Text>();
  label->SetText("$12$");
  label->fontSize = 60;

  UiLayout layout;
  layout.Build(tw.world(), 1280, 720);
  const auto& items = layout.drawList();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].color, Color::Blue());
  EXPECT_EQ(items[1].kind, gl::UiDrawItem::Kind::Text);
  EXPECT_EQ(items[1].text, "$12$");
  // The scale at 1280x720 is 720 / 1080 = 2 / 3, so size 60 becomes 40 pixels.
  EXPECT_EQ(items[1].pixelSize, 40) << "font size in reference units, scaled";
  EXPECT_EQ(items[2].color, Color::Red());
  EXPECT_EQ(items[3].color, Color::Green());

  // Three ways of hiding are applied at once: an inactive object, a disabled canvas and a disabled
  // text. Only HudPanel remains. The same layout object is built again, so Build must replace the
  // earlier four items, not add to them.
  parent->SetActive(false);
  top->GetComponent<Canvas>()->SetEnabled(false);
  label->SetEnabled(false);
  layout.Build(tw.world(), 1280, 720);
  EXPECT_EQ(layout.drawList().size(), 1u) << "hidden objects, switched-off canvases and texts are not drawn";
}

TEST_F(DesktopUi, TheTopmostTargetTakesTheHitAndPanelsShieldWhatIsUnder) {
  int under = 0, over = 0;
  Button* low = MakeButton(canvas, "Low", {0.5f, 0.5f}, {}, {300, 300}, &under);
  MakeButton(canvas, "High", {0.5f, 0.5f}, {100, 0}, {200, 200}, &over);
  UiLayout layout;
  layout.Build(tw.world(), 1920, 1080);
  // Low covers x 810 to 1110 and High 960 to 1160. At x = 1100 both are under the pointer and the
  // later sibling wins; at x = 850 there is only Low.
  EXPECT_EQ(layout.ButtonAt({1100, 540})->gameObject().name(), "High");
  EXPECT_EQ(layout.ButtonAt({850, 540}), low);
  EXPECT_EQ(layout.ButtonAt({10, 10}), nullptr);

  // A label inside a button leads to the button; a plain panel on top takes the hit itself.
  Element(&low->gameObject(), "LowLabel", {0.5f, 0.5f}, {}, {50, 50})->AddComponent<Image>();
  // The shield covers x 0 to 400 over the full height. Its colour is fully transparent, yet it
  // still takes the hit: what counts is raycastTarget, not visibility.
  GameObject* shield = Element(canvas, "Shield", {0, 0}, {200, 540}, {400, 1080});
  shield->AddComponent<Image>()->color = Color::Clear();
  layout.Build(tw.world(), 1920, 1080);
  EXPECT_EQ(layout.ButtonAt({940, 540}), low) << "through its label";
  // The label covers x 935 to 985, so at 970 it overlaps High. It belongs to Low, an earlier
  // sibling, and so stays below High together with its parent.
  EXPECT_EQ(layout.ButtonAt({970, 540})->gameObject().name(), "High") << "the label is under High";
  EXPECT_EQ(layout.HitTest({100, 540}), shield);
  EXPECT_EQ(layout.ButtonAt({100, 540}), nullptr);
  shield->GetComponent<Image>()->raycastTarget = false;
  layout.Build(tw.world(), 1920, 1080);
  EXPECT_EQ(layout.HitTest({100, 540}), nullptr);
}

TEST_F(DesktopUi, ReleasingOverThePressedButtonClicksItOnce) {
  int clicks = 0;
  Button* b = MakeButton(canvas, "Buy", {0.5f, 0.5f}, {}, {200, 100}, &clicks);
  Click({960, 540});
  EXPECT_EQ(clicks, 1);

  // The press starts on the button but the release is far outside it, so neither the press alone
  // nor the release point alone may produce a click.
  Frame([&] {
    in.PointerDown(DesktopInput::MouseButton::Left, {960, 540});
    in.PointerMove({100, 100}, {-860, -440});
    in.PointerUp(DesktopInput::MouseButton::Left, {100, 100});
  });
  EXPECT_EQ(clicks, 1) << "dragged off before release";

  tw->SetTimeScale(0);
  Click({960, 540});
  EXPECT_EQ(clicks, 2) << "clicks work while paused";

  b->SetInteractable(false);
  Click({960, 540});
  // Made interactable again before hiding, so the next click is refused because the object is
  // inactive and for no other reason.
  b->SetInteractable(true);
  b->gameObject().SetActive(false);
  Click({960, 540});
  EXPECT_EQ(clicks, 2) << "non-interactable and hidden buttons never click";
  // DesktopInput keeps its own count, which must match the listener's: the drag and the two
  // refused clicks are not counted.
  EXPECT_EQ(in.clicks(), 2u);
}

TEST_F(DesktopUi, HoveredAndPressedButtonsAreTinted) {
  int clicks = 0;
  Button* b = MakeButton(canvas, "Buy", {0.5f, 0.5f}, {}, {200, 100}, &clicks);
  b->targetGraphic->color = Color(1, 0.5f, 0.2f, 1);
  b->pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
  // The button is left pressed with the pointer over it, so it is hovered and pressed at once and
  // the pressed colour has to win.
  Frame([&] {
    in.PointerMove({960, 540}, {});
    in.PointerDown(DesktopInput::MouseButton::Left, {960, 540});
  });
  UiLayout layout;
  layout.Build(tw.world(), 1920, 1080, in.hovered(), in.pressed());
  EXPECT_EQ(in.pressed(), b);
  // The tint multiplies the graphic's own colour channel by channel: (1, 0.5, 0.2) times 0.5 gives
  // (0.5, 0.25, 0.1).
  EXPECT_EQ(layout.drawList()[0].color, Color(0.5f, 0.25f, 0.1f, 1));
  b->SetInteractable(false);
  layout.Build(tw.world(), 1920, 1080, in.hovered(), in.pressed());
  // The disabled tint takes precedence over hover and press. The image's own alpha is 1, so the
  // drawn alpha equals that of disabledColor.
  EXPECT_FLOAT_EQ(layout.drawList()[0].color.a, b->disabledColor.a);
}

// Adds the object whose name turns the on-screen controls on. The base constructor has already
// made the canvas it is parented to.
class TouchRouting : public DesktopUi {
 protected:
  TouchRouting() { controls = tw->CreateGameObject(TouchControls::kObjectName, &canvas->transform()); }
  GameObject* controls = nullptr;
};

TEST_F(TouchRouting, JoystickFeedsTheMovementAxesAsTouch) {
  // An empty frame has to run first, because the control areas are read from the layout that the
  // frame sets up.
  Frame([] {});
  const TouchControls::Circle stick = in.touch().stickArea();
  ASSERT_TRUE(in.touch().visible());
  Frame([&] {
    in.PointerDown(DesktopInput::MouseButton::Left, stick.center);
    // The move carries a zero delta on purpose: the stick works from the pointer's position
    // relative to its centre, so half a radius to the right gives 0.5.
    in.PointerMove(stick.center + Vector2(stick.radius * 0.5f, 0), {});
  });
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
  EXPECT_EQ(Input::currentControlScheme(), "Touch");

  // The press from the previous frame is still held, so the stick keeps following a pointer that
  // is three radii away, well outside its circle.
  Frame([&] { in.PointerMove(stick.center + Vector2(0, stick.radius * 3), {}); });
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.f) << "clamped at the rim";
  Frame([&] { in.PointerUp(DesktopInput::MouseButton::Left, stick.center); });
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
}

TEST_F(TouchRouting, ButtonsHoldAndAQuickTapIsStillSeen) {
  Frame([] {});
  const Vector2 jump = in.touch().jumpArea().center, sprint = in.touch().sprintArea().center;
  // Down and up both arrive before the feed. Passing on only the final state would lose the tap,
  // so it has to be reported as pressed for this one frame and released in the next.
  Frame([&] {
    in.PointerDown(DesktopInput::MouseButton::Left, jump);
    in.PointerUp(DesktopInput::MouseButton::Left, jump);
  });
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  Frame([] {});
  EXPECT_FALSE(Input::GetButton("Jump"));

  Frame([&] { in.PointerDown(DesktopInput::MouseButton::Left, sprint); });
  Frame([] {});
  EXPECT_TRUE(Input::GetButton("Sprint")) << "held while pressed";
  Frame([&] { in.PointerUp(DesktopInput::MouseButton::Left, sprint); });
  EXPECT_FALSE(Input::GetButton("Sprint"));
}

TEST_F(TouchRouting, LookPadGivesPerFrameDeltasOnTheRightHalfOnly) {
  // The press is right of the middle, x = 960, and on no UI element or control, so it goes to the
  // look pad. Unlike the stick, the pad uses the move's delta, which is why the empty frame below
  // reads zero with the press still held.
  Frame([&] {
    in.PointerDown(DesktopInput::MouseButton::Left, {1300, 700});
    in.PointerMove({1400, 650}, {100, -50});
  });
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 100 * TouchControls::kLookPerUnit);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -50 * TouchControls::kLookPerUnit);
  Frame([] {});
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.f) << "no motion, no delta";
  // Ends this press so that the next one with the same button is routed afresh from its own
  // starting point.
  Frame([&] { in.PointerUp(DesktopInput::MouseButton::Left, {1400, 650}); });

  Frame([&] {
    in.PointerDown(DesktopInput::MouseButton::Left, {700, 900});
    in.PointerMove({800, 900}, {100, 0});
  });
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.f) << "the left half outside the stick is not a look pad";
}

TEST_F(TouchRouting, APressOnTheUiNeverTurnsTheCamera) {
  int clicks = 0;
  MakeButton(canvas, "Right", {0.75f, 0.5f}, {}, {300, 300}, &clicks);
  // The button covers x 1290 to 1590 in the right half. The drag leaves it and ends at 1700, where
  // a new press could look, but a press belongs to whatever it started on until it is released.
  Frame([&] {
    in.PointerDown(DesktopInput::MouseButton::Left, {1440, 540});
    in.PointerMove({1700, 540}, {260, 0});
  });
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.f);
  Frame([&] {
    in.PointerUp(DesktopInput::MouseButton::Left, {1700, 540});
    in.PointerDown(DesktopInput::MouseButton::Right, {1440, 540});
    in.PointerMove({1500, 540}, {60, 0});
  });
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.f) << "a right drag that starts on the UI does not look";
  EXPECT_EQ(clicks, 0);
}

TEST_F(TouchRouting, ControlsFollowTheTouchControlsObject) {
  Frame([] {});
  const TouchControls::Circle stick = in.touch().stickArea();
  Frame([&] {
    in.PointerDown(DesktopInput::MouseButton::Left, stick.center);
    in.PointerMove(stick.center + Vector2(stick.radius, 0), {});
  });
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f);
  gl::UiDrawList shown;
  in.touch().AppendDrawItems(shown);
  EXPECT_FALSE(shown.empty());

  // No PointerUp is sent, so the axis can only return to zero if hiding the controls drops the
  // press itself. The stick area was copied earlier so that the same spot can be pressed again
  // while hidden.
  controls->SetActive(false);  // the item selection view switches them off
  Frame([] {});
  EXPECT_FALSE(in.touch().visible());
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f) << "hiding releases the stick";
  Frame([&] { in.PointerDown(DesktopInput::MouseButton::Left, stick.center); });
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
  gl::UiDrawList hidden;
  in.touch().AppendDrawItems(hidden);
  EXPECT_TRUE(hidden.empty());
}

TEST_F(DesktopUi, KeyboardAndMouseAreTheSecondScheme) {
  // There is no touch controls object in this fixture. Opposite signs on the two axes show that W
  // and the left arrow each drive their own axis.
  Frame([&] {
    in.Key(KeyCode::W, true);
    in.Key(KeyCode::Left, true);
    in.Key(KeyCode::Space, true);
    in.Key(KeyCode::LeftShift, true);
    in.Key(KeyCode::B, true);
  });
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.f);
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_TRUE(Input::GetButton("Sprint"));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::B));
  EXPECT_EQ(Input::currentControlScheme(), "KeyboardMouse");

  Frame([&] {
    in.Key(KeyCode::R, true);
    in.Key(KeyCode::R, false);
  });
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::R)) << "a tap within one frame is seen";
  // W was pressed in the first frame and not sent again, so key state carries over between frames
  // until a release or a loss of focus.
  EXPECT_TRUE(Input::GetKey(KeyCode::W));

  Frame([&] { in.FocusLost(); });
  EXPECT_FALSE(Input::GetKey(KeyCode::W)) << "focus loss releases held keys";
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
}

TEST_F(DesktopUi, MouseLooksOnlyWhileTheRightButtonIsHeld) {
  // The delta is not zero but no button is down, so the motion must be dropped and not saved up
  // for the press that follows.
  Frame([&] { in.PointerMove({500, 500}, {40, 0}); });
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.f);
  Frame([&] {
    in.PointerDown(DesktopInput::MouseButton::Right, {500, 500});
    in.PointerMove({540, 520}, {40, 20});
  });
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 40 * KeyboardMouseInput::kLookPerUnit);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 20 * KeyboardMouseInput::kLookPerUnit);
  Frame([&] { in.PointerUp(DesktopInput::MouseButton::Right, {540, 520}); });

  // Motion is measured in units of a 1080-high screen, as on the look pad.
  Frame(
      [&] {
        in.PointerDown(DesktopInput::MouseButton::Right, {500, 500});
        in.PointerMove({540, 500}, {40, 0});
      },
      1280, 720);
  // A 720-high window has scale 2 / 3, so 40 pixels count as 40 / (2 / 3) = 60 units. The same
  // share of the screen then turns the camera equally at any window size.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 60 * KeyboardMouseInput::kLookPerUnit);
  Frame([&] { in.PointerUp(DesktopInput::MouseButton::Right, {540, 500}); }, 1280, 720);
}

TEST_F(DesktopUi, AfterTheFocusComesBackThePointerStillClicksAndDoesNotLook) {
  int clicks = 0;
  MakeButton(canvas, "Pause", {1, 1}, {-90, -70}, {120, 100}, &clicks);
  tw->CreateGameObject("Player")->AddComponent<TrailheadInputs>();  // locks its cursor on focus changes
  Frame([] {});
  // Focus is lost on both sides, as the input layer and the world each have to hear of it. The
  // following frame gives it back to the world, which is when the component locks the cursor.
  Frame([&] {
    in.FocusLost();
    tw->PostFocusChange(false);
  });
  Frame([&] { tw->PostFocusChange(true); });
  // A precondition for the rest: if the cursor were not locked, the checks below would pass
  // without testing anything.
  ASSERT_EQ(Input::cursorLockState(), CursorLockMode::Locked) << "the touch controls' cursor is locked";

  Frame([&] { in.PointerMove({900, 500}, {-30, 10}); });
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.f) << "plain motion does not turn the camera";
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 0.f);
  // The centre of the Pause button: 1920 - 90 and 1080 - 70. The click goes by this absolute
  // position even though the cursor is locked.
  Click({1830, 1010});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::desktop
