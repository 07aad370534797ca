/*
 * Drives the menu's three item carousels through the same builders, panels and menu hub that the
 * menu scene uses, and checks what they show and what they store in Prefs. Switching a panel on
 * makes its carousel read the stored choice, so a test writes that choice before calling Open.
 * Stepping then changes only the item shown, while buying, a video reward and selecting write to
 * Prefs. Tables build a new MenuFixture for each row, so that no row starts from the carousels of
 * the one before. Hero and weapon use the same Prefs keys, and the accessory carousel has its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/AudioService.h"
#include "content/Carousels.h"
#include "content/UiKit.h"
#include "engine/audio/detail/AudioSystem.h"
#include "engine/audio/detail/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/platform/Prefs.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads_Manager.h"
#include "game/frontend/CarSelections.h"
#include "game/frontend/CharacterSelection.h"
#include "game/frontend/HeroSelection.h"
#include "game/frontend/MainMenuHandler.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// The enumerator values are indexes into MenuFixture::panels, so their order has to match the
// order in which the constructor fills that array. They are also the numbers that the trace
// messages print.
enum class Kind { Hero, Accessory, Weapon };

// The menu's three carousel panels as the menu scene builds them, all closed, with the hub.
struct MenuFixture {
  // Builds the canvas, the closed panels, the menu hub and then the carousels. Cash is stored
  // before any panel can open, because a carousel writes its own cash text when it is switched on.
  explicit MenuFixture(int cash = 0, bool withAds = false) {
    Device::ResetForTests();
    Prefs::SetInt("Cash", cash);
    // Without the ad component `ads` stays null and a video button has nobody to ask. Tests that
    // expect a pending reward must pass true.
    if (withAds) ads = t->CreateGameObject("Ads")->AddComponent<Ads_Manager>();
    GameObject* canvas = content::ui::MakeCanvas(t.world(), "Canvas");
    // Panels start switched off, so building the fixture does not yet trigger the reading of the
    // stored choice; that waits for Open.
    auto panel = [&](const char* name) {
      return content::ui::MakePanel(t.world(), &canvas->transform(), name, content::ui::Fill(), Color(),
                                    false);
    };
    panels[0] = panel("HeroSelection");
    panels[1] = panel("ShovelSelection");
    panels[2] = panel("WeaponSelection");
    loading = panel("Loading");
    menu = t->CreateGameObject("Menu")->AddComponent<MainMenuHandler>();
    menu->heroSelection = panels[0];
    menu->ShovelSelection = panels[1];
    menu->weaponSelection = panels[2];
    menu->Loading = loading;
    counter = content::ui::MakeText(t.world(), &canvas->transform(), "Cash", content::ui::Fill(), "");
    menu->cashText = counter;
    // Each builder takes the menu, because selecting an item or going back passes through it to
    // reach the next panel. The menu therefore has its panels assigned before this point.
    hero = content::BuildHeroCarousel(t.world(), &panels[0]->transform(), menu);
    accessory = content::BuildAccessoryCarousel(t.world(), &panels[1]->transform(), menu);
    weapon = content::BuildWeaponCarousel(t.world(), &panels[2]->transform(), menu);
  }
  // The reachability that some tests set belongs to the process and not to the world, so it has to
  // be put back for the next test.
  ~MenuFixture() { Device::ResetForTests(); }

  SelectionCarousel* Get(Kind k) const {
    if (k == Kind::Hero) return hero;
    if (k == Kind::Accessory) return accessory;
    return weapon;
  }
  GameObject* PanelOf(Kind k) const { return panels[static_cast<int>(k)]; }
  // Switching the panel on is what starts the carousel. Other panels are left as they are, so two
  // carousels can be open at once in a test.
  SelectionCarousel* Open(Kind k) {
    PanelOf(k)->SetActive(true);
    return Get(k);
  }
  // The casts are unchecked: `c` must be the carousel that Get returns for the same kind,
  // otherwise the behaviour is undefined. The same holds for Previous, Buy and Unlock.
  static void Next(Kind k, SelectionCarousel* c) {
    if (k == Kind::Hero) static_cast<HeroSelection*>(c)->NextModleBtn();
    if (k == Kind::Accessory) static_cast<CarSelections*>(c)->NextModleBtn();
    if (k == Kind::Weapon) static_cast<CharacterSelection*>(c)->NextModleBtn();
  }
  static void Previous(Kind k, SelectionCarousel* c) {
    if (k == Kind::Hero) static_cast<HeroSelection*>(c)->PreviousModleBtn();
    if (k == Kind::Accessory) static_cast<CarSelections*>(c)->PreviousModleBtn();
    if (k == Kind::Weapon) static_cast<CharacterSelection*>(c)->PreviousModleBtn();
  }
  static void Buy(Kind k, SelectionCarousel* c) {
    if (k == Kind::Hero) static_cast<HeroSelection*>(c)->Buy();
    if (k == Kind::Accessory) static_cast<CarSelections*>(c)->Buy();
    if (k == Kind::Weapon) static_cast<CharacterSelection*>(c)->Buy();
  }
  // Presses the video button for the item shown. With the ad layer present and a connection this
  // leaves a pending reward; the item is granted only when that reward is run.
  static void Unlock(Kind k, SelectionCarousel* c) {
    if (k == Kind::Hero) static_cast<HeroSelection*>(c)->OnPress_UnlockShovel();
    if (k == Kind::Accessory) static_cast<CarSelections*>(c)->OnPress_UnlockShovel();
    if (k == Kind::Weapon) static_cast<CharacterSelection*>(c)->OnPress_UnlockShovel();
  }
  // The one index whose object is on; -1 when none or several are.
  static int OnlyActive(const std::vector<Handle<GameObject>>& list) {
    int found = -1;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i]->activeSelf()) {
        // A second active object makes the answer -1 at once. With the states off, on, on, `found`
        // becomes 1 at index 1 and index 2 then returns -1, so a previous item left on cannot pass
        // for a correct step.
        if (found >= 0) return -1;
        found = static_cast<int>(i);
      }
    return found;
  }
  // The look of an owned item. All three buttons are checked, so a half-switched set matches
  // neither this nor BuyShown; one being false does not make the other true.
  static bool SelectShown(const SelectionCarousel* c) {
    return c->SelectBtn->activeSelf() && !c->BuyBtn->activeSelf() && !c->watchVideo->activeSelf();
  }
  static bool BuyShown(const SelectionCarousel* c) {
    return !c->SelectBtn->activeSelf() && c->BuyBtn->activeSelf() && c->watchVideo->activeSelf();
  }

  // The world owns the objects behind the raw pointers below, so these are valid only as long as
  // the fixture lives.
  TestWorld t;
  Ads_Manager* ads = nullptr;
  GameObject* panels[3] = {};
  GameObject* loading = nullptr;
  MainMenuHandler* menu = nullptr;
  Text* counter = nullptr;
  HeroSelection* hero = nullptr;
  CarSelections* accessory = nullptr;
  CharacterSelection* weapon = nullptr;
};

// Hero and weapon map to the same key here and in ChoiceKey. The item index is appended to this
// prefix, as in "WeaponUnlocked2".
const char* UnlockKey(Kind k) { return k == Kind::Accessory ? "AccessoryUnlocked" : "WeaponUnlocked"; }
const char* ChoiceKey(Kind k) { return k == Kind::Accessory ? "CurrentAccessory" : "CurrentWeapon"; }
constexpr Kind kAll[] = {Kind::Hero, Kind::Accessory, Kind::Weapon};

}  // namespace

TEST(Carousel, ANewInstallationOpensEachCarouselAtItsOwnedFirstItem) {
  for (Kind k : kAll) {
    SCOPED_TRACE(static_cast<int>(k));
    MenuFixture f(1234);
    SelectionCarousel* c = f.Open(k);
    EXPECT_EQ(c->ModleNum, 0);
    // The test itself does not write this flag, so the 1 comes from opening the carousel, which
    // makes item 0 owned.
    EXPECT_EQ(Prefs::GetInt(std::string(UnlockKey(k)) + "0"), 1);
    EXPECT_EQ(MenuFixture::OnlyActive(c->CarModle), 0);
    EXPECT_EQ(MenuFixture::OnlyActive(c->ShovelParticle), 0);
    EXPECT_TRUE(MenuFixture::SelectShown(c));
    EXPECT_FALSE(c->NoCash->activeSelf());
    EXPECT_EQ(c->MyCash->text(), "1234");
  }
}

TEST(Carousel, NextAndPreviousWrapAroundAndLeaveOnlyTheShownItemOn) {
  struct Case {
    Kind kind;
    int start;
    int delta;
    int expected;
  };
  // The rows cross both ends of a list and also step inside it. Index 17 is the last accessory, so
  // one step forward gives 0 and one step back from 0 gives 17.
  const Case cases[] = {
      {Kind::Weapon, 0, +1, 1},
      {Kind::Weapon, content::kWeaponCount - 1, +1, 0},
      {Kind::Weapon, 0, -1, content::kWeaponCount - 1},
      {Kind::Weapon, 3, -1, 2},
      {Kind::Hero, content::kHeroCount - 1, +1, 0},
      {Kind::Hero, 0, -1, content::kHeroCount - 1},
      {Kind::Accessory, 17, +1, 0},
      {Kind::Accessory, 0, -1, 17},
      {Kind::Accessory, 13, +1, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " from " + std::to_string(c.start));
    MenuFixture f;
    Prefs::SetInt(ChoiceKey(c.kind), c.start);
    // The target is marked as locked before the carousel opens. When the target is item 0, the
    // expected Select button shows that opening sets its flag again over the stored 0.
    Prefs::SetInt(std::string(UnlockKey(c.kind)) + std::to_string(c.expected), 0);
    SelectionCarousel* s = f.Open(c.kind);
    // A wrong start would make every later expectation misleading, so the row ends here in that
    // case.
    ASSERT_EQ(s->ModleNum, c.start);
    if (c.delta > 0)
      MenuFixture::Next(c.kind, s);
    else
      MenuFixture::Previous(c.kind, s);
    EXPECT_EQ(s->ModleNum, c.expected);
    EXPECT_EQ(MenuFixture::OnlyActive(s->CarModle), c.expected);
    EXPECT_EQ(MenuFixture::OnlyActive(s->ShovelParticle), c.expected);
    EXPECT_EQ(MenuFixture::SelectShown(s), c.expected == 0) << "item 0 alone is owned";
    if (c.expected != 0) {
      EXPECT_EQ(s->PriceText->text(), std::to_string(s->Price[static_cast<size_t>(c.expected)]));
    }
  }
}

TEST(Carousel, OnlyTheHeroCarouselStepsSilently) {
  struct Case {
    Kind kind;
    size_t clicks;  // Next, Previous, video unlock
  };
  // Three actions follow, so a carousel that clicks gives exactly 3 and the hero carousel gives 0.
  const Case cases[] = {{Kind::Hero, 0}, {Kind::Accessory, 3}, {Kind::Weapon, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    MenuFixture f;
    content::BuildAudioService(f.t.world());
    SelectionCarousel* s = f.Open(c.kind);
    auto* silent = f.t->GetOrAddSystem<AudioSystem>().Silent();
    ASSERT_NE(silent, nullptr);
    // Drops whatever was played while the scene was built and the panel opened, so that only the
    // three actions below are counted.
    silent->Clear();
    MenuFixture::Next(c.kind, s);
    MenuFixture::Previous(c.kind, s);
    // This fixture has no ad layer, so no video can be asked for, yet the press still counts as a
    // click for accessory and weapon.
    MenuFixture::Unlock(c.kind, s);
    size_t clicks = 0;
    for (const auto& e : silent->Events()) clicks += e.clip == "click";
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST(Carousel, HeroStepsPutTheHeroTextureOnThePlayerMaterial) {
  MenuFixture f;
  f.Open(Kind::Hero);
  EXPECT_EQ(f.hero->playerMat->mainTexture, f.hero->playerTexture[0]);
  // One step back from item 0 wraps to the last hero, so the texture index has to wrap with the
  // item index.
  f.hero->PreviousModleBtn();
  EXPECT_EQ(f.hero->playerMat->mainTexture, f.hero->playerTexture[content::kHeroCount - 1]);
}

TEST(Carousel, AccessoryStepsPutTheSkinOfTheItemTheyLandOn) {
  struct Case {
    int start;
    int delta;
    int skin;
  };
  // Accessories 14 to 17 are skins and use texture index minus 14: from 13 a step lands on 14 and
  // gives skin 0, and from 0 a step back lands on 17 and gives skin 3. Landing on item 0 also
  // gives skin 0.
  const Case cases[] = {{17, +1, 0}, {0, -1, 3}, {13, +1, 0}, {14, +1, 1}, {15, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    MenuFixture f;
    Prefs::SetInt("CurrentAccessory", c.start);
    f.Open(Kind::Accessory);
    // Opening may already have put a skin on the material. The marker makes sure that the texture
    // found below was written by the step itself.
    f.accessory->kidMat->mainTexture = "before";
    if (c.delta > 0)
      f.accessory->NextModleBtn();
    else
      f.accessory->PreviousModleBtn();
    EXPECT_EQ(f.accessory->kidMat->mainTexture, f.accessory->kidTextures[static_cast<size_t>(c.skin)]);
    EXPECT_TRUE(f.accessory->playerModel->activeSelf());
  }
}

TEST(Carousel, BuyingNeedsMoreCashThanThePrice) {
  struct Case {
    Kind kind;
    int above;  // cash minus price
    bool bought;
  };
  // The comparison is strict: cash equal to the price is refused, and one coin more is enough.
  const Case cases[] = {{Kind::Weapon, 0, false}, {Kind::Weapon, 1, true},     {Kind::Hero, 0, false},
                        {Kind::Hero, 1, true},    {Kind::Accessory, 0, false}, {Kind::Accessory, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " +" + std::to_string(c.above));
    MenuFixture f;
    // Item 0 is owned from the start, so the purchase is tried on item 2, which is locked and has
    // a price.
    Prefs::SetInt(ChoiceKey(c.kind), 2);
    SelectionCarousel* s = f.Open(c.kind);
    const int price = s->Price[2];
    ASSERT_GT(price, 0);
    // Cash is raised only after the panel has opened with 0. Buy has to read the stored value,
    // while the carousel's own cash text keeps the 0 it was given on opening.
    Prefs::SetInt("Cash", price + c.above);
    // A marker text, so that a refresh of the menu's counter can be told from no refresh at all.
    f.counter->SetText("old");
    MenuFixture::Buy(c.kind, s);
    const std::string key = std::string(UnlockKey(c.kind)) + "2";
    if (!c.bought) {
      EXPECT_TRUE(s->NoCash->activeSelf());
      EXPECT_EQ(Prefs::GetInt("Cash"), price);
      EXPECT_NE(Prefs::GetInt(key), 1);
      EXPECT_TRUE(MenuFixture::BuyShown(s));
      continue;
    }
    // Price plus one minus the price leaves 1, whatever item 2 costs in each carousel.
    EXPECT_EQ(Prefs::GetInt("Cash"), 1);
    EXPECT_EQ(Prefs::GetInt(key), 1);
    EXPECT_TRUE(MenuFixture::SelectShown(s));
    EXPECT_FALSE(s->NoCash->activeSelf());
    EXPECT_EQ(s->MyCash->text(), "0") << "written at switch-on only";
    EXPECT_EQ(f.counter->text(), c.kind == Kind::Accessory ? "$1$" : "old")
        << "only the accessory purchase refreshes the menu's counters";
  }
}

TEST(Carousel, NoCashStaysUntilTheNextOwnershipCheck) {
  MenuFixture f;
  Prefs::SetInt("CurrentWeapon", 1);
  f.Open(Kind::Weapon);
  // The fixture starts with no cash, so buying item 1 fails and shows the notice. The step below
  // moves to another item, whose ownership check hides it again.
  f.weapon->Buy();
  ASSERT_TRUE(f.weapon->NoCash->activeSelf());
  f.weapon->NextModleBtn();
  EXPECT_FALSE(f.weapon->NoCash->activeSelf());
}

TEST(Carousel, AVideoUnlockGrantsTheShownItemOnlyWhenTheRewardArrives) {
  struct Case {
    Kind kind;
    Device::Reachability net;
    bool asks;
  };
  const Case cases[] = {{Kind::Weapon, Device::Reachability::ViaLocalNetwork, true},
                        {Kind::Hero, Device::Reachability::ViaCarrier, true},
                        {Kind::Accessory, Device::Reachability::ViaLocalNetwork, true},
                        {Kind::Weapon, Device::Reachability::NotReachable, false},
                        {Kind::Accessory, Device::Reachability::NotReachable, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + (c.asks ? " online" : " offline"));
    MenuFixture f(0, true);
    // Set after the fixture is built, because its constructor resets the device.
    Device::SetInternetReachability(c.net);
    Prefs::SetInt(ChoiceKey(c.kind), 3);
    SelectionCarousel* s = f.Open(c.kind);
    ASSERT_EQ(s->mediation.Get(), f.ads);
    MenuFixture::Unlock(c.kind, s);
    const std::string key = std::string(UnlockKey(c.kind)) + "3";
    if (!c.asks) {
      EXPECT_FALSE(f.ads->pendingReward());
      continue;
    }
    ASSERT_TRUE(f.ads->pendingReward());
    EXPECT_NE(Prefs::GetInt(key), 1) << "nothing before the reward";
    // The stored choice is moved away between the request and the reward. Otherwise it would still
    // be 3 and a grant that writes the choice would look the same as one that does not.
    Prefs::SetInt(ChoiceKey(c.kind), 0);
    // The first call returns the stored callback and the second pair of parentheses runs it,
    // standing for the moment when the ad pays out.
    EXPECT_TRUE(f.ads->pendingReward()());
    EXPECT_EQ(Prefs::GetInt(key), 1);
    EXPECT_TRUE(MenuFixture::SelectShown(s));
    // The accessory grant also picks the item; the others leave the choice to Select.
    EXPECT_EQ(Prefs::GetInt(ChoiceKey(c.kind)), c.kind == Kind::Accessory ? 3 : 0);
  }
}

// Each locked accessory has its own video button in the strip; a watched video unlocks and
// picks that accessory, and its button goes away.
TEST(Carousel, EachLockedAccessoryHasItsOwnVideoButton) {
  MenuFixture f(0, true);
  Device::SetInternetReachability(Device::Reachability::ViaLocalNetwork);
  // Stored before opening, so the strip is built up with two owned items: 7 from here and 0 from
  // the carousel itself.
  Prefs::SetInt("AccessoryUnlocked7", 1);
  f.Open(Kind::Accessory);
  // Looks the button up by name on each call and gives null when there is none. The cast on the
  // last return is needed because both returns must have the same type for the lambda's type to be
  // deduced.
  auto video = [&](int i) {
    for (auto& o : f.t->AllObjects())
      if (o->name() == "AccessoryVideo" + std::to_string(i)) return o.get();
    return static_cast<GameObject*>(nullptr);
  };
  for (int i = 0; i < content::kAccessoryCount; ++i) {
    ASSERT_TRUE(video(i)) << i;
    EXPECT_EQ(video(i)->activeInHierarchy(), i != 0 && i != 7) << "shown only while locked: " << i;
  }
  // The carousel is showing item 0 here, so the grant of 15 has to come from the button's own
  // index and not from the item shown.
  ASSERT_TRUE(video(15)->GetComponent<Button>()->Click());
  ASSERT_TRUE(f.ads->pendingReward()) << "a video is asked for";
  EXPECT_NE(Prefs::GetInt("AccessoryUnlocked15"), 1) << "nothing before the reward";
  EXPECT_TRUE(f.ads->pendingReward()());
  EXPECT_EQ(Prefs::GetInt("AccessoryUnlocked15"), 1);
  EXPECT_EQ(Prefs::GetInt("CurrentAccessory"), 15);
  f.t.Step(1);
  EXPECT_FALSE(video(15)->activeInHierarchy());
  EXPECT_TRUE(video(14)->activeInHierarchy());
}

TEST(Carousel, WithoutTheAdLayerTheVideoButtonsDoNothing) {
  MenuFixture f;
  f.Open(Kind::Accessory);
  // Item 5 is asked for while item 0 is shown. With no ad layer the request ends before the index
  // changes, so a later unlock cannot apply to an item that nobody saw.
  f.accessory->OnPress_UnlockAccessory(5);
  EXPECT_EQ(f.accessory->ModleNum, 0) << "n changes only when the video is asked for";
  f.accessory->OnPress_UnlockShovel();
  EXPECT_NE(Prefs::GetInt("AccessoryUnlocked5"), 1);
}

TEST(Carousel, HeroAndWeaponShareTheirOwnershipAndTheirChoice) {
  MenuFixture f;
  // Item 2 is owned and chosen under the weapon keys only, yet the hero carousel below treats it
  // as its own.
  Prefs::SetInt("WeaponUnlocked2", 1);
  Prefs::SetInt("CurrentWeapon", 2);
  f.Open(Kind::Hero);
  ASSERT_TRUE(MenuFixture::SelectShown(f.hero));
  // Selecting stores the index, closes this panel and lets the hub open the next one. The chain
  // runs from hero to accessory to weapon and ends at the loading panel.
  f.hero->CarSelect();
  EXPECT_EQ(Prefs::GetInt("CurrentWeapon"), 2);
  EXPECT_FALSE(f.PanelOf(Kind::Hero)->activeSelf());
  EXPECT_TRUE(f.PanelOf(Kind::Accessory)->activeSelf()) << "the hub moves the chain on";
  f.accessory->CarSelect();
  EXPECT_EQ(Prefs::GetInt("CurrentAccessory"), 0);
  ASSERT_TRUE(f.PanelOf(Kind::Weapon)->activeSelf());
  EXPECT_EQ(f.weapon->ModleNum, 2) << "the weapon carousel opens at the hero's index";
  EXPECT_TRUE(MenuFixture::SelectShown(f.weapon));
  f.weapon->NextModleBtn();
  f.weapon->CarSelect();
  EXPECT_EQ(Prefs::GetInt("CurrentWeapon"), 3);
  EXPECT_TRUE(f.loading->activeSelf());
  // The scene change is scheduled as a delayed call, so the test can see it pending without
  // leaving the menu.
  EXPECT_TRUE(f.menu->IsInvoking(MainMenuHandler::kNextScene));
}

TEST(Carousel, ReopeningShowsTheStoredChoiceNotTheLastItemLookedAt) {
  MenuFixture f;
  f.Open(Kind::Weapon);
  // Two steps show item 2 but store nothing, so the choice in Prefs is still item 0 when the panel
  // opens again.
  f.weapon->NextModleBtn();
  f.weapon->NextModleBtn();
  ASSERT_TRUE(MenuFixture::BuyShown(f.weapon));
  f.PanelOf(Kind::Weapon)->SetActive(false);
  // The character model is switched along with the panel, so it does not stay visible behind
  // another menu page.
  EXPECT_FALSE(f.weapon->characterObject->activeSelf());
  f.PanelOf(Kind::Weapon)->SetActive(true);
  EXPECT_EQ(f.weapon->ModleNum, 0);
  EXPECT_TRUE(MenuFixture::SelectShown(f.weapon));
  EXPECT_TRUE(f.weapon->characterObject->activeSelf());
}

TEST(Carousel, PickingAnAccessoryStoresItEvenWhenNotOwned) {
  MenuFixture f;
  f.Open(Kind::Accessory);
  f.accessory->kidMat->mainTexture = "before";
  f.accessory->OnPress_SelectAccessory(7);
  EXPECT_EQ(Prefs::GetInt("CurrentAccessory"), 7);
  EXPECT_TRUE(MenuFixture::BuyShown(f.accessory));
  EXPECT_TRUE(f.accessory->CarModle[7]->activeSelf());
  EXPECT_EQ(f.accessory->kidMat->mainTexture, "before") << "an accessory model leaves the skin as it is";
  // Item 16 is a skin, and 16 minus 14 gives texture 2. Item 7 above is a model and leaves the
  // material alone.
  f.accessory->OnPress_SelectAccessory(16);
  EXPECT_EQ(f.accessory->kidMat->mainTexture, f.accessory->kidTextures[2]);
  EXPECT_EQ(MenuFixture::OnlyActive(f.accessory->CarModle), 16);
}

TEST(Carousel, BadStoredChoicesAndIndexesFallBackWithALogLine) {
  MenuFixture f;
  // One value lies past the end and the other below zero, so both bounds of the check are covered.
  Prefs::SetInt("CurrentAccessory", 99);
  Prefs::SetInt("CurrentWeapon", -4);
  f.Open(Kind::Accessory);
  f.Open(Kind::Weapon);
  EXPECT_EQ(f.accessory->ModleNum, 0);
  EXPECT_EQ(f.weapon->ModleNum, 0);
  EXPECT_TRUE(f.t.log().Contains("Carousel: stored CurrentAccessory 99 is not an item; showing item 0"));
  EXPECT_TRUE(f.t.log().Contains("Carousel: stored CurrentWeapon -4 is not an item; showing item 0"));
  // 18 is one past the last accessory. The call is refused with a log line and the item shown
  // stays at 0.
  f.accessory->OnPress_SelectAccessory(18);
  EXPECT_EQ(f.accessory->ModleNum, 0);
  EXPECT_TRUE(f.t.log().Contains("CarSelections: no accessory 18"));
}

TEST(Carousel, ThePanelButtonsReachTheCarouselAndTheHub) {
  MenuFixture f;
  // Gives false when no object has the name or when the button does not take the click. An object
  // that is found must have a Button, since the component is used without a check.
  auto click = [&](const char* name) {
    GameObject* go = f.t->Find(name);
    return go && go->GetComponent<Button>()->Click();
  };
  f.Open(Kind::Weapon);
  ASSERT_TRUE(click("WeaponNext"));
  EXPECT_EQ(f.weapon->ModleNum, 1);
  ASSERT_TRUE(click("WeaponPrevious"));
  // The first step back returns from 1 to 0 and this second one wraps to the last weapon.
  ASSERT_TRUE(click("WeaponPrevious"));
  EXPECT_EQ(f.weapon->ModleNum, content::kWeaponCount - 1);
  // Back runs the chain in reverse, from weapon to accessory to hero, while Select below moves it
  // forward again.
  ASSERT_TRUE(click("WeaponBack"));
  EXPECT_FALSE(f.PanelOf(Kind::Weapon)->activeSelf());
  EXPECT_TRUE(f.PanelOf(Kind::Accessory)->activeSelf());
  ASSERT_TRUE(click("AccessoryPick15"));
  EXPECT_EQ(Prefs::GetInt("CurrentAccessory"), 15);
  ASSERT_TRUE(click("AccessoryBack"));
  EXPECT_TRUE(f.PanelOf(Kind::Hero)->activeSelf());
  ASSERT_TRUE(click("HeroSelect"));
  EXPECT_TRUE(f.PanelOf(Kind::Accessory)->activeSelf());
  EXPECT_EQ(f.t.log().Count(LogLevel::Error), 0u) << "every binding names a listed method";
}
