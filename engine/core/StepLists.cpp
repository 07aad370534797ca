/*
 * Keeps behaviours in step order and runs the update phases from three lists. Add only queues;
 * Merge sorts the queue into order_ and rebuilds the lists, unless Remove has left nulls, in which
 * case Compact must run and a later Merge does the rebuild. Between rebuilds, Sync and Remove edit
 * the gates in place, so list positions stay fixed while a phase walks them.
 */
#include "engine/core/StepLists.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/core/Behaviour.h"

namespace engine {
namespace {

// Index k here is the same k as in lists_ and stepPos_, so the order must match the Run methods.
constexpr uint8_t kBits[3] = {detail::kStepUpdate, detail::kStepLateUpdate, detail::kStepFixedUpdate};

}  // namespace

// Pairs compare left to right: (-5, 9) sorts before (0, 2), which sorts before (0, 3).
std::pair<int, uint64_t> StepLists::OrderKey(const Behaviour* b) { return {b->ExecutionOrder(), b->creationSeq_}; }

uint64_t StepLists::Gate(const Behaviour& b) {
  return b.onEnableCalled_ && b.started_ ? b.firstUpdateFrame_ : kNever;
}

void StepLists::Add(Behaviour& b, uint8_t steps) {
  b.steps_ = steps;
  new_.push_back(&b);
}

void StepLists::Remove(Behaviour& b) {
  if (b.orderIndex_ < order_.size() && order_[b.orderIndex_] == &b) {
    order_[b.orderIndex_] = nullptr;
    holes_ = true;
  }
  std::erase(new_, &b);
  for (int k = 0; k < 3; ++k) {
    List& l = lists_[k];
    if (const uint32_t pos = b.stepPos_[k]; pos < l.items.size() && l.items[pos] == &b) {
      l.items[pos] = nullptr;
      // kNever fails the gate tests of the Run methods, so the null beside it is not dereferenced.
      l.from[pos] = kNever;
    }
  }
}

void StepLists::Sync(Behaviour& b) {
  const uint64_t gate = Gate(b);
  for (int k = 0; k < 3; ++k) {
    if (!(b.steps_ & kBits[k])) continue;
    List& l = lists_[k];
    if (const uint32_t pos = b.stepPos_[k]; pos < l.items.size() && l.items[pos] == &b) l.from[pos] = gate;
  }
}

void StepLists::Rebuild() {
  for (int k = 0; k < 3; ++k) {
    List& l = lists_[k];
    l.items.clear();
    l.from.clear();
    for (Behaviour* b : order_)
      if (b && (b->steps_ & kBits[k])) {
        b->stepPos_[k] = static_cast<uint32_t>(l.items.size());
        l.items.push_back(b);
        l.from.push_back(Gate(*b));
      }
  }
  stale_ = false;
}

void StepLists::Reindex() {
  for (size_t i = 0; i < order_.size(); ++i) order_[i]->orderIndex_ = i;
}

void StepLists::Merge() {
  if (new_.empty()) {
    if (stale_ && !holes_) Rebuild();
    return;
  }
  auto before = [](const Behaviour* a, const Behaviour* b) { return OrderKey(a) < OrderKey(b); };
  std::vector<Behaviour*> fresh;
  fresh.swap(new_);
  std::sort(fresh.begin(), fresh.end(), before);
  std::vector<Behaviour*> merged;
  merged.reserve(order_.size() + fresh.size());
  // Holes sort anywhere; they are closed before the order is used for lookups again.
  std::merge(order_.begin(), order_.end(), fresh.begin(), fresh.end(), std::back_inserter(merged),
             [&](const Behaviour* a, const Behaviour* b) { return a && b && before(a, b); });
  order_.swap(merged);
  if (holes_) {
    for (size_t i = 0; i < order_.size(); ++i)
      if (order_[i]) order_[i]->orderIndex_ = i;
    stale_ = true;
  } else {
    // Reindex dereferences each entry, so it is reached only without holes.
    Reindex();
    Rebuild();
  }
}

void StepLists::Compact() {
  if (!holes_) return;
  std::erase(order_, nullptr);
  Reindex();
  holes_ = false;
  stale_ = true;
}

// With a gate of 12, frame 11 skips the behaviour and frame 12 steps it.
void StepLists::RunUpdate(uint64_t frame) {
  const List& l = lists_[0];
  for (size_t i = 0; i < l.items.size(); ++i)
    if (l.from[i] <= frame) l.items[i]->Update();
}

void StepLists::RunLateUpdate(uint64_t frame) {
  const List& l = lists_[1];
  for (size_t i = 0; i < l.items.size(); ++i)
    if (l.from[i] <= frame) l.items[i]->LateUpdate();
}

// Fixed steps take no frame number: a started, switched-on behaviour runs even before its first
// update frame.
void StepLists::RunFixedUpdate() {
  const List& l = lists_[2];
  for (size_t i = 0; i < l.items.size(); ++i)
    if (l.from[i] != kNever) l.items[i]->FixedUpdate();
}

}  // namespace engine
