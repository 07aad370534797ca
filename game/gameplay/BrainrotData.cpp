/*
 * Reads and checks brainrot records, finds them by id and chooses which of a record's names to
 * show. A role component first asks NameIndexFor for an index, from the stored mode or its look
 * selector, and passes it to NameAt, which copes with indexes the record does not have.
 */
#include "game/gameplay/BrainrotData.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/RecordReader.h"
#include "engine/platform/Resources.h"
#include "game/gameplay/BrainrotSelectorActivator.h"
#include "game/gameplay/Constants.h"

bool BrainrotData::Read(engine::RecordReader& r, BrainrotData& out) {
  bool ok = r.Int("brainletId", out.brainletId);
  // The read stands before "&& ok" so that it runs even after an earlier field failed; the other
  // order would short-circuit and skip the remaining fields.
  ok = r.StringList("brainletName", out.brainletName) && ok;
  ok = r.Int("brainletPurchasePrice", out.brainletPurchasePrice) && ok;
  ok = r.Int("brainletSellPrice", out.brainletSellPrice) && ok;
  ok = r.Int("brainletEarning", out.brainletEarning) && ok;
  out.icon = r.StringOr("icon", "");
  out.objectTemplate = r.StringOr("objectTemplate", "");
  // A negative price would pay the player for every purchase (or charge him for a sale).
  for (const auto& [field, price] : {std::pair{"brainletPurchasePrice", out.brainletPurchasePrice},
                                     std::pair{"brainletSellPrice", out.brainletSellPrice}}) {
    // Zero passes: a shop point with purchase price 0 is a valid case that draws the guide line.
    if (price < 0) {
      engine::Log::Error(r.File() + ": " + field + " " + std::to_string(price) + " is negative; record refused");
      ok = false;
    }
  }
  return ok;
}

std::shared_ptr<const BrainrotData> BrainrotData::Find(int id) {
  auto data = engine::Resources::Load<BrainrotData>("BrainrotData/" + std::to_string(id));
  if (!data) engine::Log::Error("BrainrotData not found for id " + std::to_string(id));
  return data;
}

const std::string& BrainrotData::NameAt(int index) const {
  // The result is a reference, so the empty name needs static storage to outlive the call.
  static const std::string kEmpty;
  if (brainletName.empty()) return kEmpty;
  if (index < 0 || static_cast<size_t>(index) >= brainletName.size()) {
    engine::Log::Warning("BrainrotData " + std::to_string(brainletId) + " has no name " + std::to_string(index) +
                         "; showing name 0");
    return brainletName[0];
  }
  return brainletName[static_cast<size_t>(index)];
}

int BrainrotData::NameIndexFor(const BrainrotSelectorActivator* selector) {
  const int mode = Constants::Getprefs(Constants::SelectedMode);
  // Mode 2 with a selector showing look 1 gives name 1; without a selector it gives name 0. A
  // selector that has drawn nothing yet holds -1, which NameAt turns into name 0.
  if (mode == 2) return selector ? selector->currentActiveObject : 0;
  return mode;
}
