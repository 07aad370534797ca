/*
 * Plays the screens around gameplay inside the test process: a test loads a scene, presses buttons
 * by object name and reads panels, prefs, sounds and recorded device calls. The FrontEnd fixture
 * owns the world and resets the static state that would outlive it, so it has to be created before
 * anything else is set. Simulated time moves only when a test steps the world, which lets the
 * waits be bracketed closely, such as 7.9 s and then 0.2 s more around the splash's 8 s.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/Scenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/detail/AudioSystem.h"
#include "engine/audio/detail/SilentAudioBackend.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/detail/gl/GlSceneRenderer.h"
#include "engine/services/Analytics.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads_Manager.h"
#include "game/frontend/DialogueManager.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/frontend/SettingsListner.h"
#include "game/gameplay/Constants.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/SoundsManager.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// The reset is done at both ends, so a test neither inherits static state nor leaves it behind.
// The destructor's body runs while the world `t` still exists, as members are destroyed after it.
struct FrontEnd {
  FrontEnd() {
    // A test that went home from gameplay leaves this true, and the next menu would then keep its
    // login reward closed.
    MainMenuHandler::gameplayback = false;
    Device::ResetForTests();
    content::RegisterScenes(t.world());
  }
  ~FrontEnd() {
    MainMenuHandler::gameplayback = false;
    // The settings test ends on level 0, which would otherwise carry over into later tests.
    QualitySettings::SetQualityLevel(2);
    Device::ResetForTests();
  }
  // Starts at the menu as after the splash; `firstPlay` 0 is the first menu start.
  MainMenuHandler& Menu(int firstPlay = 1) {
    // Must be written before the scene loads, because the menu decides on the story as it starts
    // and then stores 1 itself.
    Constants::SetPref("FirstPlay", firstPlay);
    t->LoadSceneImmediate("MainMenu");
    t.Step(1);
    return *MainMenuHandler::Instance;
  }
  // Looks through the world's whole object list and skips objects waiting to be destroyed, which
  // may be left from the scene before. If several share the name the last one is returned; if none
  // has it, null.
  GameObject* Named(const std::string& name) const {
    GameObject* found = nullptr;
    for (auto& o : t.world().AllObjects())
      if (o->name() == name && !o->IsPendingDestroy()) found = o.get();
    return found;
  }
  // A panel under a hidden parent counts as not shown. A name that does not exist also gives
  // false, so false alone does not tell a hidden panel from a missing one.
  bool Shown(const std::string& name) const {
    GameObject* go = Named(name);
    return go && go->activeInHierarchy();
  }
  // False when the object or its Button is missing, and also when Click refuses, as it does on a
  // button that is not interactable.
  bool Press(const std::string& name) {
    GameObject* go = Named(name);
    Button* b = go ? go->GetComponent<Button>() : nullptr;
    return b && b->Click();
  }
  // Counts one-shot "click" sounds in the silent backend's event list, which holds earlier ones
  // too; callers therefore compare the counts before and after a press.
  size_t Clicks() {
    size_t n = 0;
    for (const AudioEvent& e : t->GetOrAddSystem<AudioSystem>().Silent()->Events())
      if (e.kind == AudioEventKind::OneShot && e.clip == "click") ++n;
    return n;
  }
  // Mutable because the const lookups above go through the world's non-const access.
  mutable TestWorld t;
};

}  // namespace

TEST(FrontEnd, FirstLaunchAsksConsentAndGivesTheFirstWallet) {
  FrontEnd f;
  // An odd amount beforehand shows that the first launch overwrites the wallet with 1000 and does
  // not merely fill in a missing value.
  Constants::SetPref(Constants::Cash, 5);
  ASSERT_TRUE(f.t->LoadSceneImmediate("Splash"));
  f.t.Step(1);
  EXPECT_EQ(Constants::Getprefs(Constants::Cash), 1000);
  EXPECT_TRUE(f.Shown("PrivacyPanel"));
  EXPECT_FALSE(f.Shown("LoadingPanel"));
  // More than twice the 8 s wait, so a timer running behind the consent panel would have loaded
  // the menu by now.
  f.t.RunSeconds(20);
  EXPECT_EQ(f.t->activeSceneName(), "Splash") << "waits for consent";

  ASSERT_TRUE(f.Press("PrivacyLinkButton"));
  ASSERT_EQ(Device::OpenedUrls().size(), 1u);
  // rfind with start 0 can match only at the very beginning, so this tests the prefix.
  EXPECT_EQ(Device::OpenedUrls()[0].rfind("https://", 0), 0u);

  ASSERT_TRUE(f.Press("PrivacyAccept"));
  EXPECT_EQ(Constants::Getprefs("gdprok"), 1);
  EXPECT_FALSE(f.Shown("PrivacyPanel"));
  EXPECT_TRUE(f.Shown("LoadingPanel"));
  f.t.RunSeconds(7.9f);
  EXPECT_EQ(f.t->activeSceneName(), "Splash");
  f.t.RunSeconds(0.2f);
  EXPECT_EQ(f.t->activeSceneName(), "MainMenu");
  // Still 1000 after the scene change: the menu neither resets the wallet nor adds to it.
  EXPECT_EQ(Constants::Getprefs(Constants::Cash), 1000);
}

TEST(FrontEnd, LaunchAfterConsentLoadsTheMenuWithTheWalletUntouched) {
  FrontEnd f;
  Constants::SetPref("gdprok", 1);
  // 7 differs from the first wallet's 1000, so a second grant would show.
  Constants::SetPref(Constants::Cash, 7);
  f.t->LoadSceneImmediate("Splash");
  f.t.Step(1);
  EXPECT_FALSE(f.Shown("PrivacyPanel"));
  EXPECT_TRUE(f.Shown("LoadingPanel"));
  f.t.RunSeconds(8.1f);
  EXPECT_EQ(f.t->activeSceneName(), "MainMenu");
  EXPECT_EQ(Constants::Getprefs(Constants::Cash), 7);
  EXPECT_EQ(f.t->FindObjectsOfType<SoundsManager>().size(), 1u);
}

TEST(FrontEnd, FirstMenuStartShowsTheStoryAndTheLoginReward) {
  FrontEnd f;
  MainMenuHandler& menu = f.Menu(0);
  EXPECT_EQ(Constants::Getprefs("FirstPlay"), 1) << "written at once";
  EXPECT_TRUE(menu.DialoguePanel->activeSelf());
  EXPECT_FALSE(menu.MainMenu->activeSelf());
  EXPECT_TRUE(menu.DailyReward->activeSelf());
  EXPECT_FALSE(menu.Enviroment.Get() == nullptr);
  EXPECT_TRUE(menu.Enviroment->activeSelf());
  EXPECT_EQ(Device::SleepTimeout(), Device::NeverSleep);
  f.t.RunSeconds(0.5f);
  auto* story = menu.DialoguePanel->GetComponent<DialogueManager>();
  ASSERT_NE(story, nullptr);
  EXPECT_TRUE(story->isTyping);
  EXPECT_FALSE(story->dialogueText->text().empty()) << "the first page is being typed";
}

TEST(FrontEnd, StoryTypesEachPageThenEndsInTheMenu) {
  FrontEnd f;
  MainMenuHandler& menu = f.Menu(0);
  auto* story = menu.DialoguePanel->GetComponent<DialogueManager>();
  ASSERT_NE(story, nullptr);
  // Two pages of known length replace the scene's own. At 0.05 s a character the first takes 40 ×
  // 0.05 = 2 s, so the checks at 1.9 s and 2.1 s lie on either side of its end.
  story->dialogues = {{std::string(40, 'a'), "p0", false}, {"", "p1", true}};
  story->index = 0;
  // The menu has already started typing its own first page; left running, that routine would go on
  // alongside the new one.
  story->StopAllRoutines();
  story->StartDialogue();
  Button& cont = *story->continueButton;
  AudioSource& voice = *story->audioSource;
  EXPECT_TRUE(voice.isPlaying());
  f.t.RunSeconds(1.9f);
  EXPECT_FALSE(cont.interactable());
  EXPECT_FALSE(cont.Click()) << "no continue while typing";
  f.t.RunSeconds(0.2f);
  EXPECT_TRUE(cont.interactable()) << "40 characters at 0.05 s";
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_EQ(story->dialogueText->text(), std::string(40, 'a'));

  EXPECT_FALSE(story->continueAdImage->activeSelf());
  ASSERT_TRUE(cont.Click());
  EXPECT_TRUE(story->continueAdImage->activeSelf()) << "the last page tells an ad may follow";
  // No step is taken after the click, so the page must be finished within the click itself.
  EXPECT_TRUE(cont.interactable()) << "an empty page is typed at once";
  ASSERT_TRUE(cont.Click());
  EXPECT_FALSE(menu.DialoguePanel->activeSelf());
  EXPECT_TRUE(menu.MainMenu->activeSelf());
  EXPECT_TRUE(menu.RoyalPassPanel->activeSelf());
}

TEST(FrontEnd, ThePanelChainWalksToGameplayTwoSecondsAfterTheLastChoice) {
  FrontEnd f;
  // Capture goes on before the press and off straight after the checks, so the presses further
  // down are not recorded and later tests do not find it switched on.
  Analytics::SetCapture(true);
  MainMenuHandler& menu = f.Menu();
  EXPECT_TRUE(menu.MainMenu->activeSelf());
  ASSERT_TRUE(f.Press("PlayButton"));
  ASSERT_EQ(Analytics::Captured().size(), 1u);
  EXPECT_EQ(Analytics::Captured()[0].name, "On_Press_Play");
  EXPECT_TRUE(Analytics::Captured()[0].parameters.empty());
  Analytics::SetCapture(false);
  EXPECT_TRUE(f.Shown("ModeSelection"));
  ASSERT_TRUE(f.Press("ModeCard2"));
  // The card's number is what gets stored, and the highlight with the same index is the one lit.
  EXPECT_EQ(Constants::Getprefs(Constants::SelectedMode), 2);
  EXPECT_TRUE(menu.Hover[2]->activeSelf());
  EXPECT_FALSE(menu.Hover[0]->activeSelf());
  ASSERT_TRUE(f.Press("EnvCard1"));
  ASSERT_TRUE(f.Press("HeroSelect"));
  ASSERT_TRUE(f.Press("AccessorySelect"));
  ASSERT_TRUE(f.Press("WeaponSelect"));
  EXPECT_TRUE(menu.Loading->activeSelf());
  // Together with the 0.2 s below this puts the scene change between 1.9 s and 2.1 s after the
  // weapon was chosen.
  f.t.RunSeconds(1.9f);
  EXPECT_EQ(f.t->activeSceneName(), "MainMenu");
  f.t.RunSeconds(0.2f);
  EXPECT_EQ(f.t->activeSceneName(), "Gameplay");
  EXPECT_EQ(GameManagerSteal::CurrentMode, GameMode::All);
}

TEST(FrontEnd, BackStepsAndTheirClicks) {
  // Each row gives a back button, the panel it closes, the panel it opens and whether a click is
  // heard; the hero panel's is the one expected to be silent.
  const struct {
    const char* button;
    const char* from;
    const char* to;
    bool click;
  } cases[] = {
      {"ModeBack", "ModeSelection", "MainMenuPanel", true},
      {"EnvBack", "EnvSelection", "ModeSelection", true},
      {"HeroBack", "HeroSelection", "EnvSelection", false},
      {"AccessoryBack", "ShovelSelection", "HeroSelection", true},
      {"WeaponBack", "WeaponSelection", "ShovelSelection", true},
  };
  for (const auto& c : cases) {
    FrontEnd f;
    MainMenuHandler& menu = f.Menu();
    // The row's panel is opened directly instead of walking the chain to it. The main menu is
    // hidden first, or the ModeBack row would find its target already shown.
    menu.MainMenu->SetActive(false);
    f.Named(c.from)->SetActive(true);
    const size_t before = f.Clicks();
    ASSERT_TRUE(f.Press(c.button)) << c.button;
    EXPECT_FALSE(f.Shown(c.from)) << c.button;
    EXPECT_TRUE(f.Shown(c.to)) << c.button;
    EXPECT_EQ(f.Clicks() - before, c.click ? 1u : 0u) << c.button;
  }
  FrontEnd f;
  MainMenuHandler& menu = f.Menu();
  menu.ShovelSelection->SetActive(true);
  // Called directly, as this operation is a second way back besides the one the AccessoryBack
  // button took in the table.
  menu.OnPress_SelectionBack();
  EXPECT_TRUE(menu.heroSelection->activeSelf()) << "both accessory back operations lead to the hero panel";
}

TEST(FrontEnd, HomeFromGameplayKeepsTheLoginRewardClosed) {
  FrontEnd f;
  f.Menu();
  EXPECT_TRUE(f.Shown("DailyRewardPanel")) << "at launch it opens by itself";
  f.t->LoadScene("Gameplay");
  f.t.Step(2);
  ASSERT_TRUE(GameManagerSteal::instance);
  GameManagerSteal::instance->OnPress_Home();
  f.t.Step(2);
  ASSERT_EQ(f.t->activeSceneName(), "MainMenu");
  // This flag is what tells a return from gameplay from a launch.
  EXPECT_TRUE(MainMenuHandler::gameplayback);
  EXPECT_FALSE(f.Shown("DailyRewardPanel"));
  EXPECT_TRUE(f.Shown("MainMenuPanel"));
  ASSERT_TRUE(f.Press("DailyRewardButton"));
  EXPECT_TRUE(f.Shown("DailyRewardPanel")) << "the menu's button still opens it";
}

// A scene's sky, ambient and fog are its own: the town's day-night sky does not follow the
// player back to the menu.
TEST(FrontEnd, HomeFromTheTownGivesTheMenuItsOwnRenderSettings) {
  FrontEnd f;
  f.Menu();
  // A copy, not a reference: the current settings change with the town, and the comparison at the
  // end needs the menu's first values.
  const SceneRenderSettings fresh = RenderSettings::current();
  const auto freshLight = gl::GlSceneRenderer::SceneLighting(f.t.world(), Camera::main());
  EXPECT_FALSE(fresh.skybox) << "the menu's sky is its camera's background";
  f.t->LoadScene("Gameplay");
  f.t.Step(2);
  f.t.RunSeconds(25.f);  // past the first sunset: the night sky is current
  ASSERT_TRUE(RenderSettings::skybox());
  // Without a real change in the town, the equality after the return would prove nothing.
  EXPECT_NE(RenderSettings::current(), fresh);
  ASSERT_TRUE(GameManagerSteal::instance);
  GameManagerSteal::instance->OnPress_Home();
  f.t.Step(2);
  ASSERT_EQ(f.t->activeSceneName(), "MainMenu");
  EXPECT_EQ(RenderSettings::current(), fresh);
  // Compares what the renderer derives from the scene as well, so a leftover that the settings
  // alone do not show is caught too.
  const auto back = gl::GlSceneRenderer::SceneLighting(f.t.world(), Camera::main());
  EXPECT_EQ(back.sky, freshLight.sky);
  EXPECT_EQ(back.ground, freshLight.ground);
  EXPECT_EQ(back.ambient, freshLight.ambient);
  EXPECT_EQ(back.light, freshLight.light);
  // Pins one actual value, since the comparisons above would also pass if both visits were wrong
  // in the same way.
  EXPECT_EQ(back.sky, Color(0.3f, 0.5f, 0.9f, 1.f));
}

TEST(FrontEnd, CountersAndFreeCoins) {
  // From a thousand on the counter shortens the amount: 1500 / 1000 gives 1.5K, while 250 is
  // written out.
  const struct {
    int cash;
    const char* text;
  } cases[] = {{250, "$250$"}, {1500, "$1.5K$"}};
  for (const auto& c : cases) {
    FrontEnd f;
    Constants::SetPref(Constants::Cash, c.cash);
    MainMenuHandler& menu = f.Menu();
    EXPECT_EQ(menu.cashText->text(), c.text);
    EXPECT_EQ(menu.cashText2->text(), c.text);
  }
  FrontEnd f;
  Constants::SetPref(Constants::Cash, 250);
  MainMenuHandler& menu = f.Menu();
  Device::SetInternetReachability(Device::Reachability::NotReachable);
  const size_t before = f.Clicks();
  ASSERT_TRUE(f.Press("FreeCoinsButton"));
  EXPECT_EQ(f.Clicks() - before, 1u);
  EXPECT_EQ(Constants::Getprefs(Constants::Cash), 250) << "offline: click only";
  Device::SetInternetReachability(Device::Reachability::ViaLocalNetwork);
  ASSERT_TRUE(f.Press("FreeCoinsButton"));
  ASSERT_TRUE(menu.mediation);
  // The press only registers the reward: the pending entry names the method to call and the menu
  // as its target, and the wallet is not touched yet. The method is compared by address, so it
  // must be that very object and not an equal name.
  EXPECT_EQ(menu.mediation->pendingReward().method, &MainMenuHandler::kAddCoins);
  EXPECT_EQ(menu.mediation->pendingReward().target.Get(), &menu);
  menu.AddCoins();  // the video's grant
  // 250 + 100 for one video.
  EXPECT_EQ(Constants::Getprefs(Constants::Cash), 350);
  EXPECT_EQ(menu.cashText->text(), "$350$");
  EXPECT_TRUE(menu.coinParticle->activeSelf());
  auto* coins = menu.coinParticle->GetComponent<ParticleSystem>();
  ASSERT_TRUE(coins);
  f.t.RunSeconds(0.2f);
  EXPECT_GE(coins->particleCount(), 10u) << "a burst of coins";
  f.t.RunSeconds(1.f);
  EXPECT_EQ(coins->particleCount(), 0u) << "and then nothing";
}

TEST(FrontEnd, SettingsSwitchesWriteTheVolumesThroughTheAudioService) {
  FrontEnd f;
  f.Menu();
  ASSERT_TRUE(f.Press("SettingsButton"));
  ASSERT_TRUE(f.Shown("SettingsPanel"));
  auto* settings = f.Named("SettingsPanel")->GetComponent<SettingsListner>();
  EXPECT_EQ(settings->versionTxt->text(), "V" + Device::ApplicationVersion());
  SoundsManager& sounds = *SoundsManager::instance;

  ASSERT_TRUE(f.Press("MusicSwitch"));
  // The fallback of -1 tells a stored 0 from a value that was never written.
  EXPECT_FLOAT_EQ(Prefs::GetFloat("MusicVolume", -1.f), 0.f);
  EXPECT_FALSE(sounds.musicSource->isPlaying());
  EXPECT_TRUE(settings->MusicOff->activeSelf());
  ASSERT_TRUE(f.Press("MusicSwitch"));
  EXPECT_FLOAT_EQ(Prefs::GetFloat("MusicVolume", -1.f), 1.f);
  EXPECT_TRUE(sounds.musicSource->isPlaying());
  EXPECT_EQ(sounds.musicSource->clip(), sounds.gameBG.front()) << "the first gameplay track, not the menu's";

  ASSERT_TRUE(f.Press("SoundSwitch"));
  EXPECT_FLOAT_EQ(Prefs::GetFloat("SoundVolume", -1.f), 0.f);
  ASSERT_TRUE(f.Press("SoundSwitch"));
  EXPECT_FLOAT_EQ(Prefs::GetFloat("SoundVolume", -1.f), 1.f);

  // High comes first so that Low has a highlight to take away; afterwards index 0 alone may be
  // lit.
  ASSERT_TRUE(f.Press("QualityHigh"));
  ASSERT_TRUE(f.Press("QualityLow"));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_TRUE(settings->ControlsHover[0]->activeSelf());
  EXPECT_FALSE(settings->ControlsHover[1]->activeSelf());
  EXPECT_FALSE(settings->ControlsHover[2]->activeSelf());

  // Closed with music off and opened again: the flags say on, so the first press switches off again.
  ASSERT_TRUE(f.Press("MusicSwitch"));
  // Stops time beforehand, so that the close button can be seen setting the scale back to 1.
  f.t->SetTimeScale(0.f);
  ASSERT_TRUE(f.Press("SettingsClose"));
  EXPECT_EQ(f.t->time().timeScale, 1.f);
  EXPECT_FALSE(f.Shown("SettingsPanel"));
  ASSERT_TRUE(f.Press("SettingsButton"));
  ASSERT_TRUE(f.Press("MusicSwitch"));
  // The volume was already 0 when the panel was closed. Had the switch taken its state from the
  // stored volume, this press would have written 1.
  EXPECT_FLOAT_EQ(Prefs::GetFloat("MusicVolume", -1.f), 0.f);
  EXPECT_FALSE(sounds.musicSource->isPlaying());
}

TEST(FrontEnd, ExitAndWebPages) {
  FrontEnd f;
  f.Menu();
  ASSERT_TRUE(f.Press("ExitButton"));
  EXPECT_TRUE(f.Shown("ExitPanel"));
  EXPECT_FALSE(f.Shown("MainMenuPanel"));
  ASSERT_TRUE(f.Press("ExitNo"));
  EXPECT_TRUE(f.Shown("MainMenuPanel"));
  ASSERT_TRUE(f.Press("MoreGamesButton"));
  ASSERT_TRUE(f.Press("RateUsButton"));
  // An exact count works because the fixture cleared the device's records; each of the two buttons
  // adds one page.
  EXPECT_EQ(Device::OpenedUrls().size(), 2u);
  ASSERT_TRUE(f.Press("ExitButton"));
  ASSERT_TRUE(f.Press("ExitYes"));
  // The device only records the request, so the test process carries on and can read it.
  EXPECT_TRUE(Device::QuitRequested());
}
