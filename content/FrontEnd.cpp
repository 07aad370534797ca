/*
 * Builds the splash screen and the main menu screen: each function makes a canvas, its panels and
 * the component that runs the screen, then stores the panels in that component's fields. Buttons
 * reach their component by method name, or through a listener holding a Handle where the call
 * needs an argument. In the menu the MainMenuHandler has to exist before the panels, because the
 * helpers write into its fields and bind buttons to it. The panels put directly under the menu
 * canvas all start inactive, so nothing shows until one is switched on.
 */
#include "content/FrontEnd.h"

#include <string>
#include <tuple>
#include <vector>

#include "content/Carousels.h"
#include "content/Presentation.h"
#include "content/UiKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/ads/MediumBanner.h"
#include "game/ads/ShowBanner.h"
#include "game/frontend/DailyReward7.h"
#include "game/frontend/DialogueManager.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/frontend/SettingsListner.h"
#include "game/frontend/Spash.h"
#include "game/frontend/UiPopAnimation.h"
#include "game/gameplay/SoundsManager.h"

namespace content {

using namespace engine;
using ui::At;
using ui::Fill;

namespace {

// Turns a component that was just built into its object, for fields that hold a GameObject. The
// pointer is dereferenced, so it must not be null.
GameObject* Obj(Behaviour* b) { return &b->gameObject(); }

// Panels are opaque: one shown over another hides it.
const Color kPanel(0.12f, 0.14f, 0.22f, 1.f);
const Color kShade(0.05f, 0.05f, 0.08f, 1.f);
const Color kCard(0.25f, 0.45f, 0.8f, 1.f);
// Translucent, because it is laid over a whole card and the label has to stay readable.
const Color kHighlight(1.f, 0.9f, 0.3f, 0.6f);
const Color kChosen(0.2f, 0.85f, 0.35f, 1.f);

constexpr const char* kPrivacyUrl = "https://brainrot-town.example/privacy";
constexpr const char* kMoreGamesUrl = "https://brainrot-town.example/games";
constexpr const char* kRateUsUrl = "https://brainrot-town.example/rate";

// Shared by both screens. The panel comes back inactive, and the caller stores it in the Loading
// field of its own component.
GameObject* MakeLoading(World& w, Transform* parent) {
  GameObject* loading = ui::MakePanel(w, parent, "LoadingPanel", Fill(), Color::Black(), false);
  ui::MakeText(w, &loading->transform(), "LoadingText", At(0.5f, 0.5f, 0, 0, 800, 120), "Loading...", 64);
  loading->AddComponent<MediumBanner>();  // the medium rectangle while loading
  return loading;
}

// The mark of a chosen option: a bright frame along the button's edges, so the label stays
// clear and the button keeps its own colour (a wash over it reads as disabled).
GameObject* ChosenFrame(World& w, Transform* button, const std::string& name, bool active) {
  GameObject* frame = w.CreateGameObject(name, button);
  frame->SetLayer(5);
  auto* rect = frame->AddComponent<UIRect>();
  // Anchors on opposite corners with no extra size make the frame exactly as large as the button,
  // so the edges below can be anchored to the frame for a button of any size.
  rect->sizeDelta = {0, 0};
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  constexpr float t = 12;  // edge thickness
  // Each entry gives the two anchors, the offset and the size, in the order bottom, top, left,
  // right. With t = 12 the bottom edge is stretched across the width, 12 high and centred 6 above
  // the border, so it covers 0 to 12 and stays inside the button.
  const ui::Rect edges[] = {{{0, 0}, {1, 0}, {0, t / 2}, {0, t}},
                            {{0, 1}, {1, 1}, {0, -t / 2}, {0, t}},
                            {{0, 0}, {0, 1}, {t / 2, 0}, {t, 0}},
                            {{1, 0}, {1, 1}, {-t / 2, 0}, {t, 0}}};
  // The edges lie over the button, so they are taken out of hit testing; otherwise a press on the
  // border would land on the frame instead.
  for (int i = 0; i < 4; ++i)
    ui::MakePanel(w, &frame->transform(), name + "Edge" + std::to_string(i), edges[i], kChosen)
        ->GetComponent<Image>()
        ->raycastTarget = false;
  // The edges are children of the frame, so switching this one object shows or hides the whole
  // mark.
  frame->SetActive(active);
  return frame;
}

// Hover and modePop each get one entry per card, in card order, so index i means the same card in
// both lists and in the calls made on a press.
void BuildModeCards(World& w, GameObject* panel, MainMenuHandler& menu) {
  const char* modes[] = {"Brainrots", "Cars", "Everything"};
  // The listeners keep a handle, not a pointer: if the menu is gone when a press arrives, Get()
  // gives null and the press does nothing.
  Handle<MainMenuHandler> self = &menu;
  for (int i = 0; i < 3; ++i) {
    // Centres fall at -480, 0 and 480; with cards 420 wide that leaves 60 units between
    // neighbours.
    Button* card = ui::MakeButton(w, &panel->transform(), "ModeCard" + std::to_string(i),
                                  At(0.5f, 0.5f, (i - 1) * 480.f, 0, 420, 420), modes[i], nullptr, "");
    card->GetComponent<Image>()->color = kCard;
    GameObject* hover =
        ui::MakePanel(w, &card->transform(), "ModeHover" + std::to_string(i), Fill(), kHighlight, false);
    auto* pop = card->gameObject().AddComponent<UiPopAnimation>();
    // The pop animation starts disabled, so a card does not animate merely because its panel
    // opens; the menu gets a handle to it for switching it on.
    pop->SetEnabled(false);
    menu.Hover.push_back(hover);
    menu.modePop.push_back(Handle<Behaviour>(pop));
    // The card was made with no target or method, since a method bound by name carries no index.
    // This listener supplies it: card 2 calls both methods with 2.
    card->AddListener([self, i] {
      if (MainMenuHandler* m = self.Get()) {
        m->SelectedModeHover(i);
        m->OnPress_ModeSelect(i);
      }
    });
  }
}

// Works like the mode cards, without highlight or pop animation. The index is the position in
// envs, so reordering the labels changes which number a town sends to OnPress_EnvSelect.
void BuildEnvCards(World& w, GameObject* panel, MainMenuHandler& menu) {
  const char* envs[] = {"Day town", "Night town"};
  Handle<MainMenuHandler> self = &menu;
  for (int i = 0; i < 2; ++i) {
    Button* card =
        ui::MakeButton(w, &panel->transform(), "EnvCard" + std::to_string(i),
                       At(0.5f, 0.5f, (i == 0 ? -260.f : 260.f), 0, 460, 420), envs[i], nullptr, "");
    card->GetComponent<Image>()->color = kCard;
    card->AddListener([self, i] {
      if (MainMenuHandler* m = self.Get()) m->OnPress_EnvSelect(i);
    });
  }
}

void BuildStory(World& w, Transform* parent, MainMenuHandler& menu) {
  GameObject* panel = ui::MakePanel(w, parent, "DialoguePanel", Fill(), Color::Black(), false);
  menu.DialoguePanel = panel;
  // The component sits on the panel it is given as dialoguePanel, so it is inactive together with
  // the panel and gets no updates until the story is opened.
  auto* story = panel->AddComponent<DialogueManager>();
  story->dialoguePanel = panel;
  GameObject* bg = ui::MakePanel(w, &panel->transform(), "DialogueBackground", Fill(), Color::White());
  story->backgroundImage = bg->GetComponent<Image>();
  // The text box leaves the bottom-right corner to the continue button and the ad notice.
  GameObject* box =
      ui::MakePanel(w, &panel->transform(), "DialogueBox", At(0.5f, 0, -170, 230, 1460, 300), kShade);
  story->dialogueText =
      ui::MakeText(w, &box->transform(), "DialogueText", At(0.5f, 0.5f, 0, 0, 1380, 240), "", 44);
  // No action is bound here; the button is only handed to the DialogueManager. At the 1920-unit
  // reference width the text box ends at 960 - 170 + 730 = 1520 and this button starts at 1920 -
  // 190 - 150 = 1580, so they stay 60 apart.
  story->continueButton = ui::MakeButton(w, &panel->transform(), "ContinueButton",
                                         At(1, 0, -190, 80, 300, 100), "Continue", nullptr, "");
  // The notice carries its own dark plate: the page's background may be any colour.
  GameObject* notice =
      ui::MakePanel(w, &panel->transform(), "ContinueAdNotice", At(1, 0, -190, 190, 320, 80), kShade);
  ui::MakeText(w, &notice->transform(), "ContinueAdNoticeText", Fill(), "Ad may follow", 30);
  story->continueAdImage = notice;
  // A child of the panel, so the typing source is switched off along with the story.
  GameObject* voice = w.CreateGameObject("TypingSource", &panel->transform());
  story->audioSource = voice->AddComponent<AudioSource>();
  story->typingSound = MakeClip("typing", 0.4f);
  story->dialogues = {
      {"Welcome to Brainrot Town, where every street hides a brainrot worth stealing.", "story_town", false},
      {"Buy brainrots, guard your house and sneak into your neighbours' houses at night.", "story_houses",
       false},
      {"But watch out for the guards, and for the waves!", "story_waves", true},
  };
}

void BuildDailyReward(World& w, Transform* parent, MainMenuHandler& menu) {
  // Lives on an object of its own rather than on the panel, so the component stays active while
  // the panel is hidden.
  auto* reward = w.CreateGameObject("DailyRewardManager")->AddComponent<DailyReward7>();
  reward->secondsToWait = 24 * 60 * 60;
  GameObject* panel = ui::MakePanel(w, parent, "DailyRewardPanel", Fill(), kShade, false);
  // Both the menu and the reward component hold this panel, so either of them can switch it.
  menu.DailyReward = panel;
  reward->DailyRewardPanel = panel;
  Transform* p = &panel->transform();
  ui::MakeText(w, p, "DailyRewardTitle", At(0.5f, 0.85f, 0, 0, 1000, 110), "Daily Reward", 72);
  for (int day = 0; day < 7; ++day) {
    // The day is shown counting from 1 while the table counts from 0: index 0 reads "Day 1" above
    // the coins in kDayCoins[0].
    const std::string label =
        "Day " + std::to_string(day + 1) + "\n" + std::to_string(DailyReward7::kDayCoins[day]);
    // The claimed mark must be the button's first child, so the button is put together here.
    GameObject* go =
        ui::MakePanel(w, p, "DayButton" + std::to_string(day),
                      At(0.5f, 0.58f, (day - 3) * 240.f, 0, 210, 240), Color(0.95f, 0.75f, 0.2f, 1.f));
    ui::MakePanel(w, &go->transform(), "Claimed" + std::to_string(day), Fill(), Color(0.1f, 0.7f, 0.2f, 0.6f),
                  false);
    ui::MakeText(w, &go->transform(), "DayLabel" + std::to_string(day), Fill(), label, 36)->color =
        Color::Black();
    // Put together by hand, the button needs its own image named as target graphic and its method
    // bound explicitly.
    auto* b = go->AddComponent<Button>();
    b->targetGraphic = go->GetComponent<Image>();
    b->BindMethod(reward, "GetReward");
    go->AddComponent<UiPopAnimation>()->SetEnabled(false);
    // Every day starts locked and takes no press until its button is made interactable.
    b->SetInteractable(false);
    // Pushed in day order, so the position in rewardButton is the index of the day.
    reward->rewardButton.push_back(b);
  }
  reward->displayText = ui::MakeText(w, p, "DailyRewardStatus", At(0.5f, 0.36f, 0, 0, 1200, 90), "", 48);
  // Calls the same GetReward as the day buttons, so a claim runs through one method whichever
  // button is pressed.
  reward->Claim =
      Obj(ui::MakeButton(w, p, "ClaimButton", At(0.5f, 0.22f, 0, 0, 360, 110), "Claim", reward, "GetReward"));
  reward->ClaimNextBtn =
      Obj(ui::MakeButton(w, p, "ClaimNextButton", At(0.5f, 0.1f, 0, 0, 640, 100), "Watch video: next day now",
                         reward, "WatchVideoToGetNext", false));
  reward->Cross =
      Obj(ui::MakeButton(w, p, "DailyRewardClose", At(1, 1, -90, -80, 120, 110), "X", reward, "OnClose"));
  // Wide enough to hide the whole row of days rather than cut through its labels.
  GameObject* popup = ui::MakePanel(w, p, "RewardPopup", At(0.5f, 0.5f, 0, 0, 1760, 560), kPanel, false);
  // The day row reaches 3 * 240 + 105 = 825 units to each side of the centre and the popup 880, so
  // the outer days are covered too.
  reward->RewardPopup = popup;
  reward->rewardText =
      ui::MakeText(w, &popup->transform(), "RewardAmount", At(0.5f, 0.75f, 0, 0, 800, 100), "", 60);
  reward->rewardText2 =
      ui::MakeText(w, &popup->transform(), "RewardDay", At(0.5f, 0.55f, 0, 0, 800, 80), "", 40);
  ui::MakeButton(w, &popup->transform(), "DoubleRewardButton", At(0.5f, 0.3f, 0, 0, 460, 100),
                 "Double it (video)", reward, "DoubleReward");
  // OnClose serves both this button and the panel's X, so a change to it affects closing the popup
  // as well as closing the whole panel.
  ui::MakeButton(w, &popup->transform(), "RewardPopupClose", At(0.5f, 0.1f, 0, 0, 260, 90), "OK", reward,
                 "OnClose");
  GameObject* offline = ui::MakePanel(w, p, "NoInternetPopup", At(0.5f, 0.5f, 0, 0, 700, 200), kPanel, false);
  ui::MakeText(w, &offline->transform(), "NoInternetText", Fill(), "No internet connection", 44);
  reward->NoInternetConnectionPopup = offline;
}

void BuildSettings(World& w, Transform* parent, MainMenuHandler& menu) {
  // Modal: the panel's object spans the whole screen and takes every press outside its box,
  // so the menu's corner buttons cannot open panels under or over it.
  GameObject* panel = ui::MakePanel(w, parent, "SettingsPanel", Fill(), kShade, false);
  menu.settingPanel = panel;
  // The component goes on the full-screen object, while the controls go in the box below; their
  // anchors are therefore shares of the 1200 by 820 box, not of the screen.
  auto* settings = panel->AddComponent<SettingsListner>();
  Transform* p =
      &ui::MakePanel(w, &panel->transform(), "SettingsBox", At(0.5f, 0.5f, 0, 0, 1200, 820), kPanel)
           ->transform();
  ui::MakeText(w, p, "SettingsTitle", At(0.5f, 0.92f, 0, 0, 800, 100), "Settings", 64);
  Button* music =
      ui::MakeButton(w, p, "MusicSwitch", At(0.3f, 0.72f, 0, 0, 300, 110), "Music", settings, "StopMusic");
  settings->MusicOn =
      Obj(ui::MakeText(w, &music->transform(), "MusicOnIcon", At(1, 0.5f, 60, 0, 100, 60), "ON", 32));
  settings->MusicOff =
      Obj(ui::MakeText(w, &music->transform(), "MusicOffIcon", At(1, 0.5f, 60, 0, 100, 60), "OFF", 32));
  // ON and OFF stand on the same spot beside the switch, so one of them has to be hidden; the
  // music starts out showing ON. The sound switch below follows the same rule.
  settings->MusicOff.Get()->SetActive(false);
  Button* sound =
      ui::MakeButton(w, p, "SoundSwitch", At(0.7f, 0.72f, 0, 0, 300, 110), "Sound", settings, "StopSound");
  settings->SoundOn =
      Obj(ui::MakeText(w, &sound->transform(), "SoundOnIcon", At(1, 0.5f, 60, 0, 100, 60), "ON", 32));
  settings->SoundOff =
      Obj(ui::MakeText(w, &sound->transform(), "SoundOffIcon", At(1, 0.5f, 60, 0, 100, 60), "OFF", 32));
  settings->SoundOff.Get()->SetActive(false);
  const char* levels[][2] = {{"QualityLow", "Low"}, {"QualityMedium", "Medium"}, {"QualityHigh", "High"}};
  // Runs parallel to levels: row i gives the button's name and label, and entry i here the method
  // it calls. Keep the two in the same order.
  const char* methods[] = {"OnPress_Low", "OnPress_Medium", "OnPress_High"};
  for (int i = 0; i < 3; ++i) {
    Button* b = ui::MakeButton(w, p, levels[i][0], At(0.5f, 0.48f, (i - 1) * 330.f, 0, 300, 100),
                               levels[i][1], settings, methods[i]);
    // The frames are stored in the order low, medium, high. High, index 2, is the one marked when
    // the screen is built.
    settings->ControlsHover.push_back(
        ChosenFrame(w, &b->transform(), std::string(levels[i][0]) + "Hover", i == 2));
  }
  settings->versionTxt = ui::MakeText(w, p, "VersionText", At(0.5f, 0.3f, 0, 0, 400, 60), "", 32);
  Handle<SettingsListner> self = settings;
  // Uses a listener because PrivacyOpen takes the address as an argument.
  ui::MakeButton(w, p, "PrivacyButton", At(0.3f, 0.12f, 0, 0, 360, 100), "Privacy policy", nullptr, "")
      ->AddListener([self] {
        if (SettingsListner* s = self.Get()) s->PrivacyOpen(kPrivacyUrl);
      });
  // Close is bound to SaveSetting, and no other button in the box closes the panel by name, so
  // leaving the settings goes through that call.
  ui::MakeButton(w, p, "SettingsClose", At(0.7f, 0.12f, 0, 0, 300, 100), "Close", settings, "SaveSetting");
}

}  // namespace

void BuildSplashScreen(World& w) {
  GameObject* canvas = ui::MakeCanvas(w, "SplashCanvas");
  Transform* root = &canvas->transform();
  ui::MakePanel(w, root, "SplashBackground", Fill(), Color(0.15f, 0.1f, 0.3f, 1.f));
  ui::MakeText(w, root, "SplashTitle", At(0.5f, 0.86f, 0, 0, 1400, 200), "Brainrot Town", 110);

  // Kept on a separate object from the canvas. The privacy and loading panels start inactive and
  // are stored in its fields below, which is how the component reaches them.
  auto* spash = w.CreateGameObject("Spash")->AddComponent<Spash>();
  spash->privacyPolicyUrl = kPrivacyUrl;
  GameObject* privacy =
      ui::MakePanel(w, root, "PrivacyPanel", At(0.5f, 0.4f, 0, 0, 1300, 560), kPanel, false);
  ui::MakeText(
      w, &privacy->transform(), "PrivacyText", At(0.5f, 0.7f, 0, 0, 1200, 240),
      "We use your data to show ads and improve the game. Please read and accept our privacy policy.", 40);
  // Methods are named by string here, so the spelling has to match the one in Spash; renaming a
  // method there means changing the text here too.
  ui::MakeButton(w, &privacy->transform(), "PrivacyAccept", At(0.5f, 0.3f, 0, 0, 360, 110), "Accept", spash,
                 "AcceptPrivicy");
  ui::MakeButton(w, &privacy->transform(), "PrivacyLinkButton", At(0.5f, 0.1f, 0, 0, 420, 80),
                 "Privacy policy", spash, "PrivicyLink");
  spash->Privicy = privacy;
  // This loading panel already carries the medium banner from MakeLoading, so the splash has two
  // ad components on it, while the menu's loading panel has one.
  spash->Loading = MakeLoading(w, root);
  // The banner that loads while the splash loads goes with the splash.
  spash->Loading->AddComponent<ShowBanner>();
}

void BuildMainMenuScreen(World& w) {
  GameObject* environment = w.CreateGameObject("Enviroment");
  GameObject* camera = w.CreateGameObject("MenuCamera", &environment->transform());
  camera->SetTag("MainCamera");
  camera->transform().SetPosition({0, 2, -8});
  camera->AddComponent<Camera>()->backgroundColor = Color(0.3f, 0.5f, 0.9f, 1.f);
  // The camera is a child of this object, so it is off as well until the environment is switched
  // on; the coin burst added to the camera later follows the same switch.
  environment->SetActive(false);

  // On its own object, outside the canvas, so it stays active whichever panels are shown or
  // hidden.
  auto* menu = w.CreateGameObject("MainMenuHandler")->AddComponent<MainMenuHandler>();
  menu->Enviroment = environment;
  menu->moreGamesUrl = kMoreGamesUrl;
  menu->rateUsUrl = kRateUsUrl;

  GameObject* canvas = ui::MakeCanvas(w, "MainMenuCanvas");
  Transform* root = &canvas->transform();

  // Fully transparent, unlike the chain panels, so the camera's view shows behind the menu's
  // buttons.
  GameObject* main = ui::MakePanel(w, root, "MainMenuPanel", Fill(), Color(0, 0, 0, 0), false);
  main->AddComponent<ShowBanner>();  // the banner over the menu, not over the chain panels
  menu->MainMenu = main;
  Transform* m = &main->transform();
  ui::MakeText(w, m, "MenuTitle", At(0.5f, 0.8f, 0, 0, 1400, 180), "Brainrot Town", 110);
  menu->cashText = ui::MakeText(w, m, "CashText", At(1, 1, -260, -70, 420, 90), "", 56);
  // The coins burst in the view's upper right, toward the counter.
  menu->coinParticle = AddCoinBurst(w, camera->transform(), {1.3f, 1.f, 3.5f});
  using ui::Rect;
  // Each row holds object name, label, method and place; a new menu button needs just a row here.
  // The bottom buttons are 280 wide with centres 300 apart, which leaves 20 between them, and the
  // right pair mirrors the left.
  const std::vector<std::tuple<const char*, const char*, const char*, Rect>> buttons = {
      {"PlayButton", "Play", "OnPress_Play", At(0.5f, 0.45f, 0, 0, 460, 140)},
      {"SettingsButton", "Settings", "OnPress_Setting", At(0, 0, 170, 90, 280, 100)},
      {"DailyRewardButton", "Daily reward", "OnPress_DailyRward", At(0, 0, 470, 90, 280, 100)},
      {"FreeCoinsButton", "Free coins", "OnPress_FreeCoins", At(1, 1, -260, -180, 300, 100)},
      {"MoreGamesButton", "More games", "OnPress_MoreGame", At(1, 0, -470, 90, 280, 100)},
      {"RateUsButton", "Rate us", "OnPress_RateUs", At(1, 0, -170, 90, 280, 100)},
      {"ExitButton", "Exit", "OnPress_Exit", At(0, 1, 130, -80, 200, 100)},
  };
  for (const auto& [name, label, method, r] : buttons) ui::MakeButton(w, m, name, r, label, menu, method);

  // Placed under the canvas and not under the main panel, so hiding the main panel does not hide
  // it; it has to be switched separately.
  menu->RoyalPassPanel =
      ui::MakePanel(w, root, "RoyalPassPanel", At(0, 0.5f, 190, 0, 300, 360), kPanel, false);
  ui::MakeText(w, &menu->RoyalPassPanel->transform(), "RoyalPassText", Fill(), "Season pass\ncoming soon",
               36);

  GameObject* modes = ui::MakePanel(w, root, "ModeSelection", Fill(), kPanel, false);
  menu->ModeSelection = modes;
  ui::MakeText(w, &modes->transform(), "ModeTitle", At(0.5f, 0.85f, 0, 0, 1200, 120), "Choose a mode", 72);
  // A second cash text is needed because the opaque mode panel hides the one on the main panel.
  menu->cashText2 = ui::MakeText(w, &modes->transform(), "CashText2", At(1, 1, -260, -70, 420, 90), "", 56);
  ui::MakeButton(w, &modes->transform(), "ModeBack", At(0, 1, 130, -80, 200, 100), "Back", menu,
                 "OnPress_ModeBack");
  BuildModeCards(w, modes, *menu);

  GameObject* envs = ui::MakePanel(w, root, "EnvSelection", Fill(), kPanel, false);
  menu->EnvSelection = envs;
  ui::MakeText(w, &envs->transform(), "EnvTitle", At(0.5f, 0.85f, 0, 0, 1200, 120), "Choose a town", 72);
  ui::MakeButton(w, &envs->transform(), "EnvBack", At(0, 1, 130, -80, 200, 100), "Back", menu,
                 "OnPress_EnvBack");
  BuildEnvCards(w, envs, *menu);

  // The three carousels of the chain: each panel carries its carousel.
  auto carouselPanel = [&](const std::string& name, const std::string& title) {
    // Gives each carousel panel its title, named after the panel: "HeroSelection" gets
    // "HeroSelectionTitle". The carousel itself is added by the caller.
    GameObject* panel = ui::MakePanel(w, root, name, Fill(), kPanel, false);
    ui::MakeText(w, &panel->transform(), name + "Title", At(0.5f, 0.92f, 0, 0, 1200, 100), title, 64);
    return panel;
  };
  GameObject* heroPanel = carouselPanel("HeroSelection", "Choose a hero");
  // The menu is passed so that the carousel gets its Back button; without it the builder would
  // leave the button out.
  BuildHeroCarousel(w, &heroPanel->transform(), menu);
  menu->heroSelection = heroPanel;
  // The accessory carousel goes by the name ShovelSelection here and in the menu's field, so look
  // for that name when tracing it.
  GameObject* accessoryPanel = carouselPanel("ShovelSelection", "Choose an accessory");
  BuildAccessoryCarousel(w, &accessoryPanel->transform(), menu);
  menu->ShovelSelection = accessoryPanel;
  GameObject* weaponPanel = carouselPanel("WeaponSelection", "Choose a weapon");
  BuildWeaponCarousel(w, &weaponPanel->transform(), menu);
  menu->weaponSelection = weaponPanel;

  BuildStory(w, root, *menu);
  BuildDailyReward(w, root, *menu);
  BuildSettings(w, root, *menu);

  // Covers 900 by 420 units and not the whole screen, so the menu stays visible around the
  // question.
  GameObject* exit = ui::MakePanel(w, root, "ExitPanel", At(0.5f, 0.5f, 0, 0, 900, 420), kPanel, false);
  menu->Exit = exit;
  ui::MakeText(w, &exit->transform(), "ExitText", At(0.5f, 0.7f, 0, 0, 800, 120), "Leave the game?", 56);
  ui::MakeButton(w, &exit->transform(), "ExitYes", At(0.3f, 0.25f, 0, 0, 260, 100), "Yes", menu,
                 "OnPress_ExitYes");
  ui::MakeButton(w, &exit->transform(), "ExitNo", At(0.7f, 0.25f, 0, 0, 260, 100), "No", menu,
                 "OnPress_ExitNo");

  // Made after all the other panels under this canvas and so its last child; a panel added later
  // would come after the loading screen in that order.
  menu->Loading = MakeLoading(w, root);
}

}  // namespace content
