// The ad settings file (--ad-settings): any bytes load without a crash, and whatever loads
// keeps the simulation settings in their ranges.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/services/AdSettings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto path = fuzz::ScratchDir() / "ads.json";
  fuzz::WriteBytes(path, data, size);
  const auto settings = engine::AdSettings::LoadFile(path.string());
  FUZZ_CHECK(settings.has_value());  // the file is there: built-in values at worst
  FUZZ_CHECK(std::isfinite(settings->fillRate) && settings->fillRate >= 0 && settings->fillRate <= 1);
  FUZZ_CHECK(std::isfinite(settings->latencySeconds) && settings->latencySeconds >= 0 &&
             settings->latencySeconds <= 3600);
  return 0;
}
