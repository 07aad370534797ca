// The preference file: any bytes load without a crash; what loads saves, and the saved file
// loads back to the same values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <variant>

#include "engine/platform/PreferenceStore.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool SameValue(const engine::PreferenceMap::Value& a, const engine::PreferenceMap::Value& b) {
  if (a.index() != b.index()) return false;
  if (const auto* fa = std::get_if<float>(&a)) {
    const float fb = std::get<float>(b);
    return (std::isnan(*fa) && std::isnan(fb)) || std::memcmp(fa, &fb, sizeof fb) == 0;
  }
  return a == b;
}

bool SameEntries(const engine::PreferenceMap::Map& a, const engine::PreferenceMap::Map& b) {
  if (a.size() != b.size()) return false;
  for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
    if (ia->first != ib->first || !SameValue(ia->second, ib->second)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  const fs::path dir = fuzz::ScratchDir() / "prefs";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path path = dir / "prefs.json";
  fuzz::WriteBytes(path, data, size);

  engine::FilePreferenceStore first(path.string());
  // A file that did not parse was moved aside whole, never changed.
  if (!fs::exists(path))
    FUZZ_CHECK(first.Entries().empty() && fs::file_size(dir / "prefs.json.corrupt-1") == size);
  FUZZ_CHECK(first.Save());
  engine::FilePreferenceStore second(path.string());
  FUZZ_CHECK(fs::exists(path));  // what we wrote parses: it was not moved aside
  FUZZ_CHECK(SameEntries(first.Entries(), second.Entries()));
  return 0;
}
