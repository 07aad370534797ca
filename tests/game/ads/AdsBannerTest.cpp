/*
 * Raises load, failure and click reports on a test driver, steps the world so that the ad layer
 * handles them, and compares the recorded network calls, log lines and status with the expected
 * ones. Calls pile up in the driver until ClearCalls, so tests clear them just before an action
 * whose exact call list they check. Mediation banners are tracked by loaded flags on the layer.
 * The second network's banner is a view object whose status lives in statics of Ads_Manager, next
 * to the skip flag OppenApp_Not_Shown that clicks can set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Device.h"
#include "tests/game/ads/AdsTestSupport.h"

using namespace engine;
using adstest::AdsFixture;
using adstest::LinesInOrder;
using K = MediationEventKind;
using Status = Ads_Manager::AdLoadingStatus;

namespace {

struct BannerFixture : AdsFixture {
  // Both flags are set before StartReady, so the layer starts with them already in place.
  // StartReady leaves the call list empty, which lets tests check it without a ClearCalls first.
  BannerFixture(bool showBanner, bool admobBanner, int memoryMB = 2048) : AdsFixture(memoryMB) {
    ads->isShowBanner = showBanner;
    config->AdmobBanner = admobBanner;
    StartReady();
  }
  std::string b1() const { return ads->LovinBanner; }
  // Any format other than MRec is reported for the first banner's unit. The step afterwards gives
  // the layer a frame to handle the report before the caller checks its effect.
  void Raise(MediationAdFormat format, MediationEventKind kind) {
    driver.RaiseMediation(format, kind, format == MediationAdFormat::MRec ? ads->LovinMRec : b1());
    t.Step(1);
  }
};

}  // namespace

TEST(MediationBanner, ALoadShowsOnlyWithIsShowBannerAndTheSecondBannerFollowsBanner1) {
  struct Case {
    bool showBanner, admobBanner;
    // B stands for the first banner's unit id, which is read from the layer and so is filled in
    // once the fixture exists.
    std::vector<std::string> afterLoad;
  };
  const Case cases[] = {
      {false, false, {}},
      {true, false, {"ShowBanner(B)"}},
      {true,
       true,
       {"ShowBanner(B)", "Second.Banner.Hide", "Second.Banner.Show", "Second.Banner.SetPosition(0)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.showBanner << c.admobBanner);
    BannerFixture f(c.showBanner, c.admobBanner);
    if (c.admobBanner) {
      // The view has to exist before the mediation load is reported, because the expected
      // Second.Banner calls act on it.
      f.SecondReady();
      ASSERT_TRUE(f.ads->hasAdmobBannerView());
    }
    // Drops the calls that creating and loading the second view made, leaving those caused by the
    // load report.
    f.driver.ClearCalls();
    f.Raise(MediationAdFormat::Banner, K::Loaded);
    EXPECT_TRUE(f.ads->bannerLoaded());
    EXPECT_TRUE(f.t.log().Contains("Banner ad loaded"));
    std::vector<std::string> want;
    for (std::string call : c.afterLoad) {
      // In "ShowBanner(B)" the match is at index 10, so the one character at index 11 is swapped
      // for the id. "Second.Banner.SetPosition(0)" has no match and is kept as it is.
      if (auto at = call.find("(B)"); at != std::string::npos) call.replace(at + 1, 1, f.b1());
      want.push_back(call);
    }
    EXPECT_EQ(f.driver.Calls(), want);
  }
}

TEST(MediationBanner, ShowNeedsALoadAndOnlineHideWorksInEveryStateAndAFailureClearsTheLoad) {
  BannerFixture f(false, false);
  f.ads->ShowSmallBanner();
  f.ads->ShowSmallBanner2();
  EXPECT_TRUE(f.driver.Calls().empty()) << "nothing loaded yet";
  // Hiding has no loaded check: both calls reach the network although no load was reported.
  f.ads->HideSmallBanner();
  f.ads->HideSmallBanner2();
  EXPECT_EQ(f.driver.Calls(), (std::vector<std::string>{"HideBanner(" + f.b1() + ")",
                                                        "HideBanner(" + f.ads->LovinBanner2 + ")"}));
  EXPECT_TRUE(LinesInOrder(f.t.log(), {"Hide Banner", "Hide Banner2"}));

  f.Raise(MediationAdFormat::Banner, K::Loaded);
  f.driver.ClearCalls();
  // The banner is loaded by now, so the connection alone blocks the show. Once back online the
  // same load is enough, with no second report.
  Device::SetInternetReachability(Device::Reachability::NotReachable);
  f.ads->ShowSmallBanner();
  EXPECT_TRUE(f.driver.Calls().empty()) << "offline";
  Device::SetInternetReachability(Device::Reachability::ViaCarrier);
  f.ads->ShowSmallBanner();
  EXPECT_EQ(f.driver.Calls(), std::vector<std::string>{"ShowBanner(" + f.b1() + ")"});
  EXPECT_TRUE(f.t.log().Contains("Show Banner"));

  f.driver.ClearCalls();
  // No error code is passed here, and the log line then reads Unspecified.
  f.Raise(MediationAdFormat::Banner, K::LoadFailed);
  EXPECT_TRUE(f.t.log().Contains("Banner ad failed to load with error code: Unspecified"));
  EXPECT_FALSE(f.ads->bannerLoaded());
  EXPECT_TRUE(f.driver.Calls().empty()) << "no new load";
}

TEST(MediationBanner, Banner2ReportsAreSharedWithBanner1) {
  // BannerFixture would call StartReady in its constructor, before isDoubleBannerBanner could be
  // set, so this test uses the base fixture directly.
  AdsFixture f;
  f.ads->isDoubleBannerBanner = true;
  f.ads->isShowBanner = false;  // a load shows nothing here: only the show call below
  f.StartReady();
  // Only the first banner's unit is reported, yet both loaded flags are expected to be set.
  f.driver.RaiseMediation(MediationAdFormat::Banner, K::Loaded, f.ads->LovinBanner);
  f.t.Step(1);
  EXPECT_TRUE(f.ads->bannerLoaded());
  EXPECT_TRUE(f.ads->banner2Loaded()) << "no handler compares the unit";
  f.ads->ShowSmallBanner2();
  EXPECT_EQ(f.driver.Calls(), std::vector<std::string>{"ShowBanner(" + f.ads->LovinBanner2 + ")"});
  EXPECT_TRUE(f.t.log().Contains("Show Banner2"));
}

TEST(MediumRectangle, ShowAfterALoadMovesItToItsPositionAndALoadShowsNothing) {
  // isShowBanner is on here to show that it governs the small banner and not the rectangle.
  BannerFixture f(true, false);
  f.ads->ShowMediumBanner();
  EXPECT_TRUE(f.driver.Calls().empty());
  f.Raise(MediationAdFormat::MRec, K::Loaded);
  EXPECT_TRUE(f.ads->mrecLoaded());
  EXPECT_TRUE(f.driver.Calls().empty()) << "loading does not show it";
  f.ads->_MRecPosition = MediationBannerPosition::BottomRight;
  f.ads->ShowMediumBanner();
  const std::string m = f.ads->LovinMRec;
  // The rectangle is hidden first, then moved, then shown, so it is not on screen while it changes
  // place. BottomRight appears as 8 in the recorded call.
  EXPECT_EQ(f.driver.Calls(),
            (std::vector<std::string>{"HideMRec(" + m + ")", "UpdateMRecPosition(" + m + ", 8)",
                                      "ShowMRec(" + m + ")"}));
  EXPECT_TRUE(LinesInOrder(f.t.log(), {"Show MRec AppLovin", "Show MRec on New Position"}));
  f.driver.ClearCalls();
  f.Raise(MediationAdFormat::MRec, K::LoadFailed);
  EXPECT_FALSE(f.ads->mrecLoaded());
  // The failure has just cleared the load, and the hide still reaches the network.
  f.ads->HideMediumBanner();
  EXPECT_EQ(f.driver.Calls(), std::vector<std::string>{"HideMRec(" + m + ")"});
  EXPECT_TRUE(f.t.log().Contains("Hide MRec AppLovin"));
}

TEST(BannerClicks, MediationBannerAndMRecClicksSetTheSkipFlag) {
  for (MediationAdFormat format : {MediationAdFormat::Banner, MediationAdFormat::MRec}) {
    BannerFixture f(false, false);
    f.Raise(format, K::Clicked);
    EXPECT_TRUE(Ads_Manager::OppenApp_Not_Shown);
    EXPECT_TRUE(
        f.t.log().Contains(format == MediationAdFormat::MRec ? "MRec ad clicked" : "Banner ad clicked"));
  }
}

TEST(SecondBanner, TheReadyStepRequestsOneViewHiddenUntilShownAndItsReportsSetTheStatics) {
  BannerFixture f(false, true);
  f.SecondReady();
  const std::string id = f.ads->ADMOB_ID.ADMOB_BANNER_AD_ID;
  const auto calls = f.driver.Calls();
  // Stops the test before begin() + 3 could run past the end of a shorter list. Calls after the
  // third are not compared.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3),
            (std::vector<std::string>{"Second.CreateBannerView(" + id + ", 0, 0)", "Second.Banner.LoadAd",
                                      "Second.Banner.Hide"}));
  EXPECT_EQ(Ads_Manager::smallBannerStatus, Status::Loading);
  // The status is still Loading, so a second request is refused and only logged.
  f.ads->LoadAdmobSmallBanner();
  EXPECT_TRUE(f.t.log().Contains("TQ >> Admob:smallBanner: No Request Generated")) << "one is loading";

  auto view = f.driver.second().banner();
  f.driver.RaiseSecond(view->events, SecondNetworkEvent::Loaded);
  f.t.Step(1);
  EXPECT_EQ(Ads_Manager::smallBannerStatus, Status::Loaded);
  EXPECT_TRUE(Ads_Manager::isSmallBannerLoaded);
  // Three reports are queued and handled in one step, in the order raised. The click and the paid
  // event leave the status at NoInventory.
  f.driver.RaiseSecond(view->events, SecondNetworkEvent::LoadFailed, "no fill");
  f.driver.RaiseSecond(view->events, SecondNetworkEvent::Clicked);
  f.driver.RaiseSecond(view->events, SecondNetworkEvent::Paid, {}, 77, "USD");
  f.t.Step(1);
  EXPECT_EQ(Ads_Manager::smallBannerStatus, Status::NoInventory);
  EXPECT_FALSE(Ads_Manager::isSmallBannerLoaded);
  EXPECT_FALSE(Ads_Manager::OppenApp_Not_Shown) << "the second banner's click leaves the flag";
  EXPECT_TRUE(LinesInOrder(
      f.t.log(), {"TQ >> Admob:smallBanner:LoadRequest", "TQ >> Admob:smallBanner:Loaded.",
                  "TQ >> Admob:smallBanner:NoInventory :: no fill", "TQ >> Admob:smallBanner : Click.",
                  "Banner ad received a paid event. (currency: USD, value: 77"}));
}

TEST(SecondBanner, ShowHidesShowsAndPlacesTheViewAndOnlyItsOwnHideHidesIt) {
  BannerFixture f(false, true);
  f.ads->ShowAdmobSmallBanner();
  EXPECT_TRUE(f.driver.Calls().empty()) << "not ready: nothing";
  f.SecondReady();
  f.driver.ClearCalls();
  // No load report was raised for the view, so its status is still Loading: showing needs the view
  // to exist, not a finished load.
  f.ads->ShowAdmobSmallBanner();
  EXPECT_EQ(f.driver.Calls(), (std::vector<std::string>{"Second.Banner.Hide", "Second.Banner.Show",
                                                        "Second.Banner.SetPosition(0)"}));
  f.driver.ClearCalls();
  // The mediation hide touches only its own unit; the second view has its own hide call.
  f.ads->HideSmallBanner();
  EXPECT_EQ(f.driver.Calls(), std::vector<std::string>{"HideBanner(" + f.b1() + ")"});
  f.driver.ClearCalls();
  f.ads->HideAdmobSmallBanner();
  EXPECT_EQ(f.driver.Calls(), std::vector<std::string>{"Second.Banner.Hide"});
  EXPECT_TRUE(f.t.log().Contains("TQ >> Admob:smallBanner:Hide"));

  // The layer's switch-off destroys the view; the next show asks for a fresh one.
  f.ads->gameObject().SetActive(false);
  EXPECT_TRUE(f.t.log().Contains("TQ >> Admob:smallBanner : Destroyed"));
  EXPECT_FALSE(f.ads->hasAdmobBannerView());
  f.ads->gameObject().SetActive(true);
  f.driver.ClearCalls();
  // With no view left, the show logs that nothing is loaded and makes a request, which creates the
  // view again.
  f.ads->ShowAdmobSmallBanner();
  EXPECT_TRUE(LinesInOrder(f.t.log(),
                           {"TQ >> Admob:smallBanner: No Ad Loaded", "TQ >> Admob:smallBanner:LoadRequest"}));
  EXPECT_TRUE(f.ads->hasAdmobBannerView());
}

TEST(SecondBanner, LowMemoryGeneratesNoRequest) {
  // Differs from the other second banner fixtures by 1024 MB in place of 2048. The second network
  // still gets its ready step, but no view is made.
  BannerFixture f(false, true, 1024);
  f.SecondReady();
  EXPECT_TRUE(f.t.log().Contains("TQ >> Admob:smallBanner: No Request Generated"));
  EXPECT_FALSE(f.ads->hasAdmobBannerView());
}
