#include "game/gameplay/BrainrotLabels.h"

#include "engine/ui/WorldText.h"
#include "game/gameplay/PriceFormat.h"

void BrainrotLabels::Fill(const engine::Handle<engine::WorldText>& nameText,
                          const engine::Handle<engine::WorldText>& priceText,
                          const engine::Handle<engine::WorldText>& earningText, const std::string& name,
                          const std::string& pricePrefix, int price, int earning) {
  if (auto* t = nameText.Get()) t->SetText(name);
  if (auto* t = priceText.Get()) t->SetText(pricePrefix + FormatPriceText(price));
  if (auto* t = earningText.Get()) t->SetText(FormatPriceText(earning) + " / sec");
}
