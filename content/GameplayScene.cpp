// The gameplay scene: the hub, its UI and (when the run did not start at the splash) the
// audio service and the ad layer.
#include "content/AdLayer.h"
#include "content/AudioService.h"
#include "content/Opponents.h"
#include "content/Player.h"
#include "content/Presentation.h"
#include "content/RewardStations.h"
#include "content/Scenes.h"
#include "content/Town.h"
#include "content/UiKit.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads_Manager.h"
#include "game/ads/MediumBanner.h"
#include "game/ads/ShowBanner.h"
#include "game/frontend/DayNightManager.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/ItemsChanger.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/SoundsManager.h"
#include "game/gameplay/SpeedBoosterReward.h"

namespace content {

using namespace engine;
using ui::At;
using ui::Fill;

namespace {

// Panels shown over the HUD are opaque, so nothing under them shows through.
const Color kPanel{0.08f, 0.1f, 0.16f, 1.f};
// Backdrop of the full-screen pause overlay; its alpha of 1 keeps the HUD from showing through
// while paused.
const Color kShade{0.04f, 0.05f, 0.08f, 1.f};

// Builds the item view with its four tabs and panels and stores it in hub.itemChangePanel. The
// ItemsChanger on the view switches panels, while leaving the view goes through the hub.
void BuildItemSelection(World& w, Transform* canvas, GameManagerSteal& hub) {
  GameObject* view = ui::MakePanel(w, canvas, "ItemSelectionPanel", Fill(), kPanel, false);
  auto* tabs = view->AddComponent<ItemsChanger>();
  // The order here is the index order of both arrays below, so the field assignments after the
  // loop must follow it: index 2 is Brainrots in names, buttons and panels alike.
  const char* names[4] = {"Weapons", "Cars", "Brainrots", "Heroes"};
  GameObject* panels[4];
  for (int i = 0; i < 4; ++i)
    panels[i] =
        ui::MakePanel(w, &view->transform(), std::string(names[i]) + "Panel",
                      {{0.1f, 0.1f}, {0.9f, 0.75f}, {0, 0}, {0, 0}}, Color(0.2f, 0.25f, 0.35f, 1.f), false);
  Button* buttons[4];
  for (int i = 0; i < 4; ++i) {
    // The anchor steps by 0.2 per tab, giving 0.2, 0.4, 0.6 and 0.8 across the view. At height
    // 0.85 the tabs sit above the panels, whose top edge is at 0.75.
    buttons[i] =
        ui::MakeButton(w, &view->transform(), std::string(names[i]) + "Tab",
                       At(0.2f + 0.2f * static_cast<float>(i), 0.85f, 0, 0, 300, 90), names[i], nullptr, "");
    // The listener outlives this loop pass, so it captures handles by value; references to these
    // locals would dangle. A press after the changer is gone does nothing.
    Handle<ItemsChanger> changer = tabs;
    Handle<GameObject> panel = panels[i];
    buttons[i]->AddListener([changer, panel] {
      if (ItemsChanger* c = changer.Get()) c->OnPress_Panel(panel);
    });
  }
  tabs->weaponButton = &buttons[0]->gameObject();
  tabs->carButton = &buttons[1]->gameObject();
  tabs->brainrotButton = &buttons[2]->gameObject();
  tabs->heroButton = &buttons[3]->gameObject();
  tabs->weaponPanel = panels[0];
  tabs->carPanel = panels[1];
  tabs->brainrotPanel = panels[2];
  tabs->heroPanel = panels[3];
  // The method is named by a string, so renaming it on the hub means changing it here too. The
  // same goes for the other buttons bound to the hub.
  ui::MakeButton(w, &view->transform(), "SaveSelectionButton", At(0.5f, 0.05f, 0, 0, 360, 90), "Done", &hub,
                 "OnPress_SaveSelection");
  hub.itemChangePanel = view;
}

// Creates the gameplay canvas and fills the hub's UI fields. It has to run before the code that
// reads those fields, such as the end of BuildGameplay, which uses coinsText, playerControls and
// speedBoosterButton.
void BuildHud(World& w, GameManagerSteal& hub) {
  GameObject* canvas = ui::MakeCanvas(w, "GameplayCanvas");
  Transform* canvasRoot = &canvas->transform();
  canvas->AddComponent<ShowBanner>();  // the banner over the town
  // Drawn in this order: the HUD's counters and controls, the item view, the pop-ups, the
  // pause overlay, the loading panel. Later builders add their controls and pop-ups to the
  // first two groups.
  Transform* root = &w.CreateGameObject("HudControls", canvasRoot)->transform();
  // Created between the two groups on purpose: the view covers the controls, but a message can
  // still appear over it. Moving this call below HudPopups would hide pop-ups behind the view.
  BuildItemSelection(w, canvasRoot, hub);
  Transform* popups = &w.CreateGameObject("HudPopups", canvasRoot)->transform();

  hub.coinsText = ui::MakeText(w, root, "CoinsText", At(0, 1, 240, -70, 420, 90), "$0$", 56);
  ui::MakeButton(w, root, "PauseButton", At(1, 1, -90, -70, 120, 100), "II", &hub, "OnPress_Pause");
  ui::MakeButton(w, root, "SelectionButton", At(1, 1, -260, -70, 180, 100), "Items", &hub,
                 "OnPress_Selection");
  ui::MakeButton(w, root, "BackHouseButton", At(1, 1, -460, -70, 180, 100), "Home", &hub,
                 "OnPress_BackHouse");

  // Action buttons, shown by the trigger zones.
  struct Action {
    const char* name;
    const char* label;
    const char* method;  // empty: bound by the feature that owns it, or none yet
    // Pointer to member: tells the loop below which hub field receives the finished button.
    Handle<GameObject> GameManagerSteal::*field;
    float x;  // buttons that show together (sell and collect) stand apart
  };
  // Rows with x = 0 share one spot, so a new action that can appear beside another needs its own
  // offset. Sell and Collect are 260 apart and 240 wide, which leaves a gap of 20. Steal and Take
  // are separate buttons that call the same hub method.
  const Action actions[] = {
      {"BuyButton", "Buy", "OnPress_BuyBrainrot", &GameManagerSteal::purchaseBrairotButton, 0},
      {"SellButton", "Sell", "SellBrainrot", &GameManagerSteal::sellBrairotButton, -130},
      {"CollectButton", "Collect", "CollectCash", &GameManagerSteal::collectBrairotCashButton, 130},
      {"StealButton", "Steal", "OnPress_StealBrainrot", &GameManagerSteal::stealBrairotButton, 0},
      {"TakeButton", "Take", "OnPress_StealBrainrot", &GameManagerSteal::takeBrainrotButton, 0},
      {"LockHouseButton", "Lock", "LockPlayerHouse", &GameManagerSteal::lockHouseButton, 0},
      {"UnlockHouseButton", "Unlock", "UnlockPlayerHouse", &GameManagerSteal::unlockHouseButton, 0},
      {"PurchaseHouseButton", "Open house", "OnPress_UnlockHouse", &GameManagerSteal::purchaseHouseButton, 0},
      {"RewardButton", "Watch video", "", &GameManagerSteal::rewardButton, 0},
      {"GirlRewardButton", "New hero", "", &GameManagerSteal::girlRewardButton, 0},
      {"SpeedBoosterButton", "Speed boost", "", &GameManagerSteal::speedBoosterButton, 0},
      {"PlayerRideButton", "Ride", "", &GameManagerSteal::playerRideButton, 0},
  };
  for (const Action& a : actions) {
    // An empty method string has '\0' as its first character, so the target is null and the button
    // starts unbound. For example "SellBrainrot" binds to the hub, while the "Ride" row binds to
    // nothing.
    Button* b = ui::MakeButton(w, root, a.name, At(0.5f, 0, a.x, 160, 240, 110), a.label,
                               a.method[0] ? &hub : nullptr, a.method, false);
    hub.*(a.field) = &b->gameObject();
  }
  // Empty group for the on-screen controls; BuildGameplay puts the attack button in it once the
  // player exists.
  hub.playerControls = w.CreateGameObject("TouchControls", root);

  hub.weaponPanel =
      ui::MakePanel(w, popups, "WeaponOfferPanel", At(0.5f, 0.5f, 0, 0, 700, 420), kPanel, false);

  // Message panel with its own close control.
  GameObject* message =
      ui::MakePanel(w, popups, "MessagePanel", At(0.5f, 0.5f, 0, 80, 900, 300), kPanel, false);
  hub.MessagePanel = message;
  hub.MessageText =
      ui::MakeText(w, &message->transform(), "MessageText", At(0.5f, 0.6f, 0, 0, 860, 160), "", 44);
  {
    Button* close = ui::MakeButton(w, &message->transform(), "MessageClose", At(0.5f, 0.15f, 0, 0, 220, 80),
                                   "OK", nullptr, "");
    Handle<GameObject> panel = message;
    // Closes the panel directly without going through the hub, and does nothing if the panel has
    // already been destroyed.
    close->AddListener([panel] {
      if (GameObject* p = panel.Get()) p->SetActive(false);
    });
  }

  GameObject* pause = ui::MakePanel(w, canvasRoot, "PausePanel", Fill(), kShade, false);
  pause->AddComponent<MediumBanner>();
  hub.pausePanel = pause;
  ui::MakeText(w, &pause->transform(), "PausedTitle", At(0.5f, 0.75f, 0, 0, 800, 120), "Paused", 80);
  ui::MakeButton(w, &pause->transform(), "ResumeButton", At(0.5f, 0.55f, 0, 0, 420, 110), "Resume", &hub,
                 "OnPress_Resume");
  ui::MakeButton(w, &pause->transform(), "RestartButton", At(0.5f, 0.42f, 0, 0, 420, 110), "Restart", &hub,
                 "OnPress_Restart");
  ui::MakeButton(w, &pause->transform(), "HomeButton", At(0.5f, 0.29f, 0, 0, 420, 110), "Home", &hub,
                 "OnPress_Home");

  GameObject* loading = ui::MakePanel(w, canvasRoot, "LoadingPanel", Fill(), Color::Black(), false);
  loading->AddComponent<MediumBanner>();
  hub.loadingPanel = loading;
  ui::MakeText(w, &loading->transform(), "LoadingText", At(0.5f, 0.5f, 0, 0, 800, 120), "Loading...", 64);
}

}  // namespace

// Builds the whole scene in dependency order. The hub comes first because the later builders take
// it by reference and exchange objects through its fields. The HUD precedes the player and
// stations, and the player precedes the stations and opponents that receive it. BuildOpponents
// reads hub.Houses, so the houses must be in place by then.
void BuildGameplay(World& w) {
  RenderSettings::Apply(TownRenderSettings());
  w.GetOrAddSystem<NavigationSystem>();  // so the town is baked as soon as it is built
  // Both services may already be alive from the splash; building only when the instance is missing
  // avoids a second copy of each.
  if (!SoundsManager::instance.IsAlive()) BuildAudioService(w);
  if (!Ads_Manager::instance.IsAlive()) BuildAdLayer(w);

  GameObject* hubObject = w.CreateGameObject("GameManager");
  auto* hub = hubObject->AddComponent<GameManagerSteal>();

  GameObject* camera = w.CreateGameObject("PlayerCamera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition({0, 14, -52});
  // Must follow SetPosition, since the direction is worked out from where the camera stands: 34
  // forward and 14 down, a pitch of about 22 degrees.
  camera->transform().LookAt({0, 0, -18});
  camera->AddComponent<Camera>();
  hub->playerCam = camera;
  // The coins burst in the view's upper left, toward the counter.
  hub->coinAttractPanel = AddCoinBurst(w, camera->transform(), {-1.3f, 1.f, 3.5f});
  GameObject* selectionCam = w.CreateGameObject("SelectionCamera");
  selectionCam->SetActive(false);
  hub->selectionCam = selectionCam;

  BuildTown(w, *hub);
  BuildHud(w, *hub);
  GameObject* player = BuildPlayer(w, *hub);
  BuildPlayerStations(w, *hub, *player);
  BuildRewardStations(w, *hub, *player);
  BuildOpponents(w, *hub, &player->transform());

  // Buttons whose targets exist only now.
  Transform* canvas = &hub->coinsText->transform().parent()->root();
  // The attack button is one of the on-screen controls the item view hides.
  Transform* controls = hub->playerControls ? &hub->playerControls->transform() : canvas;
  // hub->playerController is read at this moment, so the player has to be built already. Binding
  // earlier would give the button a null target.
  ui::MakeButton(w, controls, "AttackButton", At(1, 0, -520, 150, 180, 130), "Hit",
                 hub->playerController.Get(), "Attack");
  // This button was left unbound in the HUD's table because its target is a component on the
  // button itself. If that component is absent, the button simply stays unbound.
  if (GameObject* boost = hub->speedBoosterButton.Get())
    if (auto* reward = boost->GetComponent<SpeedBoosterReward>())
      boost->GetComponent<Button>()->BindMethod(reward, "GrantReward");

  BuildNoNetworkPanel(w, canvas);
  Light* sun = nullptr;  // the scene is still being built: look among every object
  // The first object named "Sun" that has a Light wins. One without a Light leaves sun null, so
  // the search goes on, and with no match at all null is passed to the day and night cycle.
  for (auto& o : w.AllObjects())
    if (!sun && o->name() == "Sun") sun = o->GetComponent<Light>();
  // The skybox is set last because its material comes from the day and night object created in
  // this same call.
  RenderSettings::SetSkybox(AddDayNightCycle(w, sun)->daySkyboxMaterial);
}

}  // namespace content
