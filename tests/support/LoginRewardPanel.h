#pragma once
// The login reward panel as the menu scene lays it out, without the rest of the menu: seven
// day buttons, each with its claimed mark as its first child. Used by the tests and the fuzz
// target of the login reward.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/frontend/DailyReward7.h"
#include "game/frontend/UiPopAnimation.h"

namespace testsupport {

inline DailyReward7* BuildLoginRewardPanel(engine::World& w, int secondsToWait) {
  using engine::GameObject;
  auto* reward = w.CreateGameObject("Reward")->AddComponent<DailyReward7>();
  reward->secondsToWait = secondsToWait;
  auto make = [&w](const std::string& name, bool active) {
    GameObject* go = w.CreateGameObject(name);
    go->SetActive(active);
    return go;
  };
  reward->DailyRewardPanel = make("Panel", false);
  reward->ClaimNextBtn = make("ClaimNext", false);
  reward->RewardPopup = make("Popup", false);
  reward->Claim = make("Claim", true);
  reward->Cross = make("Cross", false);
  reward->displayText = make("Display", true)->AddComponent<engine::Text>();
  reward->rewardText = make("RewardText", true)->AddComponent<engine::Text>();
  reward->rewardText2 = make("RewardText2", true)->AddComponent<engine::Text>();
  for (int i = 0; i < 7; ++i) {
    GameObject* b = make("Day" + std::to_string(i), true);
    w.CreateGameObject("Mark" + std::to_string(i), &b->transform())->SetActive(false);
    b->AddComponent<UiPopAnimation>()->SetEnabled(false);
    reward->rewardButton.push_back(b->AddComponent<engine::Button>());
  }
  return reward;
}

}  // namespace testsupport
