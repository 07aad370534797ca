#pragma once
// Limits on JSON text that comes from outside (the preference file, the ad settings file),
// checked before it is parsed. The parser builds a node for every open bracket, so a file of
// a few megabytes of "[" would take gigabytes, and it reads a file whole.
#include <cstdint>
#include <string_view>

namespace engine {

struct JsonLimits {
  // Anything bigger is not a file we wrote or documented.
  static constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;
  // Our files nest two levels; this leaves room for hand edits and refuses bracket bombs.
  static constexpr int kMaxDepth = 64;

  // True when arrays and objects in `text` (brackets outside strings) nest deeper than
  // `limit`. Stops at the first bracket past it.
  static bool NestedDeeperThan(std::string_view text, int limit = kMaxDepth);
};

}  // namespace engine
