/*
 * Adds the places and buttons that hand out rewards to a scene whose HUD and player already exist.
 * World stations are trigger zones with a component carrying an id or index, while screen buttons
 * call methods on the hub, the player's controller or a reward component. The hub's handles tell
 * the builders where to attach things, and a missing panel or button means that part is left out.
 * Control enters at BuildRewardStations, which runs the local builders one after another.
 */
#include "content/RewardStations.h"

#include <string>

#include "content/TownKit.h"
#include "content/UiKit.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"
#include "game/gameplay/BrainletForPurchase.h"
#include "game/gameplay/EnvRide.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/GirlReward.h"
#include "game/gameplay/ItemsChanger.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerRideHandler.h"
#include "game/gameplay/RepeatUITimer.h"
#include "game/gameplay/RewardedUnlockObject.h"
#include "game/gameplay/RidingReward.h"
#include "game/gameplay/ToyGift.h"

namespace content {

using namespace engine;
using ui::At;

namespace {

const Color kPanel{0.08f, 0.1f, 0.16f, 1.f};

// The HUD's group of counters and controls, and its group of pop-up panels drawn over them.
Transform* HudRoot(GameManagerSteal& hub) {
  // The group is found through a known child, the coin counter. Without the counter the result is
  // null, and the coin buttons, the ad countdown and the exit-ride button are not built.
  return hub.coinsText ? hub.coinsText->transform().parent() : nullptr;
}
Transform* PopupRoot(GameManagerSteal& hub) {
  // Falls back to the HUD group, so panels still have a parent when there is no message panel.
  return hub.MessagePanel ? hub.MessagePanel->transform().parent() : HudRoot(hub);
}

// Binds an existing action button to a method of the reward component added to it; the
// button is also the image the reward hides.
template <class Reward>
Reward* AddReward(const Handle<GameObject>& buttonObject, const char* method) {
  // A missing button gives null and adds nothing, so callers may ignore the result. The method is
  // bound by its name as text, so a misspelt name is not caught by the compiler.
  GameObject* go = buttonObject.Get();
  if (!go) return nullptr;
  auto* reward = go->AddComponent<Reward>();
  reward->Img = go;
  if (auto* button = go->GetComponent<Button>()) button->BindMethod(reward, method);
  return reward;
}

void BuildRides(World& w, GameManagerSteal& hub, GameObject& player, Transform* hud) {
  // The models move together onto a seat, so they get one root under the player.
  GameObject* modelRoot = w.CreateGameObject("PlayerModelRoot", &player.transform());
  // The names have to match those BuildPlayer gives the models. The new root sits at the player's
  // origin and false keeps the local poses, so the models don't shift when they change parent.
  for (const char* name : {"HeroModel", "GirlModel"})
    if (Transform* model = player.transform().Find(name)) model->SetParent(&modelRoot->transform(), false);

  GameObject* foot = w.CreateGameObject("FootParticles", &player.transform());
  foot->AddComponent<ParticleSystem>();

  auto* rides = player.AddComponent<PlayerRideHandler>();
  rides->playerRoot = modelRoot;
  if (auto* animator = player.GetComponent<Animator>()) {
    // PlayerAnimatorController doesn't declare this parameter, so it is added here, before the
    // ride handler receives the animator.
    animator->AddParameter("isRiding", AnimatorParameterType::Bool);
    rides->playerAnimator = animator;
  }
  rides->PlayerFootParticles = foot;

  struct Vehicle {
    const char* name;
    Vector3 at;
    Color color;
    Vector3 size;
  };
  const Vehicle vehicles[] = {{"Kart", {14, 0, -8}, Color(0.9f, 0.2f, 0.2f), {1.4f, 0.6f, 2.4f}},
                              {"Scooter", {-14, 0, -8}, Color(0.2f, 0.5f, 0.95f), {0.6f, 0.8f, 1.8f}}};
  // One index ties a vehicle together: kart 0 and scooter 1 have that position in envRides,
  // playerRides and seatPoints, and the zone carries it as rideIndex. Each pass must add exactly
  // one entry to each list, or a zone would lead to the wrong ride.
  int index = 0;
  for (const Vehicle& v : vehicles) {
    GameObject* parked = w.CreateGameObject(std::string("Parked") + v.name);
    parked->transform().SetPosition(v.at);
    // The body hangs 0.2 above the ground. For the kart, 0.6 high, the centre is at 0.5 and the
    // body spans 0.2 to 0.8.
    town::Shape(w, &parked->transform(), "Body", PrimitiveShape::Box, {0, v.size.y / 2 + 0.2f, 0}, v.size,
                v.color);
    GameObject* zone = town::Zone(w, &parked->transform(), "RideZone", {0, 1, 0}, {4, 2, 4}, "PlayerRide");
    zone->AddComponent<EnvRide>()->rideIndex = index;
    rides->envRides.push_back(parked);

    // The ride copy has the same body but belongs to the player, so it moves with him. It stays
    // switched off here while the parked one is on show.
    GameObject* copy = w.CreateGameObject(std::string("Ride") + v.name, &player.transform());
    town::Shape(w, &copy->transform(), "Body", PrimitiveShape::Box, {0, v.size.y / 2 + 0.2f, 0}, v.size,
                v.color);
    GameObject* seat = w.CreateGameObject("Seat", &copy->transform());
    // The seat lies on top of the body: 0.8 for the kart and 1.0 for the scooter. The same 0.2
    // clearance is used for the body, so change both together.
    seat->transform().SetLocalPosition({0, v.size.y + 0.2f, -0.2f});
    copy->SetActive(false);
    rides->playerRides.push_back(copy);
    rides->seatPoints.push_back(&seat->transform());
    ++index;
  }
  if (hud)
    rides->ExitRideButton = &ui::MakeButton(w, hud, "ExitRideButton", At(0.5f, 0, 0, 300, 240, 110),
                                            "Get off", rides, "StopRide", false)
                                 ->gameObject();
  AddReward<RidingReward>(hub.playerRideButton, "GrantReward");
}

void BuildUnlockStations(World& w, GameManagerSteal& hub) {
  struct Station {
    int id;
    Vector3 at;
  };
  // These ids follow on from the sale parade, which offers 0 to 7 in BuildTown, so no brainrot is
  // both for sale there and unlocked here.
  const Station stations[] = {{8, {-52, 0, -12}}, {9, {52, 0, -12}}, {10, {30, 0, 12}}};
  for (const Station& s : stations) {
    // The object name keys the station's saved count, so each name is used once.
    GameObject* station =
        town::Zone(w, nullptr, "RewardStation_" + std::to_string(s.id), s.at, {3, 3, 3}, "WatchBrainrot");
    town::AddLooks(w, *station, s.id);
    auto* point = station->AddComponent<BrainletForPurchase>();
    point->brainletId = s.id;
    point->nameText = town::Label(w, &station->transform(), "Name", 2.6f, "");
    point->priceText = town::Label(w, &station->transform(), "Price", 2.3f, "", Color(0.6f, 1.f, 0.6f));
    point->earningText = town::Label(w, &station->transform(), "Earning", 2.0f, "", Color::Yellow());
    auto* unlock = station->AddComponent<RewardedUnlockObject>();
    // The same id goes to the looks, the purchase point and the unlock, so the brainrot on show is
    // the one that is unlocked.
    unlock->id = s.id;
    unlock->currentVideoValue =
        town::Label(w, &station->transform(), "VideoCount", 3.0f, "0 / 3", Color(1.f, 0.5f, 0.9f));
  }
  // One watch button serves the three stations, so it is bound once, outside the loop.
  AddReward<ToyGift>(hub.rewardButton, "GrantReward");
}

void BuildGirlZone(World& w, GameManagerSteal& hub) {
  GameObject* zone = town::Zone(w, nullptr, "GirlZone", {0, 1, -15}, {3, 2, 3}, "Girl");
  // The zone's centre is at 1, so the pad fills 0 to 0.1 above the ground. It has no collider to
  // trip over.
  town::Block(w, &zone->transform(), "Pad", {0, -0.95f, 0}, {3, 0.1f, 3}, Color(0.95f, 0.5f, 0.8f), false,
              town::Nav::None);
  AddReward<GirlReward>(hub.girlRewardButton, "GrantReward");
}

void BuildWeaponOffer(World& w, GameManagerSteal& hub) {
  GameObject* panel = hub.weaponPanel.Get();
  if (!panel) return;
  ui::MakeText(w, &panel->transform(), "WeaponOfferText", At(0.5f, 0.7f, 0, 0, 640, 120), "A new weapon!",
               48);
  ui::MakeButton(w, &panel->transform(), "GetWeaponButton", At(0.5f, 0.3f, 0, 0, 360, 110), "Watch video",
                 &hub, "OnPress_GetWeapon");
}

// A button whose click calls `fn` on the component while it exists.
template <class T, class Fn>
void OnClick(Button* button, T* target, Fn fn) {
  // The listener keeps a handle instead of the raw pointer, so a click after the target is
  // destroyed does nothing. The function is copied into the listener, so it must capture loop
  // values by value, as the callers here do.
  Handle<T> handle = target;
  button->AddListener([handle, fn] {
    if (T* t = handle.Get()) fn(*t);
  });
}

void BuildItemButtons(World& w, GameManagerSteal& hub) {
  GameObject* view = hub.itemChangePanel.Get();
  auto* tabs = view ? view->GetComponent<ItemsChanger>() : nullptr;
  if (!tabs) return;
  // Centres the buttons in equal columns as fractions of the panel's width: four give 0.125,
  // 0.375, 0.625 and 0.875.
  auto row = [](int i, int count) { return (static_cast<float>(i) + 0.5f) / static_cast<float>(count); };
  if (GameObject* panel = tabs->weaponPanel.Get()) {
    const char* names[] = {"Bat", "Sword", "Hammer", "Golden club"};
    for (int i = 0; i < 4; ++i)
      OnClick(ui::MakeButton(w, &panel->transform(), "WeaponItem" + std::to_string(i),
                             At(row(i, 4), 0.5f, 0, 0, 260, 120), names[i], nullptr, ""),
              &hub, [i](GameManagerSteal& h) { h.OnPress_GetSpecificWeapon(i); });
  }
  if (GameObject* panel = tabs->carPanel.Get())
    for (int i = 0; i < 4; ++i) {
      // Car ids run from 4 to 7, so the first button reads "Car 4" and passes 4.
      const int id = 4 + i;
      OnClick(ui::MakeButton(w, &panel->transform(), "CarItem" + std::to_string(id),
                             At(row(i, 4), 0.5f, 0, 0, 260, 120), "Car " + std::to_string(id), nullptr, ""),
              &hub, [id](GameManagerSteal& h) { h.On_GetCar(id); });
    }
  if (GameObject* panel = tabs->brainrotPanel.Get())
    for (int i = 0; i < 4; ++i) {
      const int id = i;
      OnClick(
          ui::MakeButton(w, &panel->transform(), "BrainrotItem" + std::to_string(id),
                         At(row(i, 4), 0.5f, 0, 0, 260, 120), "Brainrot " + std::to_string(id), nullptr, ""),
          &hub, [id](GameManagerSteal& h) { h.On_GetBrainrot(id); });
    }
  // Needs the player's controller as well as the panel. The label counts from 1 but the call from
  // 0: "Skin 1" passes 0.
  if (GameObject* panel = tabs->heroPanel.Get())
    if (PlayerController* pc = hub.playerController.Get())
      for (int i = 0; i < 4; ++i)
        OnClick(
            ui::MakeButton(w, &panel->transform(), "HeroItem" + std::to_string(i),
                           At(row(i, 4), 0.5f, 0, 0, 260, 120), "Skin " + std::to_string(i + 1), nullptr, ""),
            pc, [i](PlayerController& p) { p.OnPress_HeroItem(i); });
}

void BuildCoinButtons(World& w, GameManagerSteal& hub, Transform* hud) {
  // The three buttons hang from the top left corner, 100 apart and 90 high, which leaves a gap of
  // 10 between them.
  ui::MakeButton(w, hud, "FreeCoinsButton", At(0, 1, 120, -190, 200, 90), "+100", &hub, "OnPress_GetCoins");
  ui::MakeButton(w, hud, "VideoCoinsButton", At(0, 1, 120, -290, 200, 90), "+500", &hub,
                 "OnPress_GetCoinsRewarded");
  ui::MakeButton(w, hud, "DoubleCoinsButton", At(0, 1, 120, -390, 200, 90), "+200", &hub,
                 "OnPress_DoubleReward");
}

void BuildAdCountdown(World& w, Transform* hud, Transform* popups) {
  GameObject* countdown = w.CreateGameObject("AdCountdown");
  // The timer is created before its widgets because the panel's buttons are bound to it by method
  // name.
  auto* timer = countdown->AddComponent<RepeatUITimer>();
  // Below the banner at the top centre.
  timer->timerText = ui::MakeText(w, hud, "AdTimerText", At(0.5f, 1, 0, -150, 240, 80), "01:00", 48);
  // The panel goes into the pop-up group to cover the HUD, while the running clock stays in the
  // HUD group.
  GameObject* bg = ui::MakePanel(w, popups, "AdTimerPanel", At(0.5f, 0.5f, 0, 0, 900, 420), kPanel, false);
  ui::MakeText(w, &bg->transform(), "AdTimerWarning", At(0.5f, 0.75f, 0, 0, 860, 120), "An ad is coming up",
               48);
  ui::MakeButton(w, &bg->transform(), "AdCloseButton", At(0.2f, 0.3f, 0, 0, 240, 110), "OK", timer,
                 "CloseAdPanel");
  ui::MakeButton(w, &bg->transform(), "AdCoinsButton", At(0.5f, 0.3f, 0, 0, 240, 110), "+100", timer,
                 "GetReward");
  ui::MakeButton(w, &bg->transform(), "AdDoubleButton", At(0.8f, 0.3f, 0, 0, 240, 110), "+200 video", timer,
                 "DoubleReward");
  timer->AdTimerBg = bg;
}

}  // namespace

void BuildRewardStations(World& w, GameManagerSteal& hub, GameObject& player) {
  Transform* hud = HudRoot(hub);
  BuildRides(w, hub, player, hud);
  BuildUnlockStations(w, hub);
  BuildGirlZone(w, hub);
  BuildWeaponOffer(w, hub);
  BuildItemButtons(w, hub);
  // The builders above cope without a HUD, but these two place widgets directly in it, so they are
  // skipped when it is missing.
  if (hud) {
    BuildCoinButtons(w, hub, hud);
    BuildAdCountdown(w, hud, PopupRoot(hub));
  }
}

}  // namespace content
