/*
 * Grows a balance by brainletEarning about once a second and pays it into the wallet when
 * collected. Start has to find the data record first, since the labels and earning rate come from
 * it; with no record the fields keep their values.
 */
#include "game/gameplay/PlayerBrainrot.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/WorldText.h"
#include "game/gameplay/BrainrotData.h"
#include "game/gameplay/BrainrotLabels.h"
#include "game/gameplay/BrainrotSelectorActivator.h"
#include "game/gameplay/GameManagerSteal.h"

void PlayerBrainrot::Start() {
  brainrotData = BrainrotData::Find(brainletId);
  if (!brainrotData) return;
  BrainrotLabels::Apply(*brainrotData, GetComponent<BrainrotSelectorActivator>(),
                        BrainrotLabels::PriceKind::Sell, brainletName, brainletPrice, brainletEarning,
                        nameText, priceText, earningText);
  if (auto* t = earnedText.Get()) t->SetText("0$");
}

void PlayerBrainrot::Update() {
  timer += engine::Time::deltaTime();
  if (timer < 1.f) return;
  // The remainder is dropped, not carried over: a frame that brings the timer to 1.3 s pays one
  // second's earning and loses 0.3 s.
  timer = 0.f;
  // A long idle never wraps the sum.
  const long long sum = static_cast<long long>(brainletEarned) + brainletEarning;
  brainletEarned =
      sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum);
  if (auto* t = earnedText.Get()) t->SetText(GameManagerSteal::FormatPrice(brainletEarned));
}

void PlayerBrainrot::CollectEarnings(GameManagerSteal& gm) {
  // An empty balance returns early, so neither the wallet nor the log is touched.
  if (brainletEarned < 1) return;
  gm.AddCoins(brainletEarned);
  brainletEarned = 0;
  if (auto* t = earnedText.Get()) t->SetText("0$");
  engine::Log::Info(" Collected coins from " + brainletName);
}
