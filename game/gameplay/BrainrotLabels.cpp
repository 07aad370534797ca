/*
 * Turns a brainrot record into label text in two steps. Apply picks name, price and earning and
 * stores them through its reference parameters, then hands those same values to Fill, so the
 * component's fields and its labels agree. Fill can also be called alone by a component that has
 * picked its own values.
 */
#include "game/gameplay/BrainrotLabels.h"

#include "engine/ui/WorldText.h"
#include "game/gameplay/BrainrotData.h"
#include "game/gameplay/PriceFormat.h"

void BrainrotLabels::Fill(const engine::Handle<engine::WorldText>& nameText,
                          const engine::Handle<engine::WorldText>& priceText,
                          const engine::Handle<engine::WorldText>& earningText, const std::string& name,
                          const std::string& pricePrefix, int price, int earning) {
  // Each label is optional: an empty handle is skipped and the others are still written.
  if (auto* t = nameText.Get()) t->SetText(name);
  if (auto* t = priceText.Get()) t->SetText(pricePrefix + FormatPriceText(price));
  if (auto* t = earningText.Get()) t->SetText(FormatPriceText(earning) + " / sec");
}

void BrainrotLabels::Apply(const BrainrotData& data, const BrainrotSelectorActivator* selector,
                           PriceKind kind, std::string& name, int& price, int& earning,
                           const engine::Handle<engine::WorldText>& nameText,
                           const engine::Handle<engine::WorldText>& priceText,
                           const engine::Handle<engine::WorldText>& earningText) {
  // The selector may be null; the name then comes from the stored mode, or is name 0 in mode 2.
  name = data.NameAt(BrainrotData::NameIndexFor(selector));
  price = kind == PriceKind::Sell ? data.brainletSellPrice : data.brainletPurchasePrice;
  earning = data.brainletEarning;
  Fill(nameText, priceText, earningText, name, kind == PriceKind::Sell ? "Sell: " : "Price: ", price,
       earning);
}
