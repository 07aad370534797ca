#include "engine/core/DelayedCalls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

bool SameMethod(const MethodRef* a, const MethodRef* b) {
  return a == b || (a->call == b->call && a->name == b->name);
}

}  // namespace

DelayedCalls::DelayedCalls(const FrameClock& clock) : clock_(clock), time_(clock.state()) {}

void DelayedCalls::Schedule(Behaviour& owner, const MethodRef& method, float delay, float interval,
                            bool repeating) {
  if (method.accepts && !method.accepts(owner)) {
    Log::Error("Invoke: '" + std::string(method.name) + "' is not a method of '" + owner.gameObject().name() +
               "'");
    return;
  }
  if (repeating && !(interval > 0.f)) {
    Log::Error("InvokeRepeating: interval of '" + std::string(method.name) + "' must be positive");
    return;
  }
  const double d = std::isfinite(delay) ? std::max(0.f, delay) : 0.0;
  // From a click or the main-thread queue: the frame's time is not known yet.
  if (clock_.BeforeAdvance()) {
    pending_.push_back({d, seq_++, Handle<Behaviour>(&owner), &method, interval, repeating});
    return;
  }
  const Call call{time_.time + d, seq_++, Handle<Behaviour>(&owner), &method, interval, repeating};
  // One scheduled while the calls run waits outside the queue until the pass ends.
  if (running_) {
    later_.push_back(call);
    return;
  }
  calls_.push_back(call);
  std::push_heap(calls_.begin(), calls_.end(), Later{});
}

void DelayedCalls::Cancel(const Behaviour& owner, const MethodRef* method) {
  for (auto* list : {&calls_, &later_, &pending_})
    for (auto& c : *list)
      if (!c.cancelled && c.owner.Get() == &owner && (!method || SameMethod(c.method, method)))
        c.cancelled = true;
}

bool DelayedCalls::Has(const Behaviour& owner, const MethodRef* method) const {
  for (const auto* list : {&calls_, &later_, &pending_})
    for (auto& c : *list)
      if (!c.cancelled && c.owner.Get() == &owner && (!method || SameMethod(c.method, method))) return true;
  return false;
}

size_t DelayedCalls::PendingCount() const {
  size_t n = 0;
  for (const auto* list : {&calls_, &later_, &pending_})
    for (auto& c : *list) n += !c.cancelled && c.owner.Get() != nullptr;
  return n;
}

void DelayedCalls::StampPending() {
  for (Call& c : pending_) {
    c.due += time_.time;
    calls_.push_back(c);
    std::push_heap(calls_.begin(), calls_.end(), Later{});
  }
  pending_.clear();
}

void DelayedCalls::RunDue() {
  StampPending();
  if (time_.timeScale == 0.f) return;  // game time stands still, and so do its calls
  const double now = time_.time + FrameClock::kEpsilon;
  // Calls scheduled while this runs (repeats included) wait for a later frame.
  running_ = true;
  while (!calls_.empty() && calls_.front().due <= now) {
    std::pop_heap(calls_.begin(), calls_.end(), Later{});
    Call call = calls_.back();
    calls_.pop_back();
    Behaviour* owner = call.owner.Get();
    if (call.cancelled || !owner) continue;
    if (call.repeating) {
      // The next run stays on the repeat's own schedule; runs this frame already passed
      // are dropped, so a short interval cannot pile up a backlog that outlives the clock.
      double next = call.due + call.interval;
      if (next <= now) next = call.due + (std::floor((now - call.due) / call.interval) + 1.0) * call.interval;
      while (next <= now) next += call.interval;  // rounding
      // It waits outside the queue until this pass ends; cancels reach it there too.
      later_.push_back({next, seq_++, call.owner, call.method, call.interval, true});
    }
    call.method->call(*owner);
  }
  running_ = false;
  for (auto& c : later_) {
    calls_.push_back(c);
    std::push_heap(calls_.begin(), calls_.end(), Later{});
  }
  later_.clear();
}

}  // namespace engine
