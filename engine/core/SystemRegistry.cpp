#include "engine/core/SystemRegistry.h"

#include <algorithm>

namespace engine {

std::vector<WorldSystem*> SystemRegistry::Snapshot() const {
  // Systems may be created while systems run (an agent switched on from an animator event).
  std::vector<WorldSystem*> out;
  out.reserve(systems_.size());
  for (auto& s : systems_) out.push_back(s.get());
  return out;
}

void SystemRegistry::Add(std::type_index type, std::unique_ptr<WorldSystem> system) {
  index_[type] = system.get();
  systems_.push_back(std::move(system));
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

void SystemRegistry::Clear() {
  systems_.clear();
  index_.clear();
}

}  // namespace engine
