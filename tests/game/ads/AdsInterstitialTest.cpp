/*
 * Exercises the ad layer's two interstitial paths by raising reports or answering pending loads on
 * a test driver, then checking calls, log lines and state. The mediation path asks the network
 * whether an ad is ready at each online show and retries failed loads on a growing delay. The
 * second path holds the loaded ad object and follows the static iAdStatus, which goes from Loading
 * to Loaded, to NotLoaded on opening, and back to Loading when the close requests a replacement.
 * Closing also separates them: the mediation path restores the time scale, the second leaves it
 * alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Device.h"
#include "tests/game/ads/AdsTestSupport.h"

using namespace engine;
using adstest::AdsFixture;
using adstest::Count;
using adstest::LinesInOrder;
using K = MediationEventKind;
using Outcome = TestAdDriver::LoadOutcome;
using Status = Ads_Manager::AdLoadingStatus;

namespace {

struct InterFixture : AdsFixture {
  // The step length is a parameter because the retry test runs through more than three minutes of
  // game time; steps of 0.1 s need a fifth of the frames that 1/50 s would.
  explicit InterFixture(int memoryMB = 2048, float dt = 1.f / 50.f) : AdsFixture(memoryMB, dt) {
    StartReady();
  }
  std::string unit() const { return ads->LovinInterstitial; }
  void RaiseInter(MediationEventKind kind, MediationErrorCode code = MediationErrorCode::NoFill) {
    driver.RaiseMediation(MediationAdFormat::Interstitial, kind, unit(), code);
    t.Step(1);
  }
  // The second network ready; its first interstitial load answered with `outcome`.
  std::shared_ptr<TestAdDriver::FullScreen> SecondLoaded(Outcome outcome = Outcome::Ad) {
    // The ready step itself requests an interstitial, so a load is already pending for
    // CompleteLoad to answer.
    SecondReady();
    auto ad = driver.second().CompleteLoad(false, outcome);
    t.Step(1);
    // Calls and log are both emptied so that tests compare only what happens after the load. The
    // returned ad can be null, so callers assert it before use.
    driver.ClearCalls();
    t.log().Clear();
    return ad;
  }
};

}  // namespace

TEST(MediationInterstitial, ShowShowsAReadyAdElseLoadsAndOfflineDoesNothing) {
  struct Case {
    bool online, ready;
    std::vector<std::string> calls;  // with "U" for the unit
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {true,
       true,
       {"IsAdReady(INTER, U)", "ShowAd(INTER, U)"},
       {"Inters AppLovin Show Call", "Inters AppLovin Will Display"}},
      {true,
       false,
       {"IsAdReady(INTER, U)", "LoadAd(INTER, U)"},
       {"Inters AppLovin Show Call", "Inters AppLovin Not Loaded", "Load Inters AppLovin"}},
      {false, true, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.online << c.ready);
    InterFixture f;
    // The offline row also has a ready ad, and expects not even an IsAdReady call: the connection
    // is checked before readiness.
    f.driver.mediation().SetReady(f.unit(), c.ready);
    if (!c.online) Device::SetInternetReachability(Device::Reachability::NotReachable);
    f.t.log().Clear();
    f.ads->ShowInterstitial();
    std::vector<std::string> want;
    // Swaps the single U for the unit id, as in "ShowAd(INTER, U)", where it is at index 14. A row
    // without "U)" would make replace throw, since find would return npos.
    for (std::string call : c.calls) want.push_back(call.replace(call.find("U)"), 1, f.unit()));
    EXPECT_EQ(f.driver.Calls(), want);
    EXPECT_TRUE(LinesInOrder(f.t.log(), c.lines));
    if (!c.online) {
      // The offline row has no expected lines, so the ordered check above has nothing to look for;
      // this one proves the log stayed empty.
      EXPECT_TRUE(f.t.log().Lines().empty()) << "offline: no log line";
    }
  }
}

TEST(MediationInterstitial, ReportsLogReloadSetTheSkipFlagAndTheCloseRestoresTimeScale) {
  struct Case {
    MediationEventKind kind;
    const char* line;
    bool skipFlag, reloads, timeScaleOne;
  };
  // Hidden is the one report here that restores the time scale. Hidden and DisplayFailed both use
  // up the ad and ask for the next one within the same step.
  const Case cases[] = {
      {K::Hidden, "Interstitial dismissed", true, true, true},
      {K::Clicked, "Interstitial Ad is Clicked", true, false, false},
      {K::DisplayFailed, "Interstitial failed to display with error code: FullscreenAdNotReady", false, true,
       false},
      {K::Loaded, "Interstitial loaded", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A fresh fixture for each row starts with the static skip flag cleared; otherwise the rows
    // that set it would spoil the later ones that expect false.
    InterFixture f;
    f.t->SetTimeScale(0);  // a pause under the ad
    f.RaiseInter(c.kind, MediationErrorCode::FullscreenAdNotReady);
    EXPECT_TRUE(f.t.log().Contains(c.line));
    EXPECT_EQ(Ads_Manager::OppenApp_Not_Shown, c.skipFlag);
    EXPECT_EQ(Count(f.driver.Calls(), "LoadAd(INTER, " + f.unit() + ")"), c.reloads ? 1u : 0u);
    EXPECT_EQ(f.t->time().timeScale, c.timeScaleOne ? 1.f : 0.f);
  }
}

TEST(MediationInterstitial, LoadFailuresRetryAfterDoublingDelaysCappedAt64AndALoadResetsThem) {
  InterFixture f(2048, 0.1f);
  const std::string load = "LoadAd(INTER, " + f.unit() + ")";
  // Brackets the retry between two checks. For a delay of 2, the step in RaiseInter plus 1.7 s
  // reaches about 1.8 s with no load, and 0.3 s more reaches about 2.1 s with exactly one. The
  // margin absorbs the 0.1 s steps.
  auto failAndExpectRetryAfter = [&](float delay) {
    f.driver.ClearCalls();
    f.RaiseInter(K::LoadFailed);
    EXPECT_TRUE(f.t.log().Contains("Interstitial failed to load with error code: NoFill"));
    f.t.RunSeconds(delay - 0.3f);
    EXPECT_EQ(Count(f.driver.Calls(), load), 0u) << delay;
    f.t.RunSeconds(0.3f);
    EXPECT_EQ(Count(f.driver.Calls(), load), 1u) << delay;
  };
  // Each failure doubles the delay from 2 up to 64. The seventh would give 128 and is held at 64,
  // while the retry counter keeps rising to 7.
  for (float delay : {2.f, 4.f, 8.f, 16.f, 32.f, 64.f, 64.f}) failAndExpectRetryAfter(delay);
  EXPECT_EQ(f.ads->interstitialRetries(), 7);
  f.RaiseInter(K::Loaded);
  EXPECT_EQ(f.ads->interstitialRetries(), 0);
  // The load put the counter back to zero, so the next failure waits 2 s again and not 64.
  failAndExpectRetryAfter(2.f);
}

TEST(SecondInterstitial, TheReadyStepLoadsAndTheGuardsStopRepeatedRequests) {
  InterFixture f;
  // Neither the load nor the show may reach the second network before its ready step.
  f.ads->LoadAdmobInterstitial();
  f.ads->ShowAdmobInterstitial();
  EXPECT_TRUE(f.driver.Calls().empty()) << "nothing before the second network is ready";

  f.SecondReady();
  const std::string id = f.ads->ADMOB_ID.ADMOB_INTERTITIAL_AD_ID;
  EXPECT_EQ(Count(f.driver.Calls(), "Second.LoadInterstitial(" + id + ")"), 1u);
  EXPECT_TRUE(f.t.log().Contains("TQ >> Admob: inter ad :LoadRequest"));
  EXPECT_EQ(Ads_Manager::iAdStatus, Status::Loading);
  // The status is Loading, so this request is dropped and one load stays pending.
  f.ads->LoadAdmobInterstitial();
  EXPECT_EQ(f.driver.second().PendingLoads(false), 1u) << "a load in flight";

  auto ad = f.driver.second().CompleteLoad(false, Outcome::Ad);
  f.t.Step(1);
  EXPECT_EQ(Ads_Manager::iAdStatus, Status::Loaded);
  EXPECT_TRUE(f.t.log().Contains("TQ >> Admob:Interstitial Ad loaded."));
  EXPECT_EQ(f.ads->admobInterstitial(), ad);
  // Now the guard is the held ad, not the status of a request: nothing new is queued while it can
  // still be shown.
  f.ads->LoadAdmobInterstitial();
  EXPECT_EQ(f.driver.second().PendingLoads(false), 0u) << "a showable ad is held";
}

TEST(SecondInterstitial, ShowOpenAndCloseReloadSetTheSkipFlagAndLeaveTheTimeScale) {
  InterFixture f;
  auto ad = f.SecondLoaded();
  ASSERT_TRUE(ad);
  f.t->SetTimeScale(0);
  f.ads->ShowAdmobInterstitial();
  EXPECT_EQ(f.driver.Calls(), std::vector<std::string>{"Second.Show(" + ad->unit() + "#1)"});
  EXPECT_TRUE(LinesInOrder(f.t.log(), {"TQ >> Admob:iad:ShowCall", "TQ >> Admob:iad:WillDisplay"}));

  // Opening already moves the status off Loaded, before the close report arrives.
  f.driver.RaiseSecond(ad->events, SecondNetworkEvent::Opened);
  f.t.Step(1);
  EXPECT_EQ(Ads_Manager::iAdStatus, Status::NotLoaded);
  EXPECT_TRUE(f.t.log().Contains("TQ >> Admob:Interstitial Ad open."));

  f.driver.ClearCalls();
  f.driver.RaiseSecond(ad->events, SecondNetworkEvent::Closed);
  f.t.Step(1);
  EXPECT_TRUE(Ads_Manager::OppenApp_Not_Shown);
  EXPECT_EQ(f.t->time().timeScale, 0.f);
  EXPECT_TRUE(
      LinesInOrder(f.t.log(), {"TQ >> Admob: inter ad :LoadRequest", "TQ >> Admob:Interstitial Ad Destroyed.",
                               "TQ >> Admob: Interstitial Ad closed."}));
  // The old ad is destroyed before its replacement is requested, although the request's log line
  // comes first. The status therefore ends at Loading, not NotLoaded.
  EXPECT_EQ(f.driver.Calls(), (std::vector<std::string>{"Second.Destroy(" + ad->unit() + "#1)",
                                                        "Second.LoadInterstitial(" + ad->unit() + ")"}));
  EXPECT_EQ(Ads_Manager::iAdStatus, Status::Loading);
}

TEST(SecondInterstitial, OtherReportsOnlyLogAndAClickSetsTheSkipFlag) {
  InterFixture f;
  auto ad = f.SecondLoaded();
  ASSERT_TRUE(ad);
  f.driver.RaiseSecond(ad->events, SecondNetworkEvent::Impression);
  // Unlike a failed display on the mediation path, this failure requests no new ad, as the empty
  // call list below shows.
  f.driver.RaiseSecond(ad->events, SecondNetworkEvent::FailedToShow, "busy");
  f.driver.RaiseSecond(ad->events, SecondNetworkEvent::Paid, {}, 12345, "EUR");
  f.t.Step(1);
  EXPECT_TRUE(
      LinesInOrder(f.t.log(), {"TQ >> Admob:Interstitial Ad recorded an impression.",
                               "TQ >> Admob:Interstitial Ad failed to show with error: busy",
                               "Interstitial ad received a paid event. (currency: EUR, value: 12345"}));
  EXPECT_FALSE(Ads_Manager::OppenApp_Not_Shown);
  EXPECT_TRUE(f.driver.Calls().empty());
  f.driver.RaiseSecond(ad->events, SecondNetworkEvent::Clicked);
  f.t.Step(1);
  EXPECT_TRUE(f.t.log().Contains("TQ >> Admob:Interstitial Ad recorded a click."));
  EXPECT_TRUE(Ads_Manager::OppenApp_Not_Shown);
}

TEST(SecondInterstitial, AFailedLoadIsNoInventoryAndTheNextShowLoadsAgain) {
  struct Case {
    Outcome outcome;
    const char* line;
  };
  // Neither answers the load with no ad and no error. The layer has to treat that as a failure
  // too, with a log line that carries no error text.
  const Case cases[] = {{Outcome::Error, "TQ >> Admob:Interstitial Ad failed to load with error: No fill"},
                        {Outcome::Neither, "TQ >> Admob:Interstitial Ad failed to load."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    InterFixture f;
    f.SecondReady();
    f.driver.second().CompleteLoad(false, c.outcome);
    f.t.Step(1);
    EXPECT_TRUE(f.t.log().Contains(c.line));
    EXPECT_EQ(Ads_Manager::iAdStatus, Status::NoInventory);
    f.driver.ClearCalls();
    // With no ad held, the show turns into a load request; the player sees nothing this time.
    f.ads->ShowAdmobInterstitial();
    EXPECT_TRUE(
        LinesInOrder(f.t.log(), {"TQ >> Admob:iad:ShowCall", "TQ >> Admob:Interstitial Ad No Inventory.",
                                 "TQ >> Admob: inter ad :LoadRequest"}));
    EXPECT_EQ(f.driver.second().PendingLoads(false), 1u);
  }
}

TEST(SecondInterstitial, OfflineOrLowMemoryShowsAndLoadsNothing) {
  {
    InterFixture f;
    auto ad = f.SecondLoaded();
    // The connection drops after the ad was loaded, so an ad in hand is still not shown.
    Device::SetInternetReachability(Device::Reachability::NotReachable);
    f.ads->ShowAdmobInterstitial();
    EXPECT_TRUE(f.t.log().Contains("TQ >> Admob:iad:ShowCall:Offline"));
    // Can hold beside the check above only because Contains does not accept a partial match: this
    // text is the start of the Offline line.
    EXPECT_FALSE(f.t.log().Contains("TQ >> Admob:iad:ShowCall"));
    EXPECT_TRUE(f.driver.Calls().empty());
  }
  {
    InterFixture f(1024);
    f.SecondReady();
    f.ads->ShowAdmobInterstitial();
    // Nothing was cleared since SecondReady, so the empty list covers the ready step's load as
    // well as the show.
    EXPECT_TRUE(f.driver.Calls().empty());
    EXPECT_FALSE(f.t.log().Contains("TQ >> Admob: inter ad :LoadRequest"));
    EXPECT_FALSE(f.t.log().Contains("TQ >> Admob:iad:ShowCall"));
  }
}
