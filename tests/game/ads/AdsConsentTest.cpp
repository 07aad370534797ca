// Nothing reaches an ad network before the player has accepted the privacy panel: no consent
// flag, no start, no ad request. The layer starts at the launch after consent, or right after
// the player accepts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Scenes.h"
#include "engine/platform/Prefs.h"
#include "game/frontend/Spash.h"
#include "tests/game/ads/AdsTestSupport.h"

using namespace engine;
using adstest::AdsFixture;
using adstest::Granter;

namespace {

// What the layer's start asks first, in order.
const std::vector<std::string> kStart = {"SetHasUserConsent(true)", "SetInvokeEventsOnMainThread(true)",
                                         "AddInitializedHandler"};

std::vector<std::string> FirstCalls(const TestAdDriver& driver) {
  std::vector<std::string> calls = driver.Calls();
  if (calls.size() > kStart.size()) calls.resize(kStart.size());
  return calls;
}

}  // namespace

TEST(AdConsent, BeforeConsentTheLayerAsksNoNetworkAnythingWhateverItIsAskedFor) {
  AdsFixture f;
  Prefs::SetInt("gdprok", 0);  // the privacy panel is still waiting
  f.t.RunSeconds(2);
  Granter* g = f.MakeGranter();
  f.ads->ShowRewardedVideo({g, &Granter::kGrant});
  f.ads->ShowInterstitial();
  f.ads->ShowAdmobInterstitial();
  f.ads->ShowSmallBanner();
  f.ads->ShowMediumBanner();
  f.ads->HideSmallBanner();
  f.t->PostFocusChange(false);
  f.t->PostFocusChange(true);
  f.t.RunSeconds(2);
  EXPECT_TRUE(f.driver.Calls().empty());
  EXPECT_FALSE(f.t.log().Contains("Initial Max AppLovin"));

  Prefs::SetInt("gdprok", 1);  // accepted
  f.t.Step(1);
  EXPECT_EQ(FirstCalls(f.driver), kStart);
  EXPECT_EQ(adstest::Count(f.driver.Calls(), "InitializeSdk"), 1u);
  EXPECT_EQ(adstest::Count(f.driver.Calls(), "Second.Initialize"), 1u);
}

TEST(AdConsent, TheSplashStartsTheAdsAtALaunchAfterConsentOrWhenThePlayerAccepts) {
  for (const bool consentedBefore : {true, false}) {
    SCOPED_TRACE(consentedBefore ? "launch after consent" : "first launch");
    TestAdDriver driver;
    driver.Install();
    AdsFixture::ResetStatics();
    engine::testing::TestWorld t;
    content::RegisterScenes(t.world());
    if (consentedBefore) Prefs::SetInt("gdprok", 1);
    ASSERT_TRUE(t->LoadSceneImmediate("Splash"));
    t.Step(1);
    if (!consentedBefore) {
      t.RunSeconds(3);
      EXPECT_TRUE(driver.Calls().empty()) << "the privacy panel is up";
      auto* spash = t->FindObjectOfType<Spash>();
      ASSERT_TRUE(spash);
      spash->AcceptPrivicy();
      t.Step(1);
    }
    EXPECT_EQ(FirstCalls(driver), kStart);
    t.RunSeconds(9);  // on to the menu: the layer started once
    EXPECT_EQ(t->activeSceneName(), "MainMenu");
    EXPECT_EQ(adstest::Count(driver.Calls(), "InitializeSdk"), 1u);
    AdsFixture::ResetStatics();
  }
}
