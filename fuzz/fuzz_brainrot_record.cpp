// A brainrot data record as the game finds it by id: any bytes in BrainrotData/<id>.json load
// or are refused without a crash, and a record that loads shows its labels for every look.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/Resources.h"
#include "fuzz/FuzzSupport.h"
#include "game/gameplay/BrainrotData.h"
#include "game/gameplay/PriceFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool rooted = [] {
    std::filesystem::create_directories(fuzz::ScratchDir() / "BrainrotData");
    engine::Resources::SetRoot(fuzz::ScratchDir().string());
    return true;
  }();
  (void)rooted;
  fuzz::WriteBytes(fuzz::ScratchDir() / "BrainrotData" / "7.json", data, size);
  engine::Resources::ClearCache();
  const auto record = BrainrotData::Find(7);
  if (!record) return 0;
  // What the label components make of it.
  for (const int value : {record->brainletPurchasePrice, record->brainletSellPrice, record->brainletEarning})
    FUZZ_CHECK(!FormatPriceText(value).empty());
  for (const int index : {-1, 0, 1, 2, 1 << 30}) {
    const std::string& name = record->NameAt(index);
    if (record->brainletName.empty())
      FUZZ_CHECK(name.empty());
    else if (index >= 0 && static_cast<size_t>(index) < record->brainletName.size())
      FUZZ_CHECK(name == record->brainletName[static_cast<size_t>(index)]);
    else
      FUZZ_CHECK(name == record->brainletName[0]);
  }
  // The cache hands back the same record.
  FUZZ_CHECK(BrainrotData::Find(7) == record);
  return 0;
}
