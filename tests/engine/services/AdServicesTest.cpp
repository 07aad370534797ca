/*
 * Tests the ad services without a real network: how reports reach their handlers, how two
 * simulated networks share one screen, what the analytics and attribution writers put in their
 * files, and how ad settings are loaded. The delivery tests raise reports by hand through
 * TestAdDriver, while the simulator tests load and show ads and step a TestWorld so that the
 * results arrive. Recorder turns mediation reports into strings, so comparing whole lists checks
 * order and also catches extra reports. The writers' files and capture flags are static state,
 * which the tests reset before they end.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/AdSettings.h"
#include "engine/services/Analytics.h"
#include "engine/services/Attribution.h"
#include "engine/services/SecondNetworkFullScreenAd.h"
#include "engine/services/detail/SimulatedAdHost.h"
#include "engine/services/SimulatedMediationSdk.h"
#include "engine/services/SimulatedSecondNetworkSdk.h"
#include "engine/services/TestAdDriver.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Every report the handlers saw, as "FORMAT Kind unit".
struct Recorder {
  // The three vectors grow together, so index i in each belongs to the same report. There is no
  // lock: a test that raises reports on another thread must join it before reading them.
  std::vector<std::string> seen;
  std::vector<MediationEvent> events;
  std::vector<std::thread::id> threads;
  // The handlers keep a pointer to this Recorder, so it must not be moved or destroyed while the
  // SDK can still report. Calling it once per format lets one Recorder follow several formats in
  // one list.
  void Listen(MediationSdk& sdk, MediationAdFormat format) {
    for (auto kind :
         {MediationEventKind::Loaded, MediationEventKind::LoadFailed, MediationEventKind::DisplayFailed,
          MediationEventKind::Hidden, MediationEventKind::Clicked, MediationEventKind::ReceivedReward,
          MediationEventKind::RevenuePaid})
      sdk.AddHandler(format, kind, [this, format, kind](const MediationEvent& e) {
        seen.push_back(std::string(MediationAdFormatName(format)) + " " +
                       std::string(MediationEventKindName(kind)) + " " + e.adUnitId);
        events.push_back(e);
        threads.push_back(std::this_thread::get_id());
      });
  }
};

// Finds the first active object of that name, or null. Objects waiting to be destroyed are
// skipped, so an overlay that was just closed is not mistaken for one on screen.
GameObject* FindNamed(World& w, const std::string& name) {
  for (auto& o : w.AllObjects())
    if (o->name() == name && !o->IsPendingDestroy() && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(MediationSdkDelivery, MainThreadOptionPassesReportsThroughTheQueueInOrder) {
  TestWorld t;
  TestAdDriver driver;
  Recorder rec;
  rec.Listen(driver.mediation(), MediationAdFormat::Rewarded);
  // Initialized while the world is alive, since queued reports go to the world of that moment; the
  // next test shows what happens once it has ended.
  driver.mediation().InitializeSdk();

  // Off: the report reaches the handlers at once, on the raising thread.
  std::thread([&] { driver.RaiseRewarded(MediationEventKind::Loaded, "u1"); }).join();
  ASSERT_EQ(rec.seen.size(), 1u);
  // The handler ran on the raising thread, so without the option a handler must not assume that it
  // is on the main thread.
  EXPECT_NE(rec.threads[0], std::this_thread::get_id());

  // On: two reports from another thread wait for the frame's queue and keep their order.
  driver.mediation().SetInvokeEventsOnMainThread(true);
  std::thread([&] {
    driver.RaiseRewarded(MediationEventKind::ReceivedReward, "u1");
    driver.RaiseRewarded(MediationEventKind::Hidden, "u1");
  }).join();
  // The raising thread has been joined, so both reports are already made; the count stays at 1
  // because they wait in the queue until a frame runs.
  EXPECT_EQ(rec.seen.size(), 1u);
  t.Step(1);
  ASSERT_EQ(rec.seen.size(), 3u);
  EXPECT_EQ(rec.seen[1], "REWARDED ReceivedReward u1");
  EXPECT_EQ(rec.seen[2], "REWARDED Hidden u1");
  EXPECT_EQ(rec.threads[1], std::this_thread::get_id());
  EXPECT_EQ(rec.threads[2], std::this_thread::get_id());
}

TEST(MediationSdkDelivery, ReportsAfterTheirWorldEndedAreDropped) {
  TestAdDriver driver;
  Recorder rec;
  rec.Listen(driver.mediation(), MediationAdFormat::Rewarded);
  driver.mediation().SetInvokeEventsOnMainThread(true);
  {
    // The SDK is initialized inside this block and outlives the world, which ends at the closing
    // brace.
    TestWorld t;
    driver.mediation().InitializeSdk();
  }
  // A second world is running when the report comes, yet the report must not be handed to it: its
  // handlers would act on objects of a game that is gone. The later world receives just the log
  // line.
  TestWorld later;
  driver.RaiseRewarded(MediationEventKind::Loaded, "u1");
  later.Step(1);
  EXPECT_TRUE(rec.seen.empty());
  EXPECT_TRUE(later.log().Contains("MediationSdk: a report came after its world ended; dropped"));
}

TEST(SecondNetworkSdkDelivery, TheStartReportGoesThroughTheQueueWhenAsked) {
  TestWorld t;
  TestAdDriver driver;
  std::vector<std::thread::id> threads;
  InitializationStatus got;
  // The option is set before Initialize, so that the start report itself already passes through
  // the queue.
  driver.second().SetInvokeEventsOnMainThread(true);
  driver.second().Initialize([&](const InitializationStatus& s) {
    got = s;
    threads.push_back(std::this_thread::get_id());
  });
  // The report is raised on another thread and joined, so an empty list afterwards means it was
  // held back, not that it was late.
  std::thread([&] { driver.second().RaiseInitialized(SimulatedSecondNetworkSdk::Adapters()); }).join();
  EXPECT_TRUE(threads.empty());
  t.Step(1);
  ASSERT_EQ(threads.size(), 1u);
  EXPECT_EQ(threads[0], std::this_thread::get_id());
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].name, "SimulatedNetwork.MobileAds");
  // The driver logs the calls made to the SDK in order; raising a report is not among them.
  EXPECT_EQ(driver.Calls(),
            (std::vector<std::string>{"Second.SetInvokeEventsOnMainThread(true)", "Second.Initialize"}));
}

TEST(SimulatedMediationSdk, LoadsFillAfterTheLatencyInRealTimeOrFailWithNoFill) {
  struct Case {
    double fill;
    const char* expected;
  };
  // A fill rate of 1 gives an ad and a rate of 0 gives none, so neither case depends on chance.
  for (const Case c : {Case{1.0, "REWARDED Loaded r1"}, Case{0.0, "REWARDED LoadFailed r1"}}) {
    SCOPED_TRACE(c.fill);
    TestWorld t(0.02f);
    auto sdk = std::make_shared<SimulatedMediationSdk>(c.fill, 0.2);
    Recorder rec;
    rec.Listen(*sdk, MediationAdFormat::Rewarded);
    sdk->InitializeSdk();
    t->SetTimeScale(0);  // ads count real time: a paused game still loads
    sdk->LoadAd(MediationAdFormat::Rewarded, "r1");
    sdk->LoadAd(MediationAdFormat::Rewarded, "r1");  // a second load while one is in flight adds nothing
    // With a latency of 0.2 seconds, 0.15 is too early for a report; the further 0.1 brings the
    // total to 0.25, past it.
    t.RunSeconds(0.15f);
    EXPECT_TRUE(rec.seen.empty());
    t.RunSeconds(0.1f);
    // Comparing the whole list also proves that the second load added no report of its own.
    ASSERT_EQ(rec.seen, std::vector<std::string>{c.expected});
    EXPECT_EQ(sdk->IsAdReady(MediationAdFormat::Rewarded, "r1"), c.fill == 1.0);
    if (c.fill == 0.0) {
      EXPECT_EQ(rec.events[0].error.code, MediationErrorCode::NoFill);
    }
  }
}

TEST(SimulatedMediationSdk, ARewardedVideoIsAnOverlayThatRewardsOrJustCloses) {
  // One pass clicks the reward button and the other the close button, each in its own world with a
  // new SDK.
  for (const bool takeReward : {true, false}) {
    SCOPED_TRACE(takeReward);
    TestWorld t;
    auto sdk = std::make_shared<SimulatedMediationSdk>(1.0, 0.0);
    Recorder rec;
    rec.Listen(*sdk, MediationAdFormat::Rewarded);
    sdk->InitializeSdk();
    sdk->ShowAd(MediationAdFormat::Rewarded, "r1");  // nothing loaded yet
    // The failure arrives during the ShowAd call itself, with no frame stepped in between.
    ASSERT_EQ(rec.seen, std::vector<std::string>{"REWARDED DisplayFailed r1"});
    EXPECT_EQ(rec.events[0].error.code, MediationErrorCode::FullscreenAdNotReady);

    sdk->LoadAd(MediationAdFormat::Rewarded, "r1");
    // Even with a latency of zero the load gets a few frames to finish before the show.
    t.Step(3);
    sdk->ShowAd(MediationAdFormat::Rewarded, "r1");
    // Showing uses up the loaded ad at once, so another show would need another load.
    EXPECT_FALSE(sdk->IsAdReady(MediationAdFormat::Rewarded, "r1"));
    ASSERT_EQ(rec.seen.back(), "REWARDED RevenuePaid r1");
    const MediationAdInfo paid = rec.events.back().adInfo;
    // The simulated revenue is checked as a range, not as an exact amount.
    EXPECT_GT(paid.revenue, 0.0);
    EXPECT_LT(paid.revenue, 0.02);
    EXPECT_EQ(paid.adFormat, "REWARDED");
    EXPECT_EQ(paid.networkName, "SimulatedNetwork");

    EXPECT_TRUE(SimulatedAdHost::Of(t.world()).OverlayShown());
    GameObject* rewardButton = FindNamed(t.world(), "GetRewardButton");
    GameObject* closeButton = FindNamed(t.world(), "CloseButton");
    ASSERT_TRUE(rewardButton && closeButton);
    // Cleared so that the list below holds just what the click causes.
    rec.seen.clear();
    ASSERT_TRUE((takeReward ? rewardButton : closeButton)->GetComponent<Button>()->Click());
    EXPECT_FALSE(SimulatedAdHost::Of(t.world()).OverlayShown());
    // The reward comes before Hidden, so a handler for Hidden can already tell whether the player
    // earned it. Closing gives Hidden alone.
    const std::vector<std::string> expected =
        takeReward ? std::vector<std::string>{"REWARDED ReceivedReward r1", "REWARDED Hidden r1"}
                   : std::vector<std::string>{"REWARDED Hidden r1"};
    EXPECT_EQ(rec.seen, expected);
    t.Step(1);
    EXPECT_EQ(FindNamed(t.world(), "CloseButton"), nullptr);
  }
}

// The overlay names the kind of ad it stands for.
TEST(SimulatedMediationSdk, TheOverlayIsTitledWithItsFormat) {
  const std::pair<MediationAdFormat, const char*> cases[] = {
      {MediationAdFormat::Interstitial, "Interstitial (simulated ad)"},
      {MediationAdFormat::Rewarded, "Rewarded video (simulated ad)"},
      {MediationAdFormat::AppOpen, "App-open ad (simulated ad)"}};
  for (const auto& [format, title] : cases) {
    // A new world for each format: the overlay is left open here, and an ad still on screen would
    // make the next show fail.
    TestWorld t;
    auto sdk = std::make_shared<SimulatedMediationSdk>(1.0, 0.0);
    sdk->InitializeSdk();
    sdk->LoadAd(format, "u1");
    t.Step(3);
    sdk->ShowAd(format, "u1");
    GameObject* text = FindNamed(t.world(), "SimulatedAdTitleText");
    ASSERT_NE(text, nullptr) << title;
    EXPECT_EQ(text->GetComponent<Text>()->text(), title);
  }
}

// One full-screen ad at a time across both networks, as on a device: a show over another
// fails with a display failure and keeps its ad; an ad reports its opening, impression and
// revenue only once it is on screen; a unit on screen refuses a load.
TEST(SimulatedNetworks, AFullScreenAdShowsOnlyWhenNoneIsOnScreenAndReportsOnlyThen) {
  TestWorld t;
  auto mediation = std::make_shared<SimulatedMediationSdk>(1.0, 0.0);
  // The second network takes its latency first and its fill rate second, the reverse of the
  // mediation SDK above; 0.0 and 1.0 mean no wait and a certain fill.
  auto second = std::make_shared<SimulatedSecondNetworkSdk>(0.0, 1.0);
  Recorder rec;
  rec.Listen(*mediation, MediationAdFormat::Rewarded);
  rec.Listen(*mediation, MediationAdFormat::Interstitial);
  mediation->InitializeSdk();
  second->Initialize([](const InitializationStatus&) {});
  std::vector<std::string> secondSeen;
  std::vector<std::shared_ptr<SecondNetworkFullScreenAd>> appOpens;  // one for each case
  // Two loads of the same unit give two separate ad objects. One is shown in the first round, the
  // other is refused in the second and stays showable.
  for (int n = 0; n < 2; ++n)
    second->LoadAppOpen(
        "a1", {}, [&](std::shared_ptr<SecondNetworkFullScreenAd> ad, const std::optional<std::string>&) {
          // A failed load passes a null ad. Returning here leaves the list short, and the size
          // check below then stops the test.
          if (!ad) return;
          appOpens.push_back(ad);
          ad->events.opened = [&] { secondSeen.push_back("Opened"); };
          ad->events.impression = [&] { secondSeen.push_back("Impression"); };
          ad->events.paid = [&](int64_t, const std::string&) { secondSeen.push_back("Paid"); };
          ad->events.closed = [&] { secondSeen.push_back("Closed"); };
          ad->events.failedToShow = [&](const std::string& m) { secondSeen.push_back("FailedToShow " + m); };
        });
  mediation->LoadAd(MediationAdFormat::Rewarded, "r1");
  mediation->LoadAd(MediationAdFormat::Interstitial, "i1");
  t.Step(3);
  ASSERT_EQ(appOpens.size(), 2u);
  SimulatedAdHost& host = SimulatedAdHost::Of(t.world());
  // Counts overlay objects in the world instead of asking the host, which answers yes or no and
  // could not reveal two stacked on each other. Each match adds 1 to the sum.
  auto overlays = [&] {
    size_t n = 0;
    for (auto& o : t->AllObjects()) n += o->name() == "SimulatedAdOverlay" && !o->IsPendingDestroy();
    return n;
  };

  // The first round puts the second network's ad on screen and the second round the mediation
  // network's, so the rule is checked in both directions.
  for (const bool secondFirst : {true, false}) {
    SCOPED_TRACE(secondFirst ? "the second network's ad on screen" : "the mediation network's ad on screen");
    rec.seen.clear();
    secondSeen.clear();
    SecondNetworkFullScreenAd* appOpen = appOpens[secondFirst ? 0 : 1].get();
    if (secondFirst) {
      appOpen->Show();
    } else {
      mediation->ShowAd(MediationAdFormat::Rewarded, "r1");
      ASSERT_EQ(rec.seen, std::vector<std::string>{"REWARDED RevenuePaid r1"});
      // The revenue of the rewarded ad is checked and cleared, so that the list further down
      // contains the refused interstitial and nothing else.
      rec.seen.clear();
      // The unit on screen refuses a load: no report, and it is not ready behind the overlay.
      mediation->LoadAd(MediationAdFormat::Rewarded, "r1");
      t.Step(3);
      EXPECT_TRUE(rec.seen.empty());
      EXPECT_FALSE(mediation->IsAdReady(MediationAdFormat::Rewarded, "r1"));
      EXPECT_TRUE(t.log().Contains("SimulatedNetwork: load of r1 refused while it is on screen"));
    }
    t.Step(1);
    ASSERT_TRUE(host.OverlayShown());

    // A show of the other network's ad, and of a ready interstitial, while one is on screen.
    mediation->ShowAd(MediationAdFormat::Interstitial, "i1");
    // In the first round this ad is the one on screen, so it is not shown again; in the second it
    // is the one that must be refused.
    if (!secondFirst) appOpen->Show();
    t.Step(1);
    EXPECT_EQ(overlays(), 1u) << "nothing stacked";
    ASSERT_EQ(rec.seen, std::vector<std::string>{"INTER DisplayFailed i1"}) << "and no revenue";
    EXPECT_EQ(rec.events.back().error.code, MediationErrorCode::FullscreenAdAlreadyShowing);
    // A refused show does not use up the ad. That is why the same i1 can be tried in both rounds
    // and still be shown at the end without a new load.
    EXPECT_TRUE(mediation->IsAdReady(MediationAdFormat::Interstitial, "i1")) << "the ad is kept";
    // On screen, the ad has reported its opening, impression and payment but no closing yet.
    // Refused, it reports the failure alone.
    if (secondFirst) {
      EXPECT_EQ(secondSeen, (std::vector<std::string>{"Opened", "Impression", "Paid"}));
    } else {
      EXPECT_EQ(secondSeen, std::vector<std::string>{"FailedToShow Another full-screen ad is on screen"});
      EXPECT_TRUE(appOpen->CanShowAd()) << "it can show once the screen is free";
    }

    // With a single overlay there is a single close button, so the lookup by name is not
    // ambiguous.
    GameObject* close = FindNamed(t.world(), "CloseButton");
    ASSERT_TRUE(close);
    ASSERT_TRUE(close->GetComponent<Button>()->Click());
    // The frames after the click would bring up a show that had been queued; an overlay still
    // absent means that refused shows are dropped.
    t.Step(2);
    EXPECT_FALSE(host.OverlayShown()) << "nothing was waiting behind it";
  }
  // With the screen free, the ads that failed show.
  rec.seen.clear();
  mediation->ShowAd(MediationAdFormat::Interstitial, "i1");
  EXPECT_EQ(rec.seen, std::vector<std::string>{"INTER RevenuePaid i1"});
}

// A unit the network does not know (none given) fails to load, on both networks.
TEST(SimulatedNetworks, ALoadWithoutAUnitFails) {
  TestWorld t;
  auto mediation = std::make_shared<SimulatedMediationSdk>(1.0, 0.0);
  auto second = std::make_shared<SimulatedSecondNetworkSdk>(0.0, 1.0);
  Recorder rec;
  rec.Listen(*mediation, MediationAdFormat::Rewarded);
  rec.Listen(*mediation, MediationAdFormat::Banner);
  mediation->InitializeSdk();
  second->Initialize([](const InitializationStatus&) {});
  mediation->LoadAd(MediationAdFormat::Rewarded, "");
  // There is no LoadAd for the banner: creating it starts its load, so the failure comes back as a
  // BANNER report.
  mediation->CreateBanner("", MediationBannerPosition::TopCenter);
  std::optional<std::string> error;
  // Starts as true so that the check below also fails if the callback is never called.
  bool gotAd = true;
  second->LoadAppOpen(
      "", {}, [&](std::shared_ptr<SecondNetworkFullScreenAd> ad, const std::optional<std::string>& e) {
        gotAd = ad != nullptr;
        error = e;
      });
  t.Step(3);
  // The reports carry the empty unit name, hence the space at the end of both strings.
  ASSERT_EQ(rec.seen, (std::vector<std::string>{"REWARDED LoadFailed ", "BANNER LoadFailed "}));
  EXPECT_EQ(rec.events[0].error.code, MediationErrorCode::InvalidAdUnitId);
  EXPECT_EQ(rec.events[1].error.code, MediationErrorCode::InvalidAdUnitId);
  EXPECT_FALSE(gotAd);
  EXPECT_EQ(error, std::optional<std::string>("Invalid ad unit"));
}

TEST(SimulatedSecondNetworkSdk, ReportsItsAdaptersAfterTheLatency) {
  TestWorld t;
  auto sdk = std::make_shared<SimulatedSecondNetworkSdk>(0.1);
  int calls = 0;
  sdk->Initialize([&](const InitializationStatus& s) {
    ++calls;
    // An ASSERT inside a lambda leaves just the lambda, here before an entry that may not exist is
    // read. The test itself goes on.
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].state, AdapterState::Ready);
    EXPECT_EQ(s[1].state, AdapterState::NotReady);
  });
  // 0.06 seconds is short of the 0.1 latency; the next step brings the total to 0.16. The counter
  // then shows that the report came exactly once.
  t.RunSeconds(0.06f);
  EXPECT_EQ(calls, 0);
  t.RunSeconds(0.1f);
  EXPECT_EQ(calls, 1);
}

TEST(AnalyticsAndAttribution, WriteJsonLinesAndCaptureInOrder) {
  TestWorld t;
  const std::string dir = ::testing::TempDir();
  const std::string aPath = dir + "/analytics_test.jsonl", rPath = dir + "/attribution_test.jsonl";
  // The writers append to their files, so lines left by an earlier run would break the exact
  // comparison below.
  std::remove(aPath.c_str());
  std::remove(rPath.c_str());
  Analytics::SetFile(aPath);
  Attribution::SetFile(rPath);
  Analytics::SetCapture(true);
  Attribution::SetCapture(true);
  Analytics::LogEvent("ad_impression", {{"ad_source", std::string("Net \"x\"")}, {"value", 0.25}});
  Analytics::LogEvent("On_Press_Play");
  Attribution::LogAdRevenue({"Net", 3, 0.5, "USD", {{"ad_unit", "u"}, {"ad_type", "BANNER"}}});
  // An empty name stops the writing but not the capture: the event logged after it is missing from
  // the file, yet counts as the third captured one.
  Analytics::SetFile("");
  Attribution::SetFile("");
  Analytics::LogEvent("not_in_the_file");

  // Parameters are written as a list of pairs, which keeps the order in which they were given, and
  // the quotes inside a value are escaped.
  EXPECT_EQ(ReadAll(aPath),
            "{\"event\":\"ad_impression\",\"params\":[[\"ad_source\",\"Net \\\"x\\\"\"],[\"value\",0.25]]}\n"
            "{\"event\":\"On_Press_Play\",\"params\":[]}\n");
  EXPECT_EQ(ReadAll(rPath),
            "{\"currency\":\"USD\",\"extra\":[[\"ad_unit\",\"u\"],[\"ad_type\",\"BANNER\"]],\"mediation\":3,"
            "\"network\":\"Net\",\"revenue\":0.5}\n");
  EXPECT_EQ(Analytics::Captured().size(), 3u);
  EXPECT_EQ(Attribution::Captured().size(), 1u);
  Analytics::SetCapture(false);
  Attribution::SetCapture(false);
  // Turning capture off also empties what was captured, so nothing is left for the next test.
  EXPECT_TRUE(Analytics::Captured().empty());

  // The directory does not exist, so the file cannot be opened; the events are dropped with a
  // warning and the caller is not stopped.
  Analytics::SetFile(dir + "/no/such/dir/a.jsonl");
  Analytics::LogEvent("x");
  Analytics::LogEvent("y");
  Analytics::SetFile("");
  EXPECT_TRUE(t.log().Contains("Cannot append to " + dir + "/no/such/dir/a.jsonl; its records are not kept"));
}

TEST(AnalyticsAndAttribution, ALineThatCannotBeWrittenIsReportedOncePerFile) {
  TestWorld t;
  // /dev/full opens and takes the line into the buffer; the write fails when it is flushed.
  Analytics::SetFile("/dev/full");
  Attribution::SetFile("/dev/full");
  // Three records go to each writer, so a warning per record would give 6 lines in place of 2.
  for (int i = 0; i < 3; ++i) {
    Analytics::LogEvent("x");
    Attribution::LogAdRevenue({"Net", 1, 0.1, "USD", {}});
  }
  Analytics::SetFile("");
  Attribution::SetFile("");
  const std::string line = "Cannot write to /dev/full (No space left on device); its records are not kept";
  size_t warnings = 0;
  for (const LogLine& l : t.log().Lines())
    if (l.text == line && l.level == LogLevel::Warning) ++warnings;
  EXPECT_EQ(warnings, 2u) << "one for each writer";
  // Counts all warnings whatever their text, so a second message in other words would be noticed
  // too.
  EXPECT_EQ(t.log().Count(LogLevel::Warning), 2u);
}

TEST(AdSettings, APathThatIsNotARegularFileGivesTheBuiltInValuesWithALogLine) {
  TestWorld t;
  // The process id keeps test runs at the same time apart; mkfifo fails if the name already
  // exists.
  const auto dir = std::filesystem::path(::testing::TempDir()) / ("ad_settings_paths_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string fifo = (dir / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const AdSettings builtIn;
  for (const std::string& path : {dir.string(), fifo, std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    // Opening a FIFO for reading waits until someone opens it for writing, so a loader that simply
    // opened it would hang. The load runs on its own thread for that reason, and launch::async
    // makes sure that it starts now instead of inside get().
    auto pending = std::async(std::launch::async, [&] { return AdSettings::LoadFile(path); });
    if (pending.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
      ADD_FAILURE() << "the start waits on it";
      // Opening the write end releases a blocked reader, so that get() can return and the test
      // fails instead of hanging. O_NONBLOCK makes this open fail at once if nobody is reading.
      const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);  // lets the reader go on
      if (writer >= 0) ::close(writer);
    }
    const auto s = pending.get();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->maxSdkKey, builtIn.maxSdkKey);
    EXPECT_EQ(s->fillRate, builtIn.fillRate);
    EXPECT_TRUE(t.log().Contains("Ad settings " + path + " is not a regular file; using the built-in values"));
  }
  std::filesystem::remove_all(dir);
}

TEST(AdSettings, AFileReplacesWhatItNamesAndBadEntriesKeepTheBuiltInValues) {
  TestWorld t;
  const std::string path = ::testing::TempDir() + "/ads_settings_test.json";
  // A missing file gives no settings at all, unlike an unusable one, which gives the built-in
  // values.
  EXPECT_FALSE(AdSettings::LoadFile(path + ".missing"));
  {
    // The unnamed stream is closed at the end of this statement, so the text is on disk before it
    // is loaded.
    std::ofstream(path) << R"({"lovinRewarded": "acct-rewarded", "maxSdkKey": 7, "fillRate": 1.5,
                              "latencySeconds": 0.25, "admobAppOpenId": "acct-open"})";
  }
  auto s = AdSettings::LoadFile(path);
  ASSERT_TRUE(s);
  const AdSettings builtIn;
  EXPECT_EQ(s->lovinRewarded, "acct-rewarded");
  EXPECT_EQ(s->admobAppOpenId, "acct-open");
  EXPECT_EQ(s->latencySeconds, 0.25);
  // Entries are judged one by one: the number given for a string and the rate of 1.5 are refused,
  // while the three good values from the same file are kept.
  EXPECT_EQ(s->maxSdkKey, builtIn.maxSdkKey);
  EXPECT_EQ(s->fillRate, builtIn.fillRate);
  EXPECT_TRUE(
      t.log().Contains("Ad settings " + path + ": 'maxSdkKey' is not a string; kept the built-in value"));
  EXPECT_TRUE(t.log().Contains("Ad settings " + path +
                               ": 'fillRate' is not a number in range; kept the built-in value"));
  { std::ofstream(path) << "[1, 2"; }
  // The array is never closed, so nothing in the file can be used. The value read from it before
  // does not carry over, as each load starts from the built-in values.
  s = AdSettings::LoadFile(path);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->lovinRewarded, builtIn.lovinRewarded);
  EXPECT_TRUE(t.log().Contains("Ad settings " + path + " is not a JSON object; using the built-in values"));
  std::remove(path.c_str());
}
