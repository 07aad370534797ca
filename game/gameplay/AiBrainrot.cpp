#include "game/gameplay/AiBrainrot.h"

#include "engine/ui/WorldText.h"
#include "game/gameplay/BrainrotData.h"
#include "game/gameplay/BrainrotLabels.h"
#include "game/gameplay/Constants.h"
#include "game/gameplay/GameManagerSteal.h"

void AiBrainrot::Start() {
  brainrotData = BrainrotData::Find(brainletId);
  if (!brainrotData) return;
  // Takes the mode number in every mode; a record without a name for mode All shows name 0.
  brainletName = brainrotData->NameAt(Constants::Getprefs(Constants::SelectedMode));
  brainletPrice = brainrotData->brainletSellPrice;
  brainletEarning = brainrotData->brainletEarning;
  BrainrotLabels::Fill(nameText, priceText, earningText, brainletName, "Sell: ", brainletPrice,
                       brainletEarning);
}
