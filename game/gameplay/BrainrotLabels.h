#pragma once
// The three labels every brainrot role shows: its name, a price line and the earning per second.
#include <string>

#include "engine/core/Handle.h"

namespace engine {
class WorldText;
}

struct BrainrotLabels {
  // `pricePrefix` is "Price: " for what is for sale or to steal, "Sell: " for what is owned.
  static void Fill(const engine::Handle<engine::WorldText>& nameText, const engine::Handle<engine::WorldText>& priceText,
                   const engine::Handle<engine::WorldText>& earningText, const std::string& name,
                   const std::string& pricePrefix, int price, int earning);
};
