/*
 * Keeps one process-wide list of listeners in the order they were added, comparing addresses to
 * skip duplicates.
 */
#include "engine/core/detail/AppListener.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

std::vector<AppListener*>& Listeners() {
  static std::vector<AppListener*> listeners;  // filled by the app at start
  return listeners;
}

}  // namespace

void AddAppListener(AppListener& listener) {
  auto& all = Listeners();
  if (std::find(all.begin(), all.end(), &listener) == all.end()) all.push_back(&listener);
}

// The span views the vector itself, so an add that reallocates leaves it dangling.
std::span<AppListener* const> AppListeners() { return Listeners(); }

}  // namespace engine
