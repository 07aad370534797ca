#pragma once
// The real gameplay scene in a fresh test world, with helpers to find its objects.
#include <string>

#include "content/Scenes.h"
#include "engine/core/World.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/gameplay/BrainletForPurchase.h"
#include "game/gameplay/Constants.h"
#include "game/gameplay/GameManagerSteal.h"

namespace testsupport {

struct GameplayFixture {
  explicit GameplayFixture(int cash = 0, int mode = 0, float dt = 1.f / 50.f) : t(dt) {
    GameManagerSteal::CurrentMode = GameMode::Brainrot;
    MainMenuHandler::gameplayback = false;
    Constants::SetPref("gdprok", 1);  // a player in the town has accepted the privacy panel
    Constants::SetPref(Constants::Cash, cash);
    Constants::SetPref(Constants::SelectedMode, mode);
    content::RegisterScenes(t.world());
    t->LoadSceneImmediate("Gameplay");
    t.Step(1);
    hub = GameManagerSteal::instance.Get();
  }
  engine::GameObject* Named(const std::string& name) const {
    engine::GameObject* found = nullptr;
    for (auto& o : t.world().AllObjects())
      if (o->name() == name && !o->IsPendingDestroy()) found = o.get();
    return found;
  }
  engine::Button* ButtonNamed(const std::string& name) const {
    engine::GameObject* go = Named(name);
    return go ? go->GetComponent<engine::Button>() : nullptr;
  }
  std::string Counter() const { return hub->coinsText->text(); }
  // Restarts the scene as the pause menu does and waits for the new hub.
  void Restart() {
    hub->OnPress_Restart();
    t.Step(2);
    hub = GameManagerSteal::instance.Get();
  }
  // Buys the brainrot of shop point `id` as its zone and the buy button would; false when the
  // shop point or the button is missing or the click did not land.
  bool BuyAtShopPoint(int id) {
    engine::GameObject* go = Named("ShopPoint_" + std::to_string(id));
    engine::Button* buy = ButtonNamed("BuyButton");
    if (!go || !buy) return false;
    go->SetActive(true);
    t.RunSeconds(0.6f);
    hub->currentBrainlet = go->GetComponent<BrainletForPurchase>();
    hub->currenttriggeredBrainrot = id;
    hub->purchaseBrairotButton->SetActive(true);
    return buy->Click();
  }
  mutable engine::testing::TestWorld t;
  GameManagerSteal* hub = nullptr;
};

}  // namespace testsupport
