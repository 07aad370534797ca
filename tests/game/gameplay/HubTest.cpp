/*
 * Runs the gameplay hub through its wallet, mode, pause, message and item selection handlers. Most
 * tests use GameplayFixture, press buttons by name or call the handlers directly, and then read
 * panels, stored preferences and the log. Two tests build a bare hub instead, to isolate its start
 * or to leave its references empty. Scene changes take effect on a later step, so those tests step
 * once before they look at the new scene.
 */
#include <gtest/gtest.h>

#include <limits>

#include "content/Scenes.h"
#include "engine/audio/detail/AudioSystem.h"
#include "engine/audio/detail/SilentAudioBackend.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/gameplay/Constants.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/ItemsChanger.h"
#include "game/gameplay/SoundsManager.h"
#include "tests/support/GameplayFixture.h"

using namespace engine;
using engine::testing::TestWorld;

using testsupport::GameplayFixture;

// The wallet counter is right at once, while the restore runs later: its log line is missing
// straight after the start and present half a second on.
TEST(Hub, FirstRunShowsTheWalletAndSchedulesTheRestore) {
  GameplayFixture f(1500);
  ASSERT_NE(f.hub, nullptr);
  EXPECT_EQ(f.Counter(), "$1.5K$");
  EXPECT_EQ(f.hub->currenttriggeredHouse, -1);
  EXPECT_EQ(f.hub->currentTriggeredWeapon, -1);
  EXPECT_FALSE(f.t.log().Contains("LOAD Brainrots : "));
  f.t.RunSeconds(0.5f);
  EXPECT_TRUE(f.t.log().Contains("LOAD Brainrots : "));
  ASSERT_TRUE(SoundsManager::instance);
  auto* silent = f.t->GetSystem<AudioSystem>()->Silent();
  ASSERT_NE(silent, nullptr);
  bool gameMusic = false;
  // The backend records audio events without sound. One Play event for either of the two tracks is
  // enough, so the test does not depend on which one is chosen.
  for (const auto& e : silent->Events())
    gameMusic |= e.kind == AudioEventKind::Play && (e.clip == "music_town" || e.clip == "music_chase");
  EXPECT_TRUE(gameMusic);
}

// Stored values 1 and 2 replace the current mode. 7 and -1 match no mode and must leave it as it
// was, which is why those rows have the same mode before and after.
TEST(Hub, StoredModeSetsTheCurrentModeOnlyWhenValid) {
  struct Case {
    int stored;
    GameMode before, after;
  };
  const Case cases[] = {{1, GameMode::Brainrot, GameMode::Car},
                        {2, GameMode::Car, GameMode::All},
                        {7, GameMode::Brainrot, GameMode::Brainrot},
                        {-1, GameMode::Car, GameMode::Car}};
  for (const auto& c : cases) {
    TestWorld t;
    // Both values are set before the hub exists, because the hub takes the stored mode over when
    // it starts.
    Constants::SetPref(Constants::SelectedMode, c.stored);
    GameManagerSteal::CurrentMode = c.before;
    t->CreateGameObject("hub")->AddComponent<GameManagerSteal>();
    t.Step(1);
    EXPECT_EQ(GameManagerSteal::CurrentMode, c.after) << c.stored;
  }
  // CurrentMode is static and outlives each TestWorld, so it is put back for the tests that run
  // after this one.
  GameManagerSteal::CurrentMode = GameMode::Brainrot;
}

