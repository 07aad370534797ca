#pragma once
// Timed routines: starts them, keeps each waiting one in the queue its wait needs and
// resumes the due ones once a frame. Waits for a time sit in time-ordered queues (scaled
// and real time), so a frame looks only at the waits that come due; waits for the next
// frame, a condition or another routine are looked at every frame. Due routines resume in
// the order they were started.
#include <cstdint>
#include <memory>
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
  size_t RunningCount() const { return running_; }

  // Resumes every routine whose wait holds; a wait never ends in the frame it began.
  void RunDue();
  // Ends every routine without resuming it (the world going away).
  void Clear();

 private:
  enum class Queue : uint8_t { None, EveryFrame, Scaled, Realtime };
  // One slot per routine. A routine's id is its start number above its slot index, so ids
  // sort in start order, a slot is found without a search and a reused slot never answers
  // to an old id.
  struct Entry {
    uint64_t id = 0;  // 0: the slot is free
    Handle<Behaviour> host;
    Routine::Handle coro;
    bool stopped = false;
    Queue queue = Queue::None;
  };
  static constexpr unsigned kSlotBits = 24;
  static constexpr uint64_t kSlotMask = (uint64_t(1) << kSlotBits) - 1;
  static constexpr unsigned kChunkBits = 10;  // slots live in chunks that never move
  static constexpr uint32_t kChunkSize = 1u << kChunkBits;

  struct Timed {
    double due;
    uint64_t id;
  };
  // Waits for a time, by due time: a wheel of buckets 1/64 s wide covering the next 16 s,
  // and a min-heap for those due later, moved onto the wheel as it turns. A frame looks at
  // the buckets it passed and at nothing else. Entries of stopped routines linger until
  // they come due or are compacted away.
  class TimedQueue {
   public:
    static constexpr double kBucketsPerSecond = 64;
    static constexpr int64_t kBuckets = 1024;
    void Push(double due, uint64_t id);
    // Hands every entry due at `limit` to take(id), in no particular order.
    template <class Take>
    void PopDue(double limit, Take&& take);
    template <class Stale>
    void EraseIf(Stale&& stale);
    size_t size() const { return size_; }
    size_t live = 0;  // entries whose routine still waits there

   private:
    static int64_t BucketOf(double due);
    std::vector<std::vector<Timed>> wheel_ = std::vector<std::vector<Timed>>(kBuckets);
    std::vector<Timed> later_;  // min-heap on due: beyond the wheel
    int64_t cursor_ = 0;        // buckets before this one are empty
    size_t size_ = 0;
  };

  Entry& At(uint32_t slot) { return chunks_[slot >> kChunkBits][slot & (kChunkSize - 1)]; }
  const Entry& At(uint32_t slot) const { return chunks_[slot >> kChunkBits][slot & (kChunkSize - 1)]; }
  // The routine of this id while it has not finished (stopped ones included), else null.
  Entry* Find(uint64_t id);
  const Entry* Find(uint64_t id) const;
  Entry* NewEntry();

  void Enqueue(Entry& r);  // stamps the wait just begun and queues it
  void Requeue(Entry& r);  // back into its queue, stamps kept
  void PopDue(TimedQueue& q, Queue kind, double now);
  void Compact(TimedQueue& q, Queue kind);
  void Resume(Entry& r);
  void Finish(Entry& r);  // ended or stopped, not running: free its frame
  void StopAt(Entry& r);
  bool IsExecuting(uint64_t id) const;
  void Leave(Entry& r);  // no longer counted in the queue it was in
  void MarkStopped(Entry& r);

  const FrameClock& clock_;
  std::vector<std::unique_ptr<Entry[]>> chunks_;
  uint32_t slotCount_ = 0;           // slots handed out so far
  std::vector<uint32_t> freeSlots_;  // reused last in, first out
  size_t running_ = 0;               // started and neither ended nor stopped
  TimedQueue scaled_, realtime_;
  std::vector<uint64_t> everyFrame_;  // ids, looked at in the next RunDue
  std::vector<uint64_t> due_;         // scratch of RunDue
  std::vector<uint64_t> executing_;   // frames currently running (nested starts)
  uint64_t nextStart_ = 1;
};

}  // namespace engine
