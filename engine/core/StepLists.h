#pragma once
// Every behaviour in step order (ExecutionOrder, lower first, then creation order) and the
// lists of those that override each per-frame step. The order takes in new behaviours only
// at the safe points of the frame, so a phase never walks a list that changes shape. Each
// list keeps, next to each behaviour, the first frame it may be stepped in (never, while
// it is switched off or not started), so a step phase reads one array, not every object.
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class StepLists {
 public:
  // A new behaviour; steps are the detail::StepBits its class overrides.
  void Add(Behaviour& b, uint8_t steps);
  // Freed: out of every list at once; the holes close at Compact.
  void Remove(Behaviour& b);
  // Its switched-on or started state changed.
  void Sync(Behaviour& b);
  // Safe point: new behaviours join the order; lists that went stale are rebuilt.
  void Merge();
  // After removals: close the holes (lists are rebuilt at the next Merge).
  void Compact();

  void RunUpdate(uint64_t frame);
  void RunLateUpdate(uint64_t frame);
  void RunFixedUpdate();

  // Switched-on behaviours in step order; withNew adds those not merged yet.
  template <class F>
  void ForEachSwitchedOn(bool withNew, F&& f) const;

 private:
  static constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();
  struct List {
    std::vector<Behaviour*> items;
    std::vector<uint64_t> from;  // first frame each item may be stepped in
  };
  static uint64_t Gate(const Behaviour& b);
  static std::pair<int, uint64_t> OrderKey(const Behaviour* b);
  void Rebuild();
  void Reindex();

  std::vector<Behaviour*> order_;  // every merged behaviour; nulls until Compact
  std::vector<Behaviour*> new_;    // added since the last Merge
  List lists_[3];                  // Update, LateUpdate, FixedUpdate
  bool holes_ = false;             // order_ has nulls
  bool stale_ = false;             // lists_ need a rebuild
};

template <class F>
void StepLists::ForEachSwitchedOn(bool withNew, F&& f) const {
  for (size_t i = 0; i < order_.size(); ++i)
    if (Behaviour* b = order_[i]; b && b->isActiveAndEnabled()) f(*b);
  if (!withNew) return;
  for (size_t i = 0; i < new_.size(); ++i)
    if (Behaviour* b = new_[i]; b && b->isActiveAndEnabled()) f(*b);
}

}  // namespace engine