TEST(Hub, WalletOperationsAndCounter) {
  GameplayFixture f(10);
  // The wallet may go below zero: 10 - 20 gives -10, and the counter shows the sign after the
  // leading dollar.
  f.hub->SubtractCoins(20);
  EXPECT_EQ(Constants::Getprefs(Constants::Cash), -10);
  EXPECT_EQ(f.Counter(), "$-10$");
  // -10 + 1000009 = 999999. One short of a million is still written in thousands and rounds up to
  // 1000K, and the next coin switches the counter to 1M.
  f.hub->AddCoins(999999 + 10);
  EXPECT_EQ(f.Counter(), "$1000K$");
  f.hub->AddCoins(1);
  EXPECT_EQ(f.Counter(), "$1M$");
  // The coin effect restarts even for 0.
  GameObject* effect = f.hub->coinAttractPanel.Get();
  // Switched off by hand, so that finding it active afterwards can only come from the payment of
  // 0.
  effect->SetActive(false);
  f.hub->AddCoins(0);
  EXPECT_TRUE(effect->activeSelf());
  // Never wraps.
  f.hub->AddCoins(std::numeric_limits<int>::max());
  EXPECT_EQ(Constants::Getprefs(Constants::Cash), std::numeric_limits<int>::max());
  // Writes the preference directly to start 5 above the smallest int. Taking 10 would go 5 below
  // it, so the result has to stop at the limit.
  Constants::SetPref(Constants::Cash, std::numeric_limits<int>::min() + 5);
  f.hub->SubtractCoins(10);
  EXPECT_EQ(Constants::Getprefs(Constants::Cash), std::numeric_limits<int>::min());
  EXPECT_EQ(f.t.prefs().SaveCount(), 0) << "the wallet is written without an explicit save";
}

// The coin effect is one short burst: coins on screen at once, none left a second later,
// and the next payment bursts again.
TEST(Hub, TheCoinEffectIsAShortBurstThatIsGone) {
  GameplayFixture f(10);
  GameObject* effect = f.hub->coinAttractPanel.Get();
  ASSERT_TRUE(effect);
  auto* coins = effect->GetComponent<ParticleSystem>();
  ASSERT_TRUE(coins);
  EXPECT_EQ(coins->particleCount(), 0u) << "nothing shows before a payment";
  // The second pass checks that a finished burst can start again, as the system has stopped by
  // itself at the end of the first.
  for (int payment = 0; payment < 2; ++payment) {
    f.hub->AddCoins(5);
    f.t.RunSeconds(0.2f);
    EXPECT_GE(coins->particleCount(), 10u) << payment;
    EXPECT_TRUE(coins->isPlaying());
    // Now 1.2 s after the payment, by which time both the emission and the last particle must be
    // over.
    f.t.RunSeconds(1.f);
    EXPECT_EQ(coins->particleCount(), 0u) << payment;
    EXPECT_FALSE(coins->isPlaying()) << payment;
  }
}

// Covers the way out of a paused game. The time scale has to return to 1 on the way, or the menu
// would open frozen.
TEST(Hub, PauseThenHomeRunsTheMenuAtTimeScaleOne) {
  GameplayFixture f;
  ASSERT_TRUE(f.ButtonNamed("PauseButton")->Click());
  EXPECT_EQ(f.t->time().timeScale, 0.f);
  EXPECT_TRUE(f.hub->pausePanel->activeSelf());
  f.t.Step(1);
  ASSERT_TRUE(f.ButtonNamed("HomeButton")->Click()) << "clicks work while paused";
  // The loading panel appears within the click itself. The scene is replaced only during the next
  // step.
  EXPECT_TRUE(f.hub->loadingPanel->activeSelf());
  f.t.Step(1);
  EXPECT_EQ(f.t->activeSceneName(), "MainMenu");
  EXPECT_EQ(f.t->time().timeScale, 1.f);
  EXPECT_TRUE(MainMenuHandler::gameplayback);
  // The static instance is a handle that turns empty when its object is destroyed, so nothing
  // keeps pointing at the old hub.
  EXPECT_FALSE(GameManagerSteal::instance) << "the hub went with its scene";
}

