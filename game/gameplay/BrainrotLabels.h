#pragma once
// The three labels every brainrot role shows: its name, a price line and the earning per second.
#include <string>

#include "engine/core/Handle.h"

namespace engine {
class WorldText;
}
class BrainrotData;
class BrainrotSelectorActivator;

struct BrainrotLabels {
  // `pricePrefix` is "Price: " for what is for sale or to steal, "Sell: " for what is owned.
  static void Fill(const engine::Handle<engine::WorldText>& nameText,
                   const engine::Handle<engine::WorldText>& priceText,
                   const engine::Handle<engine::WorldText>& earningText, const std::string& name,
                   const std::string& pricePrefix, int price, int earning);

  enum class PriceKind { Sell, Purchase };
  // What a role component shows of its record: the name by the name index rule of its look
  // selector, the sell ("Sell: ") or purchase ("Price: ") price and the earning; copied into the
  // component's fields and written on its labels.
  static void Apply(const BrainrotData& data, const BrainrotSelectorActivator* selector, PriceKind kind,
                    std::string& name, int& price, int& earning,
                    const engine::Handle<engine::WorldText>& nameText,
                    const engine::Handle<engine::WorldText>& priceText,
                    const engine::Handle<engine::WorldText>& earningText);
};
