/*
 * Runs the ad layer over simulated networks, which put banners on screen as rectangles and
 * full-screen ads as overlays, and checks what a player would see. SimulatedAds installs the
 * networks and builds the layer; the tests then run frames until ads load, show them and click the
 * overlay's close button. A close brings the focus back in a later frame, and that focus may bring
 * up an app-open ad, so the number of steps after a click matters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/AdLayer.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/platform/Prefs.h"
#include "engine/services/AdNetworks.h"
#include "engine/services/SimulatedMediationSdk.h"
#include "engine/services/SimulatedSecondNetworkSdk.h"
#include "engine/services/detail/SimulatedAdHost.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "game/ads/Ads_Manager.h"
#include "game/ads/RemoteConfigurationSetting.h"
#include "tests/game/ads/AdsTestSupport.h"

using namespace engine;

namespace {

// The app's stand-in networks under the layer as the splash scene builds it.
struct SimulatedAds {
  // Order matters: device and static state are reset first, and the networks are installed before
  // the layer is built, so it meets the simulated ones from the start. isShowBanner is set before
  // the first frame, so banner 1 can show as soon as it loads.
  SimulatedAds() {
    Device::ResetForTests();
    Device::SetSystemMemoryMB(2048);
    Prefs::SetInt("gdprok", 1);
    adstest::AdsFixture::ResetStatics();
    AdNetworks::Install(std::make_shared<SimulatedMediationSdk>(1.0, 0.1),
                        std::make_shared<SimulatedSecondNetworkSdk>(0.1));
    ads = content::BuildAdLayer(t.world());
    ads->isShowBanner = true;
  }
  // The body runs before the member `t` is destroyed, so the networks are taken out while the
  // world still exists. The app-open switch is put back because a test turns it off.
  ~SimulatedAds() {
    RemoteConfigurationSetting::IsShow_AdmobAppOpenAds = true;
    AdNetworks::Reset();
    adstest::AdsFixture::ResetStatics();
    Device::ResetForTests();
  }
  // Returns null when no close button exists, so callers test the pointer or first assert that an
  // overlay is up.
  Button* Close() {
    for (Button* b : t->FindObjectsOfType<Button>())
      if (b->gameObject().name() == "CloseButton") return b;
    return nullptr;
  }
  engine::testing::TestWorld t;
  Ads_Manager* ads = nullptr;
};

}  // namespace

TEST(SimulatedAdFormats, BannersAreRectanglesOnTheAdCanvasAndTheLaunchPoolShowsOneAdAtATime) {
  SimulatedAds f;
  SimulatedAdHost& host = SimulatedAdHost::Of(f.t.world());
  ASSERT_TRUE(f.t.RunUntil([&] { return host.RectShown(f.ads->LovinBanner); }, 2.f))
      << "banner 1 shows once loaded with isShowBanner";
  EXPECT_FALSE(host.RectShown(f.ads->LovinMRec)) << "a loaded medium rectangle waits for a show";
  f.ads->ShowMediumBanner();
  EXPECT_TRUE(host.RectShown(f.ads->LovinMRec));
  f.ads->HideSmallBanner();
  f.ads->HideMediumBanner();
  EXPECT_FALSE(host.RectShown(f.ads->LovinBanner));
  EXPECT_FALSE(host.RectShown(f.ads->LovinMRec));

  // The pool of two: the later-loaded ad comes up; the other cannot show over it, fails to
  // show and stays in the pool, unseen and unpaid.
  ASSERT_TRUE(f.t.RunUntil([&] { return host.OverlayShown(); }, 2.f));
  EXPECT_FALSE(Ads_Manager::firstOpen);
  // Gives the other pool ad frames in which to try, so the counts of one show that it was refused,
  // not merely late.
  f.t.Step(2);
  EXPECT_EQ(adstest::LogCount(f.t.log(), "TQ >> Admob: AppOpen Ad : opened : "), 1u);
  EXPECT_EQ(adstest::LogCount(f.t.log(), "TQ >> Admob: App open ad recorded an impression : "), 1u);
  EXPECT_TRUE(f.t.log().Contains(
      "TQ >> Admob: App open ad failed to show with error: Another full-screen ad is on screen"));
  size_t overlays = 0;
  for (auto& o : f.t->AllObjects()) overlays += o->name() == "SimulatedAdOverlay" && !o->IsPendingDestroy();
  EXPECT_EQ(overlays, 1u) << "no second overlay stacked";
  ASSERT_TRUE(f.Close() && f.Close()->Click());
  f.t.Step(1);
  EXPECT_FALSE(host.OverlayShown()) << "nothing was waiting behind it";
  ASSERT_EQ(f.ads->appOpenPool().size(), 1u);
  EXPECT_TRUE(f.ads->appOpenPool()[0]->CanShowAd()) << "the ad that failed to show can show later";
  EXPECT_TRUE(f.t.log().Contains("TQ >> Admob: AppOpen Ad : closed : 1"));
  // The focus that comes back after the close passes the first pacing check of the run, and
  // the ad kept in the pool comes up; after its close the pacing holds the next one back.
  f.t.Step(1);
  EXPECT_TRUE(host.OverlayShown());
  ASSERT_TRUE(f.Close() && f.Close()->Click());
  f.t.Step(3);
  EXPECT_FALSE(host.OverlayShown());
  EXPECT_TRUE(f.ads->appOpenPool().empty());
}

TEST(SimulatedAdFormats, BothInterstitialsShowAsOverlaysAndTheirClosesSetTheSkipFlag) {
  SimulatedAds f;
  // Set before the first frame, when start-up reads it to choose the network of the launch ad.
  RemoteConfigurationSetting::IsShow_AdmobAppOpenAds = false;  // the mediation network's app-open
  SimulatedAdHost& host = SimulatedAdHost::Of(f.t.world());
  ASSERT_TRUE(f.t.RunUntil(
      [&] {
        return f.t.log().Contains("Interstitial loaded") &&
               f.t.log().Contains("TQ >> Admob:Interstitial Ad loaded.");
      },
      2.f));
  ASSERT_TRUE(host.OverlayShown()) << "the mediation network's launch app-open";
  ASSERT_TRUE(f.Close()->Click());
  f.t.Step(2);
  // Clears what the launch ad's close left, so the true seen after the next close must come from
  // the interstitial. The zero time scale likewise lets the test see the close set it to 1.
  Ads_Manager::OppenApp_Not_Shown = false;
  f.t->SetTimeScale(0);
  f.ads->ShowInterstitial();
  f.t.Step(1);
  ASSERT_TRUE(host.OverlayShown());
  ASSERT_TRUE(f.Close()->Click());
  f.t.Step(1);
  EXPECT_TRUE(Ads_Manager::OppenApp_Not_Shown);
  EXPECT_EQ(f.t->time().timeScale, 1.f);
  f.t.Step(1);
  EXPECT_FALSE(Ads_Manager::OppenApp_Not_Shown) << "the focus that came back after the close took it";

  f.ads->ShowAdmobInterstitial();
  f.t.Step(1);
  ASSERT_TRUE(host.OverlayShown());
  ASSERT_TRUE(f.Close()->Click());
  f.t.Step(1);
  // The second network's close sets the same flag, and one frame later the focus has used it up
  // without an app-open ad coming up.
  EXPECT_TRUE(Ads_Manager::OppenApp_Not_Shown);
  EXPECT_TRUE(f.t.log().Contains("TQ >> Admob: Interstitial Ad closed."));
  f.t.Step(1);
  EXPECT_FALSE(Ads_Manager::OppenApp_Not_Shown);
  EXPECT_FALSE(host.OverlayShown());
}
