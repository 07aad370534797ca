/*
 * Switches ad widgets on and off and compares the ordered calls that reach the ad driver, or the
 * lines in the log. Each widget is built on an inactive panel, so its settings can be filled in
 * before its first switch-on. Widgets act inside SetActive itself: no frame is stepped between the
 * switch and the reading of the calls. Expected calls are built from the ad ids of the running
 * layer. The last tests cover the no-network panel, which works by a timer and by a button bound
 * to its check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/UiKit.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "game/ads/BannerAdz.h"
#include "game/ads/HideBanner.h"
#include "game/ads/MediumBanner.h"
#include "game/ads/NetworkChecker.h"
#include "game/ads/RewardedVideoAdz.h"
#include "game/ads/ShowBanner.h"
#include "game/ads/ShowBanner2.h"
#include "game/ads/ShowMediumRectangle.h"
#include "game/ads/Show_Admob_InterstitialAd.h"
#include "game/ads/Show_Max_Banner.h"
#include "game/ads/Show_Max_Interstitial.h"
#include "tests/game/ads/AdsTestSupport.h"

using namespace engine;
using adstest::AdsFixture;
using adstest::LogCount;
using K = MediationEventKind;

namespace {

// Every banner-type ad loaded; the widget sits on a panel that starts switched off.
struct WidgetFixture : AdsFixture {
  // The settings are in place before StartReady, and the ads are reported as loaded before any
  // widget asks for them. Clearing calls and log last leaves each test with only what its own
  // widgets cause.
  explicit WidgetFixture(bool admobBanner = false) {
    ads->isDoubleBannerBanner = true;
    config->AdmobBanner = admobBanner;
    StartReady();
    driver.RaiseMediation(MediationAdFormat::Banner, K::Loaded, ads->LovinBanner);
    driver.RaiseMediation(MediationAdFormat::MRec, K::Loaded, ads->LovinMRec);
    t.Step(1);
    SecondReady();
    driver.ClearCalls();
    t.log().Clear();
  }
  template <class W>
  W* Panel() {
    GameObject* go = t->CreateGameObject("Panel");
    // Switched off before the component is added; otherwise the widget would be enabled at once,
    // before the test has set its fields.
    go->SetActive(false);
    return go->AddComponent<W>();
  }
  // The panel switched on then off; the calls of each half.
  template <class W>
  std::pair<std::vector<std::string>, std::vector<std::string>> OnOff(W* w) {
    // Drops calls left by earlier widgets, so several widgets can share one fixture. The second
    // clear keeps the two halves apart.
    driver.ClearCalls();
    w->gameObject().SetActive(true);
    auto on = driver.Calls();
    driver.ClearCalls();
    w->gameObject().SetActive(false);
    return {on, driver.Calls()};
  }
  std::string B1() const { return "ShowBanner(" + ads->LovinBanner + ")"; }
  std::string B2() const { return "ShowBanner(" + ads->LovinBanner2 + ")"; }
  std::string H1() const { return "HideBanner(" + ads->LovinBanner + ")"; }
  std::string H2() const { return "HideBanner(" + ads->LovinBanner2 + ")"; }
  std::string HM() const { return "HideMRec(" + ads->LovinMRec + ")"; }
  // Showing the medium rectangle is three calls: hide, move, show. The leading hide belongs to
  // this sequence and is not a separate request.
  std::vector<std::string> SM() const {
    const std::string m = ads->LovinMRec;
    return {"HideMRec(" + m + ")", "UpdateMRecPosition(" + m + ", 6)", "ShowMRec(" + m + ")"};
  }
};

// Takes the first list by value and appends to that copy, so the caller's lists stay as they were
// and can be used again.
std::vector<std::string> Cat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

TEST(AdWidgets, HideBannerHidesEveryBannerAndBringsThemBackWithTheSecondOnlyWhenUsed) {
  for (bool admob : {false, true}) {
    SCOPED_TRACE(admob);
    WidgetFixture f(admob);
    auto* w = f.Panel<HideBanner>();
    w->hideMedium = true;
    auto [on, off] = f.OnOff(w);
    std::vector<std::string> wantOn = {f.H1(), f.H2()};
    if (admob) wantOn.push_back("Second.Banner.Hide");
    // The medium rectangle is hidden last, after the banners and, where used, the second network's
    // banner.
    wantOn.push_back(f.HM());
    EXPECT_EQ(on, wantOn);
    const std::vector<std::string> second = {"Second.Banner.Hide", "Second.Banner.Show",
                                             "Second.Banner.SetPosition(0)"};
    // ShowSmallBanner brings the second banner itself and HideBanner asks for it once more;
    // with the second banner, banner 2 was never set up and shows nothing.
    std::vector<std::string> wantOff = {f.B1()};
    // The three calls on the second banner are expected twice, so this list has seven entries with
    // it and two without.
    if (admob) wantOff = Cat(Cat(wantOff, second), second);
    if (!admob) wantOff.push_back(f.B2());
    EXPECT_EQ(off, wantOff) << "showMedium is off: the medium rectangle stays hidden";
  }
}

TEST(AdWidgets, BannerWidgetsShowOnSwitchOnAndHideOnSwitchOffAsTheirSettingsSay) {
  WidgetFixture f;
  {
    auto [on, off] = f.OnOff(f.Panel<BannerAdz>());
    EXPECT_EQ(on, (std::vector<std::string>{f.B1(), f.B2()}));
    EXPECT_EQ(off, (std::vector<std::string>{f.H1(), f.H2()}));
  }
  {
    auto* w = f.Panel<ShowBanner>();
    w->Hidemediumbanner = true;
    auto [on, off] = f.OnOff(w);
    EXPECT_EQ(on, (std::vector<std::string>{f.B1(), f.B2(), f.HM()}));
    EXPECT_EQ(off, (std::vector<std::string>{f.H1(), f.H2()}));
  }
  // With DontHide set, the switch-off makes no calls at all and both banners stay up.
  for (bool dontHide : {false, true}) {
    auto* w = f.Panel<ShowBanner2>();
    w->DontHide = dontHide;
    auto [on, off] = f.OnOff(w);
    EXPECT_EQ(on, (std::vector<std::string>{f.B1(), f.B2()}));
    const std::vector<std::string> wantOff =
        dontHide ? std::vector<std::string>{} : std::vector<std::string>{f.H1(), f.H2()};
    EXPECT_EQ(off, wantOff);
  }
  {
    auto [on, off] = f.OnOff(f.Panel<ShowMediumRectangle>());
    EXPECT_EQ(on, f.SM());
    EXPECT_EQ(off, std::vector<std::string>{f.HM()});
  }
}

TEST(AdWidgets, OfflineTheOnlineWidgetsShowNothingAndShowMaxBannerLeavesBanner1Up) {
  WidgetFixture f;
  Device::SetInternetReachability(Device::Reachability::NotReachable);
  {
    auto [on, off] = f.OnOff(f.Panel<BannerAdz>());
    EXPECT_TRUE(on.empty());
    // Only showing depends on the network: this widget still hides its banners when switched off
    // offline. Show_Max_Banner, in the next block, makes no call in either direction.
    EXPECT_EQ(off, (std::vector<std::string>{f.H1(), f.H2()}));
  }
  {
    auto [on, off] = f.OnOff(f.Panel<Show_Max_Banner>());
    EXPECT_TRUE(on.empty());
    EXPECT_TRUE(off.empty()) << "banner 1 stays on screen";
  }
  // Back online the same kind of widget shows and hides banner 1 only; banner 2 is not touched.
  Device::SetInternetReachability(Device::Reachability::ViaLocalNetwork);
  auto [on, off] = f.OnOff(f.Panel<Show_Max_Banner>());
  EXPECT_EQ(on, std::vector<std::string>{f.B1()});
  EXPECT_EQ(off, std::vector<std::string>{f.H1()});
}

// The two flags count only at the first switch-off. showOnDisable brings the rectangle back, while
// without it there is a hide; hideOnDisable adds one more hide. So false/true gives two hides, and
// true/true gives the show sequence followed by one.
TEST(AdWidgets, MediumBannerSwitchOffSettingsActOnce) {
  struct Case {
    // firstHides leaves out the hide with which the show sequence itself begins.
    bool showOnDisable, hideOnDisable;
    bool firstShows;
    size_t firstHides;
  };
  const Case cases[] = {
      {true, false, true, 0}, {true, true, true, 1}, {false, true, false, 2}, {false, false, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.showOnDisable << c.hideOnDisable);
    // A new fixture and widget for each case, as the first switch-off uses up the flags.
    WidgetFixture f;
    auto* w = f.Panel<MediumBanner>();
    w->showOnDisable = c.showOnDisable;
    w->hideOnDisable = c.hideOnDisable;
    auto [on, first] = f.OnOff(w);
    EXPECT_EQ(on, f.SM());
    std::vector<std::string> want;
    if (c.firstShows) want = f.SM();
    for (size_t i = 0; i < c.firstHides; ++i) want.push_back(f.HM());
    EXPECT_EQ(first, want);
    // The same widget goes through a second round, and whatever its flags, the switch-off is now a
    // single hide.
    auto [on2, later] = f.OnOff(w);
    EXPECT_EQ(later, std::vector<std::string>{f.HM()}) << "later switch-offs only hide";
  }
}

TEST(AdWidgets, InterstitialWidgetsAskOncePerAllowedSettingWhileOnline) {
  // Up to three asks for one switch-on, one for each flag that is set and allowed. In the second
  // case Pause is set but its remote switch is off, so only Fail asks: one in all.
  struct Case {
    bool pause, complete, fail;
    bool pauseSwitch;
    size_t asks;
  };
  const Case cases[] = {
      {true, true, true, true, 3}, {true, false, true, false, 1}, {false, false, false, true, 0}};
  for (const Case& c : cases) {
    WidgetFixture f;
    RemoteConfigurationSetting::IsPauesAds = c.pauseSwitch;
    auto* w = f.Panel<Show_Admob_InterstitialAd>();
    w->Pause = c.pause;
    w->Complete = c.complete;
    w->Fail = c.fail;
    f.OnOff(w);
    // The switch is static and would outlast this fixture, so it is put back to true for whatever
    // runs next.
    RemoteConfigurationSetting::IsPauesAds = true;
    EXPECT_EQ(LogCount(f.t.log(), "Inters AppLovin Show Call"), c.asks);
  }
  WidgetFixture f;
  f.OnOff(f.Panel<Show_Max_Interstitial>());
  EXPECT_EQ(LogCount(f.t.log(), "Inters AppLovin Show Call"), 1u);
  Device::SetInternetReachability(Device::Reachability::NotReachable);
  f.OnOff(f.Panel<Show_Max_Interstitial>());
  auto* w = f.Panel<Show_Admob_InterstitialAd>();
  w->Pause = true;
  f.OnOff(w);
  // The log is not cleared in between, so the one line is still that of the online widget, and
  // neither offline widget has added to it.
  EXPECT_EQ(LogCount(f.t.log(), "Inters AppLovin Show Call"), 1u) << "offline: no asks";
}

TEST(AdWidgets, WithoutALayerWidgetsDoNothing) {
  WidgetFixture f;
  auto* hide = f.Panel<HideBanner>();
  auto* medium = f.Panel<MediumBanner>();
  auto* banner2 = f.Panel<ShowBanner2>();
  // This widget goes through one round while the layer exists, so the later round covers a widget
  // that has already worked with it as well as ones that have not.
  banner2->gameObject().SetActive(true);
  banner2->gameObject().SetActive(false);
  f.t->Destroy(&f.ads->gameObject());
  // Both the object and the global reference to the layer are dropped, and the step carries out
  // the removal. From then on the helpers that read ids through f.ads, such as B1, must not be
  // used.
  Ads_Manager::instance.Reset();
  f.t.Step(1);
  f.driver.ClearCalls();
  f.OnOff(hide);
  f.OnOff(medium);
  f.OnOff(banner2);
  f.OnOff(f.Panel<Show_Max_Banner>());
  EXPECT_TRUE(f.driver.Calls().empty());
}

TEST(AdWidgets, TheTemplateRewardButtonLogsItsGrantAndDoesNothingOffline) {
  WidgetFixture f;
  auto* w = f.Panel<RewardedVideoAdz>();
  w->gameObject().SetActive(true);
  Device::SetInternetReachability(Device::Reachability::NotReachable);
  w->ShowRewarded();
  EXPECT_FALSE(f.notice()->activeSelf()) << "the layer is not called";
  EXPECT_TRUE(f.driver.Calls().empty());
  Device::SetInternetReachability(Device::Reachability::ViaCarrier);
  // The ad has to be ready before the second ShowRewarded. The grant comes from the ReceivedReward
  // event and not from the button press, and is logged once.
  f.driver.mediation().SetReady(f.ads->LovinRewarded, true);
  w->ShowRewarded();
  f.driver.RaiseRewarded(K::ReceivedReward, f.ads->LovinRewarded);
  f.t.Step(1);
  EXPECT_EQ(LogCount(f.t.log(), "Give Your Reward Here"), 1u);
}

TEST(NoNetworkPanel, ChecksEveryIntervalOfScaledTimeAndStandsStillAtTimeScaleZero) {
  // Frames of 0.1 s let the test stop just short of the check interval.
  AdsFixture f(2048, 0.1f);
  GameObject* canvas = content::ui::MakeCanvas(f.t.world(), "HudCanvas");
  NetworkChecker* checker = content::BuildNoNetworkPanel(f.t.world(), &canvas->transform());
  GameObject* panel = checker->noNetworkPanel.Get();
  ASSERT_TRUE(panel);
  panel->SetActive(true);  // as a scene may leave it
  f.t.Step(1);
  EXPECT_FALSE(panel->activeSelf()) << "hidden at the first run";
  Device::SetInternetReachability(Device::Reachability::NotReachable);
  // The first frame and these eight make 0.9 s, still too early for a check. Two more bring it to
  // about 1.1 s, clearly past the interval, so float rounding near 1.0 cannot decide the result.
  f.t.Step(8);  // 0.9 s gathered
  EXPECT_FALSE(panel->activeSelf());
  f.t.Step(2);
  EXPECT_TRUE(panel->activeSelf());
  Device::SetInternetReachability(Device::Reachability::ViaCarrier);
  f.t->SetTimeScale(0);
  // Fifty frames at time scale 0 add no time, so the panel stays up although the network is back.
  f.t.Step(50);
  EXPECT_TRUE(panel->activeSelf()) << "the timer stands still";
  // With an interval of 0 the check is due even in a frame that adds no time, so it works at time
  // scale 0 as well.
  checker->checkInterval = 0;
  f.t.Step(1);
  EXPECT_FALSE(panel->activeSelf()) << "an interval of 0 checks every frame";
  Device::SetInternetReachability(Device::Reachability::NotReachable);
  f.t.Step(1);
  EXPECT_TRUE(panel->activeSelf());
  // Empties the checker's reference only. The panel object lives on, which is why the local
  // pointer can still be read below.
  checker->noNetworkPanel.Reset();
  f.t.Step(1);  // no panel: the check changes nothing
  EXPECT_TRUE(panel->activeSelf());
}

TEST(NoNetworkPanel, AControlBindsTheCheckByName) {
  AdsFixture f;
  GameObject* canvas = content::ui::MakeCanvas(f.t.world(), "HudCanvas");
  NetworkChecker* checker = content::BuildNoNetworkPanel(f.t.world(), &canvas->transform());
  // Far longer than the test runs, so a change of the panel after the first frame can come only
  // from the button.
  checker->checkInterval = 1000;  // only the control checks here
  f.t.Step(1);
  GameObject* panel = checker->noNetworkPanel.Get();
  ASSERT_TRUE(panel && !panel->activeSelf());
  // The method is given as text and looked up on the checker, so a renamed method would still
  // compile. The clicks below, and the search of the log for its name, catch that.
  auto* control = content::ui::MakeButton(f.t.world(), &canvas->transform(), "RetryButton",
                                          content::ui::Fill(), "Retry", checker, "CheckNetwork");
  Device::SetInternetReachability(Device::Reachability::NotReachable);
  ASSERT_TRUE(control->Click());
  EXPECT_TRUE(panel->activeSelf());
  Device::SetInternetReachability(Device::Reachability::ViaLocalNetwork);
  ASSERT_TRUE(control->Click());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(f.t.log().ContainsSubstring("CheckNetwork")) << "no unknown-method error";
  // The time gathered in the first frame is still there after two clicks, so a manual check does
  // not put off the next timed one.
  EXPECT_GT(checker->elapsed(), 0.f) << "the control's checks leave the timer running";
}
