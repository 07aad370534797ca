#pragma once
// Delayed calls by method name (Invoke, InvokeRepeating): one queue ordered by (due time,
// sequence) over the world's scaled clock. Run once a frame, after the routines. A call
// scheduled before the frame's clock advances counts its delay from that frame's time.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Method.h"

namespace engine {

class Behaviour;
class FrameClock;
struct TimeState;

class DelayedCalls {
 public:
  explicit DelayedCalls(const FrameClock& clock);

  // Refuses (with an error) a method of another class and a repeating interval <= 0.
  void Schedule(Behaviour& owner, const MethodRef& method, float delay, float interval, bool repeating);
  // method null: every call of the owner.
  void Cancel(const Behaviour& owner, const MethodRef* method);
  bool Has(const Behaviour& owner, const MethodRef* method) const;
  size_t PendingCount() const;

  // Runs the calls due now, in due order. Nothing runs while the time scale is 0. A call
  // scheduled while this runs waits for a later frame, so a repeat runs at most once a
  // frame; the repeats a frame longer than the interval skips are dropped.
  void RunDue();

 private:
  struct Call {
    double due;
    uint64_t seq;
    Handle<Behaviour> owner;
    const MethodRef* method;
    float interval;
    bool repeating;
    bool cancelled = false;
  };
  struct Later {
    bool operator()(const Call& a, const Call& b) const {
      return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
  };

  // Calls scheduled before the clock advanced get their due time (the delay, until then)
  // counted from the frame's time.
  void StampPending();

  const FrameClock& clock_;
  const TimeState& time_;
  std::vector<Call> calls_;    // min-heap on (due, seq)
  std::vector<Call> later_;    // scheduled during RunDue (next repeats too): queued when it ends
  std::vector<Call> pending_;  // scheduled before the clock advanced: due holds the delay
  bool running_ = false;
  uint64_t seq_ = 1;
};

}  // namespace engine
