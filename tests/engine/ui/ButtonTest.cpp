/*
 * Calls Button::Click directly, without pointer input, and checks its return value, the listeners
 * that ran and the log. A click is accepted only while the button is active in its hierarchy,
 * enabled, interactable and not being destroyed. An accepted click runs the methods bound by name
 * first, then the listeners. The later tests change the button or its listeners from inside a
 * click, where the order of removal matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {

class Shop : public Behaviour {
 public:
  void Open() { ++opened; }
  // Gives Open the name by which BindMethod finds it. A method missing from the list in Methods()
  // cannot be found by name.
  static constexpr Method<Shop> kOpen = Bind<&Shop::Open>("Open");
  MethodList Methods() const override {
    // The array is static so that it outlives the call that returns it.
    static constexpr const MethodRef* list[] = {&kOpen};
    return list;
  }
  int opened = 0;
};

class ButtonTest : public ::testing::Test {
 protected:
  ButtonTest() {
    canvas = tw->CreateGameObject("Canvas");
    // The panel puts a level between canvas and button, so the case that hides the canvas tests a
    // distant ancestor and not just the parent.
    GameObject* panel = tw->CreateGameObject("Panel", &canvas->transform());
    buttonObject = tw->CreateGameObject("BuyButton", &panel->transform());
    button = buttonObject->AddComponent<Button>();
    button->AddListener([this] { ++clicks; });
  }

  testing::TestWorld tw;
  GameObject* canvas = nullptr;
  GameObject* buttonObject = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, HiddenDisabledOrNonInteractableButtonGetsNoClick) {
  struct Case {
    const char* name;
    std::function<void(bool)> hide;  // true hides, false restores
  };
  const std::vector<Case> cases = {
      {"own object inactive", [&](bool h) { buttonObject->SetActive(!h); }},
      {"ancestor inactive", [&](bool h) { canvas->SetActive(!h); }},
      {"button disabled", [&](bool h) { button->SetEnabled(!h); }},
      {"not interactable", [&](bool h) { button->SetInteractable(!h); }},
  };
  // Each case restores what it hid before the next begins. The second click proves that the
  // refusal came from that one switch and that nothing is left behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    c.hide(true);
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(clicks, 0);
    c.hide(false);
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(clicks, 1);
  }
}

TEST_F(ButtonTest, ClicksWorkAtTimeScaleZero) {
  // Clicks must not depend on scaled time, or a pause menu at time scale 0 could not be used.
  tw->SetTimeScale(0.f);
  tw.Step(3);
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, BoundMethodsRunByNameBeforeListenersAndBadBindingsAreLogged) {
  GameObject* shopObject = tw->CreateGameObject("Shop");
  Shop* shop = shopObject->AddComponent<Shop>();
  GameObject* goneObject = tw->CreateGameObject("OldShop");
  Shop* gone = goneObject->AddComponent<Shop>();
  std::vector<std::string> order;
  button->RemoveAllListeners();
  // Added before the methods are bound, yet it must see opened == 1: bound methods go first
  // whatever the order of registration.
  button->AddListener([&] { order.push_back(shop->opened == 1 ? "listener after Open" : "listener first"); });
  button->BindMethod(shop, "Open");
  // Shop lists no such name, so the click logs an error and goes on with the remaining bindings.
  button->BindMethod(shop, "Opne");
  button->BindMethod(gone, "Open");
  tw->Destroy(goneObject);
  // Removal waits for the end of the frame; after this step the binding's target is really gone.
  tw.Step();

  EXPECT_TRUE(button->Click());
  EXPECT_EQ(shop->opened, 1);
  EXPECT_EQ(order, std::vector<std::string>{"listener after Open"});
  EXPECT_TRUE(tw.log().Contains("Button 'BuyButton': no method 'Opne' on 'Shop'"));
  EXPECT_TRUE(tw.log().Contains("Button 'BuyButton': target of 'Open' is gone; skipped"));
  // Bindings that fail are skipped but stay in the list, so all three are still counted.
  EXPECT_EQ(button->BoundMethodCount(), 3u);
  EXPECT_EQ(button->ListenerCount(), 1u);
}

TEST_F(ButtonTest, ListenerThatDestroysTheButtonsObjectIsSafe) {
  int after = 0;
  button->AddListener([&] { tw->Destroy(buttonObject); });
  button->AddListener([&] { ++after; });
  Handle<Button> handle(button);
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(after, 1);            // removal waits for the end of the frame
  EXPECT_FALSE(button->Click());  // being destroyed: no more clicks
  tw.Step();
  EXPECT_FALSE(handle);
}

TEST_F(ButtonTest, ListenerThatRemovesTheButtonOutrightEndsTheClick) {
  tw->RegisterScene("Empty", [](World&) {});
  int after = 0;
  // Unlike Destroy, this removes the button while its own click is running. Click must then stop
  // without touching the button again: the next listener does not run, and the result is still
  // true because the click had been accepted. The raw pointer is dead afterwards, so only the
  // handle is checked.
  button->AddListener([&] { tw->LoadSceneImmediate("Empty"); });
  button->AddListener([&] { ++after; });
  Handle<Button> handle(button);
  EXPECT_TRUE(button->Click());
  EXPECT_FALSE(handle);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(after, 0);
}

TEST_F(ButtonTest, ListenersChangedDuringAClickTakeEffectAtOnceForRemovalsAndNextClickForAdditions) {
  int second = 0, added = 0, firstId = 0, secondId = 0;
  button->RemoveAllListeners();
  // Captures the ids by reference because they are assigned only after AddListener returns. The
  // listener also removes itself while it is running.
  firstId = button->AddListener([&] {
    button->RemoveListener(firstId);
    button->RemoveListener(secondId);
    button->AddListener([&] { ++added; });
  });
  secondId = button->AddListener([&] { ++second; });
  EXPECT_NE(firstId, secondId);

  EXPECT_TRUE(button->Click());
  EXPECT_EQ(second, 0);
  EXPECT_EQ(added, 0);
  // Both old listeners are gone and the one just added remains; it was not called by the click
  // that added it.
  EXPECT_EQ(button->ListenerCount(), 1u);
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(added, 1);

  // A null listener is not stored, and the returned id of 0 marks the refusal.
  EXPECT_EQ(button->AddListener(nullptr), 0);
  EXPECT_EQ(button->ListenerCount(), 1u);
}

TEST_F(ButtonTest, TintFollowsInteractableAndPointerState) {
  EXPECT_EQ(button->CurrentTint(false, false), button->normalColor);
  EXPECT_EQ(button->CurrentTint(true, false), button->highlightedColor);
  EXPECT_EQ(button->CurrentTint(true, true), button->pressedColor);
  button->SetInteractable(false);
  // The disabled colour wins even when the pointer is over the button and pressing.
  EXPECT_EQ(button->CurrentTint(true, true), button->disabledColor);
}

}  // namespace
}  // namespace engine
