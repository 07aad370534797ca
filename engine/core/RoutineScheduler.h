#pragma once
// Timed routines: starts them, keeps each waiting one in the queue its wait needs and
// resumes the due ones once a frame. Waits for a time sit in time-ordered queues (scaled
// and real time), so a frame looks only at the waits that come due; waits for the next
// frame, a condition or another routine are looked at every frame. Due routines resume in
// the order they were started.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;
class FrameClock;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const FrameClock& clock) : clock_(clock) {}
  ~RoutineScheduler() { Clear(); }
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine to its first wait; refused (with an error) on an inactive host.
  RoutineHandle Start(Behaviour& host, Routine routine);
  void Stop(RoutineHandle handle);  // a dead handle does nothing
  void StopAll(const Behaviour& host);
  bool IsRunning(RoutineHandle handle) const;
  size_t RunningCount() const;

  // Resumes every routine whose wait holds; a wait never ends in the frame it began.
  void RunDue();
  // Ends every routine without resuming it (the world going away).
  void Clear();

 private:
  enum class Queue : uint8_t { None, EveryFrame, Scaled, Realtime };
  struct Entry {
    Handle<Behaviour> host;
    Routine::Handle coro;
    bool stopped = false;
    Queue queue = Queue::None;
  };
  using Entries = std::map<uint64_t, Entry>;  // by id: the order routines were started in
  struct Timed {
    double due;
    uint64_t id;
  };
  struct TimedHeap {
    std::vector<Timed> heap;  // min-heap on (due, id); entries of stopped routines linger
    size_t live = 0;          // entries whose routine still waits there
    void Push(double due, uint64_t id);
  };

  void Enqueue(uint64_t id, Entry& r);  // stamps the wait just begun and queues it
  void Requeue(uint64_t id, Entry& r);  // back into its queue, stamps kept
  void PopDue(TimedHeap& q, Queue kind, double now);
  void Compact(TimedHeap& q, Queue kind);
  void Resume(Entries::iterator it);
  void Finish(Entries::iterator it);  // ended or stopped, not running: free its frame
  void StopAt(Entries::iterator it);
  bool IsExecuting(uint64_t id) const;
  void Leave(Entry& r);  // no longer counted in the queue it was in

  const FrameClock& clock_;
  Entries routines_;
  TimedHeap scaled_, realtime_;
  std::vector<uint64_t> everyFrame_;  // ids, looked at in the next RunDue
  std::vector<uint64_t> due_;         // scratch of RunDue
  std::vector<uint64_t> executing_;   // frames currently running (nested starts)
  uint64_t nextId_ = 1;
};

}  // namespace engine
