/*
 * Looks up the record whenever the shop point is switched on and, half a second later, fills the
 * labels from it. If the purchase price turns out to be 0, the same delayed step also aims the
 * guide line.
 */
#include "game/gameplay/BrainletForPurchase.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/WorldText.h"
#include "game/gameplay/BrainrotData.h"
#include "game/gameplay/BrainrotLabels.h"
#include "game/gameplay/BrainrotSelectorActivator.h"
#include "game/gameplay/PathDraw.h"
#include "game/gameplay/PriceFormat.h"

using engine::Log;

engine::MethodList BrainletForPurchase::Methods() const {
  static constexpr const engine::MethodRef* list[] = {&kUpdateBrainrotData};
  return list;
}

std::string BrainletForPurchase::FormatPrice(int value) { return FormatPriceText(value); }

void BrainletForPurchase::OnEnable() {
  brainrotData = BrainrotData::Find(brainletId);
  if (!brainrotData) return;
  // In mode 2 the name depends on the look the selector draws in its own OnEnable; the delay means
  // it does not matter which component is enabled first.
  Invoke(kUpdateBrainrotData, 0.5f);
  if (!pathDraw) pathDraw = world().FindObjectOfType<PathDraw>();
}

void BrainletForPurchase::UpdateBrainrotData() {
  if (!brainrotData) return;
  BrainrotLabels::Apply(*brainrotData, GetComponent<BrainrotSelectorActivator>(),
                        BrainrotLabels::PriceKind::Purchase, brainletName, brainletPrice, brainletEarning,
                        nameText, priceText, earningText);
  // Apply has just written the purchase price into this field, so the test sees the record's
  // value.
  if (brainletPrice != 0) return;
  PathDraw* line = pathDraw.Get();
  if (!line) {
    Log::Warning("PathDraw reference missing on BrainletForPurchase: " + gameObject().name());
    return;
  }
  engine::Transform* target = pathTarget ? pathTarget.Get() : &transform();
  line->SetTarget(target);
  Log::Info("Zero price brainlet \u2192 Path target set: " + target->gameObject().name());
}
