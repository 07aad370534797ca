#pragma once
// The world's systems (physics, navigation, animation, audio, rendering), one per type,
// kept sorted by Order(). Phases walk a snapshot, so a system created while others run is
// stepped from the next phase on.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

class SystemRegistry {
 public:
  template <class S>
  S* Get() const {
    auto it = index_.find(std::type_index(typeid(S)));
    return it == index_.end() ? nullptr : static_cast<S*>(it->second);
  }
  void Add(std::type_index type, std::unique_ptr<WorldSystem> system);
  template <class F>
  void ForEach(F&& f) const {
    for (WorldSystem* s : Snapshot()) f(*s);
  }
  void Clear();

 private:
  std::vector<WorldSystem*> Snapshot() const;
  std::vector<std::unique_ptr<WorldSystem>> systems_;  // sorted by Order()
  std::unordered_map<std::type_index, WorldSystem*> index_;
};

}  // namespace engine
