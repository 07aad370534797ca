/*
 * Drives an Ads_Manager through a recording driver that stands in for both ad networks, and checks
 * the calls it makes, the lines it logs and the static state it leaves. A case builds a new
 * AdsFixture, steps the world so that start-up runs, raises a network report and steps again,
 * because reports are queued for the main thread. The rewarded-video tests follow one static
 * callback, NotifyReward: a request that shows a video stores it, and a reward report spends it.
 * Others cover creation, survival across scenes, load retries and revenue records. As much of this
 * state is static, cases write the settings they depend on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/services/SimulatedSecondNetworkSdk.h"
#include "tests/game/ads/AdsTestSupport.h"

using namespace engine;
using adstest::AdsFixture;
using adstest::Granter;
using K = MediationEventKind;

namespace {

// The lines of `want` appear in the log in this order (others may lie between them).
::testing::AssertionResult InOrder(const CaptureSink& log, const std::vector<std::string>& want) {
  // Index of the next entry to find. A log line can match one entry at most, so an entry wanted
  // twice needs two lines; an empty `want` succeeds. With want {A, B} and the log B, A, C the scan
  // passes over B, takes A and ends at 1, so B is reported although it was logged earlier.
  size_t next = 0;
  for (const LogLine& l : log.Lines())
    if (next < want.size() && l.text == want[next]) ++next;
  if (next == want.size()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "missing or out of order: " << want[next];
}

// Compares the whole recorded text, arguments included, so a load of another unit is not counted.
// Each comparison adds 0 or 1.
size_t CountOf(const std::vector<std::string>& calls, const std::string& call) {
  size_t n = 0;
  for (const auto& c : calls) n += c == call;
  return n;
}

}  // namespace

// Start-up comes in two halves: the first frame starts both networks, and the mediation network's
// ready report then sets up the formats. Two results follow from the switches: banner 2 is made
// with doubleBanner on and admobBannerSetting off, and the mediation app-open is made when
// admobAppOpenSwitch is off. So the row that begins {true, true, true} expects neither.
TEST(AdLayerStartUp, StartsBothNetworksThenSetsUpEachFormatInOrder) {
  struct Case {
    bool admobAppOpenSwitch;
    bool admobBannerSetting;
    bool doubleBanner;
    bool banner2;
    bool mediationAppOpen;
  };
  const Case cases[] = {{true, false, false, false, false},  // the built-in table
                        {false, false, true, true, true},
                        {true, true, true, false, false}};  // the second banner stands in for banner 2
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.admobAppOpenSwitch << c.admobBannerSetting << c.doubleBanner);
    RemoteConfigurationSetting::IsShow_AdmobAppOpenAds = c.admobAppOpenSwitch;
    AdsFixture f;
    Ads_Manager* a = f.ads;
    // The opposite of the expected values goes in first, so the two checks after the frame can
    // pass only if start-up copied the remote switch and the config's setting over them.
    a->isAdmobAppOpen = !c.admobAppOpenSwitch;  // the hand-off overwrites the scene's values
    a->isAdmobBanner = !c.admobBannerSetting;
    a->isDoubleBannerBanner = c.doubleBanner;
    f.config->AdmobBanner = c.admobBannerSetting;
    // Starts as true so that the check after the step sees start-up clear it, not a default.
    Ads_Manager::OppenApp_Not_Shown = true;
    f.t.Step(1);
    EXPECT_FALSE(Ads_Manager::OppenApp_Not_Shown) << "cleared at the first run";
    EXPECT_EQ(a->isAdmobAppOpen, c.admobAppOpenSwitch);
    EXPECT_EQ(a->isAdmobBanner, c.admobBannerSetting);
    EXPECT_EQ(
        f.driver.Calls(),
        (std::vector<std::string>{"SetHasUserConsent(true)", "SetInvokeEventsOnMainThread(true)",
                                  "AddInitializedHandler", "SetSdkKey(" + a->MaxSdkKey + ")", "InitializeSdk",
                                  "Second.SetInvokeEventsOnMainThread(true)", "Second.Initialize"}));
    // Drops the start-up calls, so the next comparisons hold just what the ready report causes.
    f.driver.ClearCalls();

    f.driver.mediation().RaiseInitialized();
    EXPECT_TRUE(f.driver.Calls().empty()) << "the ready report waits for the main thread";
    f.t.Step(1);
    const std::string b1 = a->LovinBanner, b2 = a->LovinBanner2;
    std::vector<std::string> want = {
        "AddHandler(BANNER, Loaded)",     "AddHandler(BANNER, LoadFailed)",
        "AddHandler(BANNER, Clicked)",    "AddHandler(BANNER, RevenuePaid)",
        "CreateBanner(" + b1 + ", 1)",    "SetBannerExtraParameter(" + b1 + ", adaptive_banner, false)",
        "SetBannerWidth(" + b1 + ", 300)"};
    // Banner 2 adds three handlers where banner 1 has four. It gets no RevenuePaid handler because
    // banner 1's receives the revenue of both; a second one would report each payment twice.
    if (c.banner2)
      want.insert(want.end(), {"AddHandler(BANNER, Loaded)", "AddHandler(BANNER, LoadFailed)",
                               "AddHandler(BANNER, Clicked)", "CreateBanner(" + b2 + ", 1)",
                               "SetBannerExtraParameter(" + b2 + ", adaptive_banner, false)",
                               "SetBannerWidth(" + b2 + ", 300)"});
    if (c.mediationAppOpen)
      want.insert(want.end(), {"AddHandler(APPOPEN, Hidden)", "AddHandler(APPOPEN, Clicked)",
                               "AddHandler(APPOPEN, RevenuePaid)", "AddHandler(APPOPEN, Loaded)",
                               "LoadAd(APPOPEN, " + a->LovinAppOpen + ")"});
    // The handlers of a format are added before its create or load call, so a result that comes
    // back at once finds them in place. The order of the formats is fixed too: medium rectangle,
    // interstitial, then rewarded.
    want.insert(want.end(), {"AddHandler(MREC, Loaded)",
                             "AddHandler(MREC, LoadFailed)",
                             "AddHandler(MREC, Clicked)",
                             "AddHandler(MREC, RevenuePaid)",
                             "CreateMRec(" + a->LovinMRec + ", 6)",
                             "AddHandler(INTER, Loaded)",
                             "AddHandler(INTER, LoadFailed)",
                             "AddHandler(INTER, DisplayFailed)",
                             "AddHandler(INTER, Hidden)",
                             "AddHandler(INTER, RevenuePaid)",
                             "AddHandler(INTER, Clicked)",
                             "LoadAd(INTER, " + a->LovinInterstitial + ")",
                             "AddHandler(REWARDED, Loaded)",
                             "AddHandler(REWARDED, LoadFailed)",
                             "AddHandler(REWARDED, DisplayFailed)",
                             "AddHandler(REWARDED, Clicked)",
                             "AddHandler(REWARDED, Hidden)",
                             "AddHandler(REWARDED, ReceivedReward)",
                             "AddHandler(REWARDED, RevenuePaid)",
                             "LoadAd(REWARDED, " + a->LovinRewarded + ")"});
    // Compares the whole list, so an extra, missing or moved call fails the case.
    EXPECT_EQ(f.driver.Calls(), want);
    std::vector<std::string> lines = {"TQ >> System Memory is greater than 1024, Showing Ads",
                                      "Initial Max AppLovin", "InitSuccess", "Initialized Banner"};
    if (c.banner2) lines.push_back("Initialized Banner2");
    if (c.mediationAppOpen) lines.insert(lines.end(), {"Initial AppOpen AppLovin", "Load AppOpen AppLovin"});
    lines.insert(lines.end(), {"Initial MRec AppLovin", "Initial Inters AppLovin", "Load Inters AppLovin",
                               "Initial Reward AppLovin", "Load Reward AppLovin"});
    EXPECT_TRUE(InOrder(f.t.log(), lines));
    // InOrder lets other lines pass, so the absence of the banner 2 line needs its own check.
    EXPECT_EQ(f.t.log().Contains("Initialized Banner2"), c.banner2);
  }
}

TEST(AdLayerStartUp, OfflineAtTheReadyReportSetsEverythingUpButLoadsNothing) {
  AdsFixture f;
  f.t.Step(1);
  // Goes offline only after the networks were started, so that the set-up after the ready report
  // is what meets the missing connection.
  Device::SetInternetReachability(Device::Reachability::NotReachable);
  f.driver.ClearCalls();
  f.driver.mediation().RaiseInitialized();
  f.t.Step(1);
  // rfind with position 0 finds the text only at the very start, so this is a prefix test that
  // catches a load of whichever format.
  for (const std::string& call : f.driver.Calls())
    EXPECT_EQ(call.rfind("LoadAd", 0), std::string::npos) << call;
  // The loop would also pass with no calls at all. Rewarded is the last format set up and its
  // reward handler is one of the last added, so finding it once shows that set-up ran through.
  EXPECT_EQ(f.driver.mediation().HandlerCount(MediationAdFormat::Rewarded, K::ReceivedReward), 1u);
}

TEST(AdLayerStartUp, SecondNetworkAdaptersAreLoggedAndOnlyAMobileAdsAdapterMakesItReady) {
  struct Case {
    InitializationStatus adapters;
    std::vector<std::string> lines;
    bool ready;
  };
  // In the second case the ready adapter is spelled "Sim.mobileads" and the one spelled
  // "Sim.MobileAds" is not ready, so neither counts: the match is case-sensitive. A ready adapter
  // is logged by its name, one that is not ready by its description and then its name.
  const Case cases[] = {
      {{{"Partner.Adapter", AdapterState::NotReady, "Partner adapter"},
        {"Sim.MobileAds", AdapterState::Ready, "main"}},
       {"TQ >> Admob:Initialized", "TQ >> Adapter: Partner adapter not ready.Name=Partner.Adapter",
        "TQ >> Adapter: Sim.MobileAds is initialized.", "TQ >> Admob consent is send"},
       true},
      {{{"Sim.mobileads", AdapterState::Ready, ""}, {"Sim.MobileAds", AdapterState::NotReady, "main"}},
       {"TQ >> Admob:Initialized", "TQ >> Adapter: Sim.mobileads is initialized.",
        "TQ >> Adapter: main not ready.Name=Sim.MobileAds"},
       false},
  };
  for (const Case& c : cases) {
    AdsFixture f;
    f.t.Step(1);
    f.driver.second().RaiseInitialized(c.adapters);
    EXPECT_FALSE(f.ads->admobInitialized()) << "waits for the main thread";
    f.t.Step(1);
    EXPECT_TRUE(InOrder(f.t.log(), c.lines));
    EXPECT_EQ(f.t.log().Contains("TQ >> Admob consent is send"), c.ready);
    EXPECT_EQ(f.ads->admobInitialized(), c.ready);
    EXPECT_EQ(f.ads->admobBannerInitialized(), c.ready);
  }
}

// The rows sit around the limits. Ads need more than 1024 MB, so 1024 gives NoAds and 1025 gives
// Ads. The pool takes the switch's value but at least 1: 2 stays 2, while 0 and -5 become 1.
// Position 9 is outside the values the mapping knows and falls back to Top.
TEST(AdLayerCreation, MemoryGatePoolSizeAndTheSecondBannerSettings) {
  struct Case {
    int memoryMB;
    int poolSwitch;
    Ads_Manager::BannerPos pos;
    Ads_Manager::BannerSize size;
    Ads_Manager::AdType gate;
    const char* line;
    int pool;
    SecondNetworkAdPosition wantPos;
    SecondNetworkAdSize wantSize;
  };
  const char* kAds = "TQ >> System Memory is greater than 1024, Showing Ads";
  const char* kNoAds = "TQ >> System Memory is less than or equal to 1024, Not Showing Ads";
  const Case cases[] = {
      {1024, 2, Ads_Manager::BannerPos::Bottom, Ads_Manager::BannerSize::Small, Ads_Manager::AdType::NoAds,
       kNoAds, 2, SecondNetworkAdPosition::Bottom, SecondNetworkAdSize::Banner},
      {1025, 0, Ads_Manager::BannerPos::TopRight, Ads_Manager::BannerSize::Adaptive, Ads_Manager::AdType::Ads,
       kAds, 1, SecondNetworkAdPosition::TopRight, SecondNetworkAdSize::AnchoredAdaptive},
      {4096, -5, static_cast<Ads_Manager::BannerPos>(9), Ads_Manager::BannerSize::LeaderBoard,
       Ads_Manager::AdType::Ads, kAds, 1, SecondNetworkAdPosition::Top, SecondNetworkAdSize::Leaderboard},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.memoryMB);
    AdsFixture f(c.memoryMB);
    RemoteConfigurationSetting::AppOnenAdCounter = c.poolSwitch;
    // A layer whose creation comes after its settings are written, as scene data does.
    GameObject* go = f.t->CreateGameObject("SecondLayer");
    // Switched off before the component is added, which holds its creation step back until
    // SetActive(true); the position and size written in between are then what creation reads.
    go->SetActive(false);
    auto* a = go->AddComponent<Ads_Manager>();
    a->_AdmobBannerPos = c.pos;
    a->_AdmobBannerSize = c.size;
    // The fixture's own layer was created under the same memory size and may have logged the same
    // line. After the clear, a match can only come from the second layer.
    f.t.log().Clear();
    go->SetActive(true);
    EXPECT_TRUE(f.t.log().Contains(c.line));
    EXPECT_EQ(Ads_Manager::adsStatus, c.gate);
    EXPECT_EQ(a->admobBannerPosition(), c.wantPos);
    EXPECT_EQ(a->admobBannerSize(), c.wantSize);
    EXPECT_EQ(Device::SleepTimeout(), Device::NeverSleep);
    f.t.Step(1);
    // Read from the fixture's layer, and after a frame: the switch was written when that layer
    // already existed, so its pool size is settled later, by the end of the first step.
    EXPECT_EQ(f.ads->appOpenPoolSize(), c.pool);
  }
}

// Loading a scene that holds its own ad layer must leave one layer, the first, with the static
// instance still pointing to it. The test keeps a handle because a raw pointer could not tell
// whether the object still exists.
TEST(AdLayerLifetime, TheFirstLayerSurvivesScenesAndALaterCopyRemovesItselfBeforeItStarts) {
  AdsFixture f;
  f.t->RegisterScene("Other", [](World& w) { content::BuildAdLayer(w); });
  f.t.Step(1);
  Handle<Ads_Manager> first(f.ads);
  // Given non-default values first, so the checks at the end can see a reset. Both are static, so
  // the copy's switch-off resets them although the first layer lives on.
  Ads_Manager::smallBannerStatus = Ads_Manager::AdLoadingStatus::Loaded;
  Ads_Manager::isSmallBannerLoaded = true;
  ASSERT_TRUE(f.t->LoadSceneImmediate("Other"));
  f.t.Step(2);
  EXPECT_TRUE(first.IsAlive());
  EXPECT_EQ(Ads_Manager::instance.Get(), first.Get());
  EXPECT_EQ(f.t->FindObjectsOfType<Ads_Manager>().size(), 1u);
  // The calls are not cleared in this test, so the one InitializeSdk is the first layer's; a
  // second would mean that the copy got as far as its start.
  EXPECT_EQ(CountOf(f.driver.Calls(), "InitializeSdk"), 1u) << "the networks start once per run";
  EXPECT_EQ(Ads_Manager::smallBannerStatus, Ads_Manager::AdLoadingStatus::NotLoaded)
      << "the copy's switch-off";
  EXPECT_FALSE(Ads_Manager::isSmallBannerLoaded);
}

// Both refusals show the notice but differ in what reaches the network. Offline, the layer stops
// before asking it anything; online without a video, it asks, gets a no and starts a load so that
// a later press may succeed.
TEST(RewardedVideo, OfflineOrNotReadyShowsTheNoticeForOneSecondAndGrantsNothing) {
  for (const bool offline : {true, false}) {
    SCOPED_TRACE(offline);
    AdsFixture f;
    f.StartReady();
    f.driver.mediation().SetReady(f.ads->LovinRewarded, false);
    if (offline) Device::SetInternetReachability(Device::Reachability::NotReachable);
    Granter* g = f.MakeGranter();
    f.t.log().Clear();
    f.ads->ShowRewardedVideo({g, &Granter::kGrant});
    ASSERT_TRUE(f.notice());
    EXPECT_TRUE(f.notice()->activeSelf());
    const std::string r = f.ads->LovinRewarded;
    if (offline) {
      EXPECT_TRUE(f.driver.Calls().empty());
      EXPECT_FALSE(f.t.log().Contains("Reward AppLovin Show Call"));
    } else {
      EXPECT_EQ(f.driver.Calls(),
                (std::vector<std::string>{"IsAdReady(REWARDED, " + r + ")", "LoadAd(REWARDED, " + r + ")"}));
      EXPECT_TRUE(InOrder(
          f.t.log(), {"Reward AppLovin Show Call", "Reward AppLovin Not Loaded", "Load Reward AppLovin"}));
    }
    // The checks bracket the one second: the notice is still up at 0.9 s and gone at 1.1 s.
    f.t.RunSeconds(0.9f);
    EXPECT_TRUE(f.notice()->activeSelf());
    f.t.RunSeconds(0.2f);
    EXPECT_FALSE(f.notice()->activeSelf());
    // The dropped request must leave no callback behind, or the report raised next would pay for a
    // video that was not shown.
    EXPECT_FALSE(Ads_Manager::NotifyReward);
    f.Raise(K::ReceivedReward);
    EXPECT_EQ(g->grants, 0);
  }
}

TEST(RewardedVideo, ASecondRequestRestartsTheNoticeWithOneHide) {
  AdsFixture f;
  f.StartReady();
  Device::SetInternetReachability(Device::Reachability::NotReachable);
  Granter* g = f.MakeGranter();
  f.ads->ShowRewardedVideo({g, &Granter::kGrant});
  f.t.RunSeconds(0.5f);
  f.ads->ShowRewardedVideo({g, &Granter::kGrant});
  f.t.RunSeconds(0.6f);
  EXPECT_TRUE(f.notice()->activeSelf()) << "the first request's hide was cancelled";
  f.t.RunSeconds(0.5f);
  EXPECT_FALSE(f.notice()->activeSelf());
  // No hide may stay pending, or it would close a later notice early.
  EXPECT_FALSE(f.ads->IsInvoking(Ads_Manager::kDisanleNoAd));
}

TEST(RewardedVideo, TheLatestShownCallbackRunsOnceOnTheRewardWithTimeScaleOne) {
  AdsFixture f;
  f.StartReady();
  const std::string r = f.ads->LovinRewarded;
  Granter* first = f.MakeGranter("First");
  Granter* second = f.MakeGranter("Second");
  f.driver.mediation().SetReady(r, false);
  f.ads->ShowRewardedVideo({first, &Granter::kGrant});  // no video: dropped
  f.driver.mediation().SetReady(r, true);
  f.driver.ClearCalls();
  f.t.log().Clear();
  f.ads->ShowRewardedVideo({second, &Granter::kGrant});
  // Showing a video does not load the next one; that load comes with the close, at the end of this
  // test.
  EXPECT_EQ(f.driver.Calls(),
            (std::vector<std::string>{"IsAdReady(REWARDED, " + r + ")", "ShowAd(REWARDED, " + r + ")"}));
  EXPECT_TRUE(InOrder(f.t.log(), {"Reward AppLovin Show Call", "Reward AppLovin Will Display"}));
  // The callback belongs to the request whose video came up, not to the one dropped before it.
  EXPECT_EQ(Ads_Manager::NotifyReward.target.Get(), second);

  f.t->SetTimeScale(0);  // the game was paused under the video
  f.Raise(K::ReceivedReward);
  EXPECT_EQ(second->grants, 1);
  EXPECT_EQ(first->grants, 0);
  EXPECT_EQ(f.t->time().timeScale, 1.f);
  EXPECT_TRUE(f.t.log().Contains("Rewarded ad received reward"));

  f.driver.ClearCalls();
  // The close after a paid reward grants nothing more. It sets the flag that lets the returning
  // focus pass without an app-open ad, and it loads the next video.
  f.Raise(K::Hidden);
  EXPECT_EQ(second->grants, 1);
  EXPECT_TRUE(Ads_Manager::OppenApp_Not_Shown);
  EXPECT_EQ(f.driver.Calls(), std::vector<std::string>{"LoadAd(REWARDED, " + r + ")"});
}

TEST(RewardedVideo, AVideoClosedEarlyGrantsNothingAndAGoneTargetIsNotCalled) {
  AdsFixture f;
  f.StartReady();
  const std::string r = f.ads->LovinRewarded;
  Granter* early = f.MakeGranter("Early");
  f.ads->ShowRewardedVideo({early, &Granter::kGrant});
  // The close comes without a reward, so `early` gets nothing. The next shown video replaces its
  // callback, so the reward that follows goes to `later` alone.
  f.Raise(K::Hidden);
  EXPECT_EQ(early->grants, 0);

  Granter* later = f.MakeGranter("Later");
  f.driver.mediation().SetReady(r, true);
  f.ads->ShowRewardedVideo({later, &Granter::kGrant});
  f.Raise(K::ReceivedReward);
  EXPECT_EQ(later->grants, 1);
  EXPECT_EQ(early->grants, 0);

  f.driver.mediation().SetReady(r, true);
  f.ads->ShowRewardedVideo({later, &Granter::kGrant});
  // The step carries out the destroy, after which `later` must not be read. The test therefore
  // looks at the log line and at the callback's own result instead of the grants counter.
  f.t->Destroy(&later->gameObject());
  f.t.Step(1);
  f.Raise(K::ReceivedReward);
  EXPECT_TRUE(f.t.log().Contains("Rewarded ad received reward"));
  // The parentheses run the callback rather than test whether one is set; with no live target
  // there is nothing to call and the result is false.
  EXPECT_FALSE(Ads_Manager::NotifyReward());
}

// The network may report a reward more than once, or for a video that never played: only the
// first report for a shown video grants, once.
TEST(RewardedVideo, AStrayOrRepeatedRewardReportGrantsNothing) {
  struct Case {
    const char* name;
    // Between the show for `shown` and the stray report; `later` is another button.
    std::function<void(AdsFixture&, Granter* later)> between;
    // Total grants of `shown` after the stray report, so 1 means that the proper report before it
    // paid and the stray one added nothing.
    int shownGrants;
  };
  const Case cases[] = {
      {"the same video reports twice", [](AdsFixture& f, Granter*) { f.Raise(K::ReceivedReward); }, 1},
      {"the video failed to display",
       [](AdsFixture& f, Granter*) { f.Raise(K::DisplayFailed, MediationErrorCode::FullscreenAdNotReady); },
       0},
      {"rewarded, then a request dropped for want of a video",
       [](AdsFixture& f, Granter* later) {
         f.Raise(K::ReceivedReward);
         f.Raise(K::Hidden);
         f.driver.mediation().SetReady(f.ads->LovinRewarded, false);
         f.ads->ShowRewardedVideo({later, &Granter::kGrant});
       },
       1},
      {"closed without a reward, the report 600 s later",
       [](AdsFixture& f, Granter*) {
         f.Raise(K::Hidden);
         // One long frame, far past the few seconds in which a report after the close still pays.
         f.t->Step(600.f);
       },
       0},
      {"closed without a reward, then a request dropped for want of a video",
       [](AdsFixture& f, Granter* later) {
         // A report this soon after the close would still pay. The new request ends that wait even
         // though it is dropped itself, so neither button is granted.
         f.Raise(K::Hidden);
         f.driver.mediation().SetReady(f.ads->LovinRewarded, false);
         f.ads->ShowRewardedVideo({later, &Granter::kGrant});
       },
       0},
      {"closed without a reward, then a request while offline",
       [](AdsFixture& f, Granter* later) {
         f.Raise(K::Hidden);
         Device::SetInternetReachability(Device::Reachability::NotReachable);
         f.ads->ShowRewardedVideo({later, &Granter::kGrant});
         // Back online, so the stray report is refused because of the request made in between and
         // not for lack of a connection.
         Device::SetInternetReachability(Device::Reachability::ViaLocalNetwork);
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsFixture f;
    f.StartReady();
    Granter* shown = f.MakeGranter("Shown");
    Granter* later = f.MakeGranter("Later");
    f.ads->ShowRewardedVideo({shown, &Granter::kGrant});
    c.between(f, later);
    f.Raise(K::ReceivedReward);  // the stray one
    EXPECT_EQ(shown->grants, c.shownGrants);
    EXPECT_EQ(later->grants, 0);
    EXPECT_FALSE(Ads_Manager::NotifyReward) << "nothing left to run";
  }
}

// Networks may report the reward just after the close: it still pays within a few seconds
// of real time, also while the game's time stands still; later it is stray.
TEST(RewardedVideo, ARewardReportedShortlyAfterTheClosePaysALateOneDoesNot) {
  // The rows at 4.9 s and 5.1 s enclose the limit, and the row at 0 s covers a reward that follows
  // the close with no extra wait.
  const struct {
    float afterClose;  // seconds of real time between the close and the reward report
    int grants;
  } cases[] = {{0.f, 1}, {1.f, 1}, {4.9f, 1}, {5.1f, 0}, {600.f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.afterClose);
    AdsFixture f;
    f.StartReady();
    Granter* g = f.MakeGranter();
    f.ads->ShowRewardedVideo({g, &Granter::kGrant});
    f.Raise(K::Hidden);
    f.t->SetTimeScale(0);  // the game paused by its pause panel meanwhile
    // With the time scale at zero these seconds pass in real time but not in game time. A limit
    // counted in game time would never run out, and the reports after 5.1 s and 600 s would still
    // pay.
    f.t->Step(c.afterClose);
    f.Raise(K::ReceivedReward);
    EXPECT_EQ(g->grants, c.grants);
    EXPECT_EQ(f.t->time().timeScale, c.grants ? 1.f : 0.f) << "a stray report leaves the game paused";
    EXPECT_FALSE(Ads_Manager::NotifyReward);
  }
}

TEST(RewardedVideo, AReportFromAnotherThreadRunsTheGrantOnTheMainThread) {
  AdsFixture f;
  f.StartReady();
  Granter* g = f.MakeGranter();
  f.ads->ShowRewardedVideo({g, &Granter::kGrant});
  const std::string r = f.ads->LovinRewarded;
  // The join makes sure that the report was delivered before the first check, so zero grants there
  // means that the grant is queued, not that the thread is late. It also keeps two threads from
  // using the driver at once.
  std::thread([&] { f.driver.RaiseRewarded(K::ReceivedReward, r); }).join();
  EXPECT_EQ(g->grants, 0);
  f.t.Step(1);
  EXPECT_EQ(g->grants, 1);
  EXPECT_EQ(g->thread, std::this_thread::get_id());
}

TEST(RewardedVideo, OtherReportsLogAndReloadOrSetTheSkipFlag) {
  struct Case {
    MediationEventKind kind;
    const char* line;
    bool skipFlag;
    bool reloads;
  };
  // After a failed display or a close the next video is requested; a click or a finished load
  // requests nothing. The click and the close set the skip flag.
  const Case cases[] = {
      {K::DisplayFailed, "Rewarded ad failed to display with error code: FullscreenAdNotReady", false, true},
      {K::Clicked, "Rewarded ad clicked", true, false},
      {K::Hidden, "Rewarded ad dismissed", true, true},
      {K::Loaded, "Rewarded ad loaded", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    AdsFixture f;
    f.StartReady();
    // The error code goes along with each kind, but only the display failure's line prints it.
    f.Raise(c.kind, MediationErrorCode::FullscreenAdNotReady);
    EXPECT_TRUE(f.t.log().Contains(c.line));
    EXPECT_EQ(Ads_Manager::OppenApp_Not_Shown, c.skipFlag);
    EXPECT_EQ(CountOf(f.driver.Calls(), "LoadAd(REWARDED, " + f.ads->LovinRewarded + ")"),
              c.reloads ? 1u : 0u);
  }
}

TEST(RewardedVideo, LoadFailuresRetryAfterDoublingDelaysCappedAt64AndALoadResetsThem) {
  AdsFixture f(2048, 0.1f);
  f.StartReady();
  const std::string load = "LoadAd(REWARDED, " + f.ads->LovinRewarded + ")";
  // Frames are 0.1 s long. For a delay of 2 s, Raise uses 0.1 s and the first run 1.7 s, so at 1.8
  // s nothing may have loaded; the next 0.3 s reach 2.1 s, with exactly one load. The margins on
  // both sides absorb the rounding to whole frames.
  auto failAndExpectRetryAfter = [&](float delay) {
    f.driver.ClearCalls();
    f.Raise(K::LoadFailed);  // 0.1 s of the wait passes in this frame
    EXPECT_TRUE(f.t.log().Contains("Rewarded ad failed to load with error code: NoFill"));
    f.t.RunSeconds(delay - 0.3f);
    EXPECT_EQ(CountOf(f.driver.Calls(), load), 0u) << delay;
    f.t.RunSeconds(0.3f);
    EXPECT_EQ(CountOf(f.driver.Calls(), load), 1u) << delay;
  };
  for (float delay : {2.f, 4.f, 8.f, 16.f, 32.f, 64.f, 64.f}) failAndExpectRetryAfter(delay);
  // The counter goes on past the cap: the sixth and seventh failures both wait 64 s, yet it reads
  // 7. A successful load sets it to 0, which is why the last failure waits 2 s again.
  EXPECT_EQ(f.ads->rewardedRetries(), 7);
  f.Raise(K::Loaded);
  EXPECT_EQ(f.ads->rewardedRetries(), 0);
  failAndExpectRetryAfter(2.f);
}

// The second row has empty texts and zero revenue and is still reported like the others, with its
// fields passed on as they came.
TEST(AdRevenue, EachReportGoesToAnalyticsAndAttributionWithTheExactFields) {
  struct Case {
    MediationAdFormat format;
    MediationAdInfo info;
  };
  const Case cases[] = {{MediationAdFormat::Banner, {"unit-b2", "BANNER", "NetA", 0.0125}},
                        {MediationAdFormat::Rewarded, {"", "", "", 0.0}},
                        {MediationAdFormat::Interstitial, {"unit-i", "INTER", "NetB", 0.5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.info.adFormat);
    AdsFixture f;
    f.ads->isDoubleBannerBanner = true;  // banner 2's reports come through banner 1's handler
    f.StartReady();
    f.driver.RaiseRevenue(c.format, c.info);
    f.t.Step(1);
    const auto events = Analytics::Captured();
    // An ASSERT, as the following lines index the list. One event is expected even with two banner
    // units set up.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "ad_impression");
    // The order of the parameters counts as well as their content. Variants are equal only when
    // they hold the same type, so a revenue sent as text would fail even with the same digits.
    const std::vector<std::pair<std::string, std::variant<std::string, double>>> want = {
        {"ad_platform", std::string("AppLovin")},
        {"ad_source", c.info.networkName},
        {"ad_unit_name", c.info.adUnitIdentifier},
        {"ad_format", c.info.adFormat},
        {"value", c.info.revenue},
        {"currency", std::string("USD")}};
    ASSERT_EQ(events[0].parameters.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(events[0].parameters[i].name, want[i].first);
      EXPECT_EQ(events[0].parameters[i].value, want[i].second) << want[i].first;
    }
    // The same report in the attribution service's form: network and revenue are fields of their
    // own, while unit and format travel as the extra pairs ad_unit and ad_type.
    const auto records = Attribution::Captured();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].network, c.info.networkName);
    EXPECT_EQ(records[0].mediation, 3);
    EXPECT_EQ(records[0].revenue, c.info.revenue);
    EXPECT_EQ(records[0].currency, "USD");
    EXPECT_EQ(records[0].extra, (std::vector<std::pair<std::string, std::string>>{
                                    {"ad_unit", c.info.adUnitIdentifier}, {"ad_type", c.info.adFormat}}));
  }
}