TEST(Hub, ResumeRestartAndMessage) {
  GameplayFixture f;
  f.hub->OnPress_Pause();
  f.ButtonNamed("ResumeButton")->Click();
  EXPECT_EQ(f.t->time().timeScale, 1.f);
  EXPECT_FALSE(f.hub->pausePanel->activeSelf());

  f.hub->ShowMessage("Not enough cash to buy brainrot!");
  EXPECT_TRUE(f.hub->MessagePanel->activeSelf());
  EXPECT_EQ(f.hub->MessageText->text(), "Not enough cash to buy brainrot!");
  f.ButtonNamed("MessageClose")->Click();
  EXPECT_FALSE(f.hub->MessagePanel->activeSelf());

  // A handle, not a raw pointer: after the reload it can be asked whether the old hub is gone.
  Handle<GameManagerSteal> old = f.hub;
  // Restarting from the paused state also shows that the reload sets the time scale back to 1.
  f.hub->OnPress_Pause();
  f.ButtonNamed("RestartButton")->Click();
  f.t.Step(1);
  EXPECT_EQ(f.t->activeSceneName(), "Gameplay");
  EXPECT_FALSE(old);
  EXPECT_TRUE(GameManagerSteal::instance);
  EXPECT_EQ(f.t->time().timeScale, 1.f);
  EXPECT_EQ(f.t->FindObjectsOfType<SoundsManager>().size(), 1u) << "the audio service is not duplicated";
}

// Nothing but the hub exists here, so each panel, camera and text reference is empty and every
// handler has to cope with that. The wallet must still change, which the final 5 shows.
TEST(Hub, HandlersWithoutTheirSceneObjectsDoNotCrash) {
  TestWorld t;
  auto* hub = t->CreateGameObject("hub")->AddComponent<GameManagerSteal>();
  t.Step(1);
  hub->AddCoins(5);
  hub->ShowMessage("x");
  hub->OnPress_Selection();
  hub->OnPress_SaveSelection();
  hub->OnPress_Pause();
  hub->OnPress_Resume();
  EXPECT_EQ(Constants::Getprefs(Constants::Cash), 5);
}

// Stored mode 0 offers only the brainrot tab, 1 only the car tab and 2 both. The weapon panel
// comes first in each of them.
TEST(ItemSelection, OpeningShowsTheWeaponPanelFirstAndTabsFollowTheMode) {
  struct Case {
    int mode;
    bool brainrotTab, carTab;
  };
  for (const Case c : {Case{0, true, false}, Case{1, false, true}, Case{2, true, true}}) {
    GameplayFixture f(0, c.mode);
    f.ButtonNamed("SelectionButton")->Click();
    auto* tabs = f.hub->itemChangePanel->GetComponent<ItemsChanger>();
    ASSERT_NE(tabs, nullptr);
    f.t.Step(1);  // the tab layout is set at its first run
    EXPECT_EQ(tabs->brainrotButton->activeSelf(), c.brainrotTab) << c.mode;
    EXPECT_EQ(tabs->carButton->activeSelf(), c.carTab) << c.mode;
    EXPECT_TRUE(tabs->weaponPanel->activeSelf());
    // Opening the selection swaps the player's controls for the selection camera. Saving closes
    // the panel and brings the player camera back.
    EXPECT_FALSE(f.hub->playerControls->activeSelf());
    EXPECT_TRUE(f.hub->selectionCam->activeSelf());
    f.ButtonNamed("HeroesTab")->Click();
    EXPECT_TRUE(tabs->heroPanel->activeSelf());
    EXPECT_FALSE(tabs->weaponPanel->activeSelf());
    f.ButtonNamed("SaveSelectionButton")->Click();
    EXPECT_FALSE(f.hub->itemChangePanel->activeSelf());
    EXPECT_TRUE(f.hub->playerCam->activeSelf());
    // The heroes tab was the last one shown, so this opening fails the check if the panel merely
    // remembers its state.
    f.hub->OnPress_Selection();
    EXPECT_TRUE(tabs->weaponPanel->activeSelf()) << "each opening starts at the weapon panel";
    EXPECT_FALSE(tabs->heroPanel->activeSelf());
  }
}

// 7 matches no mode, so neither tab is hidden, unlike modes 0 and 1, which each hide one.
TEST(ItemSelection, UnknownStoredModeLeavesTheTabsAsLaidOut) {
  GameplayFixture f(0, 7);
  f.hub->OnPress_Selection();
  f.t.Step(1);
  auto* tabs = f.hub->itemChangePanel->GetComponent<ItemsChanger>();
  EXPECT_TRUE(tabs->carButton->activeSelf());
  EXPECT_TRUE(tabs->brainrotButton->activeSelf());
  EXPECT_EQ(GameManagerSteal::CurrentMode, GameMode::Brainrot);
}
