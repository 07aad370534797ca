/*
 * Checks the values that UI components hold or work out, without drawing anything: fill amounts,
 * layout rectangles, text versions and the on-screen scale of world labels. Each test builds its
 * own small scene in a test world and reads results straight from the component. Expected numbers
 * follow from the anchors, sizes and distances set in the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/WorldText.h"

namespace engine {
namespace {

TEST(ImageFill, AmountIsClampedAndNaNKeepsTheOldValue) {
  testing::TestWorld tw;
  Image* bar = tw->CreateGameObject("ProgressBar")->AddComponent<Image>();
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.f);
  // Infinity is clamped like any large number. NaN is tested apart because it compares false with
  // both bounds, so a clamp has no sensible answer for it; the old value stays and the refusal is
  // logged.
  const struct {
    float in, out;
  } cases[] = {{-0.5f, 0.f}, {0.25f, 0.25f}, {1.f, 1.f},
               {3.f, 1.f},   {0.f, 0.f},     {std::numeric_limits<float>::infinity(), 1.f}};
  for (auto c : cases) {
    bar->SetFillAmount(c.in);
    EXPECT_FLOAT_EQ(bar->fillAmount(), c.out) << "in " << c.in;
  }
  bar->SetFillAmount(0.4f);
  bar->SetFillAmount(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.4f);
  EXPECT_TRUE(tw.log().Contains("Image.SetFillAmount: NaN refused on 'ProgressBar'"));
}

TEST(UIRectLayout, ResolvesAnchorsPivotAndSizeInsideTheCanvas) {
  testing::TestWorld tw;
  GameObject* canvasObject = tw->CreateGameObject("Canvas");
  canvasObject->AddComponent<Canvas>()->referenceResolution = {1000, 500};
  GameObject* panelObject = tw->CreateGameObject("Panel", &canvasObject->transform());
  UIRect* panel = panelObject->AddComponent<UIRect>();
  panel->anchorMin = {0, 0};
  panel->anchorMax = {1, 1};
  // With anchors at opposite corners, sizeDelta is added to the parent's size: 1000 - 40 by 500 -
  // 20 gives 960 by 480, centred.
  panel->sizeDelta = {-40, -20};  // 20 and 10 units of margin on each side
  UIRect* corner = tw->CreateGameObject("Close", &panelObject->transform())->AddComponent<UIRect>();
  // Anchor and pivot both at the top right: the box's own corner lies at the panel's corner (980,
  // 490) plus (-10, -5), which is (970, 485). Its size then reaches down and left to (910, 455).
  corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
  corner->anchoredPosition = {-10, -5};
  corner->sizeDelta = {60, 30};

  const UIRect::Area p = panel->CanvasArea();
  EXPECT_EQ(p.min, (Vector2{20, 10}));
  EXPECT_EQ(p.max, (Vector2{980, 490}));
  const UIRect::Area c = corner->CanvasArea();
  EXPECT_EQ(c.min, (Vector2{910, 455}));
  EXPECT_EQ(c.max, (Vector2{970, 485}));

  // Centred defaults: a 100x100 box around the parent's centre, moved by the position.
  UIRect* centred = tw->CreateGameObject("Badge", &canvasObject->transform())->AddComponent<UIRect>();
  centred->anchoredPosition = {0, 100};
  EXPECT_EQ(centred->CanvasArea().center(), (Vector2{500, 350}));
  EXPECT_EQ(centred->CanvasArea().size(), (Vector2{100, 100}));
}

TEST(TextData, VersionChangesOnlyWithANewText) {
  testing::TestWorld tw;
  GameObject* go = tw->CreateGameObject("Labels");
  Text* coins = go->AddComponent<Text>();
  WorldText* name = go->AddComponent<WorldText>();
  coins->SetText("$10");
  name->SetText("Tralala");
  const uint64_t coinsVersion = coins->version(), nameVersion = name->version();
  // Setting an equal text must leave the version alone, so code that compares versions does not
  // rebuild a label that has not changed.
  coins->SetText("$10");
  name->SetText("Tralala");
  EXPECT_EQ(coins->version(), coinsVersion);
  EXPECT_EQ(name->version(), nameVersion);
  coins->SetText("$20");
  name->SetText("Sell: 5");
  EXPECT_EQ(coins->text(), "$20");
  EXPECT_EQ(name->text(), "Sell: 5");
  EXPECT_NE(coins->version(), coinsVersion);
  EXPECT_NE(name->version(), nameVersion);
}

// A world label's line on screen, as a share of the screen's height, at a distance: kept at
// least its least size up to its distance, then shrinking, and never above its cap.
TEST(TextData, WorldLabelsKeepALeastAndAMostSizeOnScreen) {
  testing::TestWorld tw;
  WorldText* label = tw->CreateGameObject("Label")->AddComponent<WorldText>();
  const float tanHalf = std::tan(30.f * Mathf::Deg2Rad), line = 0.3f;
  auto share = [&](float depth) {
    // Text height after scaling, divided by the height the camera sees at that depth, which is 2 *
    // depth * tan(half the view angle).
    return line * label->ScreenScale(line, depth, tanHalf) / (2 * depth * tanHalf);
  };
  struct Case {
    float depth, least, most;
  };
  // 26 m from the spawn point to the parade, and the camera a few metres behind the player.
  for (const Case c : {Case{26.f, 0.025f, 0.0251f}, Case{31.f, 0.025f, 0.0251f}, Case{36.f, 0.025f, 0.0251f},
                       Case{8.f, 0.032f, 0.033f}, Case{72.f, 0.0125f, 0.0126f}, Case{0.5f, 0.0599f, 0.0601f}}) {
    SCOPED_TRACE(c.depth);
    EXPECT_GE(share(c.depth), c.least);
    EXPECT_LE(share(c.depth), c.most);
  }
  // Zero turns a limit off, so the label keeps its world size at any depth.
  label->minScreenHeight = 0;
  label->maxScreenHeight = 0;
  EXPECT_FLOAT_EQ(label->ScreenScale(line, 26.f, tanHalf), 1.f) << "both off: its world size";
  EXPECT_FLOAT_EQ(label->ScreenScale(line, -1.f, tanHalf), 1.f) << "behind the camera";
  // No factor can bring a line of zero height to a least size, so the scale falls back to 1.
  EXPECT_FLOAT_EQ(label->ScreenScale(0.f, 5.f, tanHalf), 1.f);
}

}  // namespace
}  // namespace engine
