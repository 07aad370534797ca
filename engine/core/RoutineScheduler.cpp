#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// --- the coroutine type ----------------------------------------------------------------

namespace detail {
void BeginWait(Routine::Handle h, RoutineWait wait) {
  if (!std::isfinite(wait.duration)) wait.duration = 0;  // a NaN or endless wait yields one frame
  h.promise().wait = std::move(wait);                    // the scheduler stamps it when it queues it
}
}  // namespace detail

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Routine ended by an exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// --- the scheduler -----------------------------------------------------------------------

namespace {
struct LaterDue {
  bool operator()(const auto& a, const auto& b) const { return a.due > b.due; }
};
// The queue key is begin + duration; the exact test in RunDue decides, this only has to let
// every due wait through.
constexpr double kKeySlack = 1e-9;
}  // namespace

int64_t RoutineScheduler::TimedQueue::BucketOf(double due) {
  // Far beyond any frame: a bucket the wheel reaches only after every nearer one.
  constexpr double kFar = 1e15;
  return static_cast<int64_t>(std::floor(std::clamp(due, 0.0, kFar) * kBucketsPerSecond));
}

void RoutineScheduler::TimedQueue::Push(double due, uint64_t id) {
  ++live;
  ++size_;
  const int64_t b = std::max(BucketOf(due), cursor_);
  if (b >= cursor_ + kBuckets) {
    later_.push_back({due, id});
    std::push_heap(later_.begin(), later_.end(), LaterDue{});
    return;
  }
  wheel_[static_cast<size_t>(b % kBuckets)].push_back({due, id});
}

template <class Take>
void RoutineScheduler::TimedQueue::PopDue(double limit, Take&& take) {
  if (size_ == 0) return;  // nothing waits; the cursor catches up once something does
  const int64_t last = BucketOf(limit);
  if (last < cursor_) return;
  if (size_ == later_.size() && !later_.empty() && later_.front().due > limit &&
      BucketOf(later_.front().due) >= last + kBuckets) {
    cursor_ = last;  // only far waits, none near yet
    return;
  }
  // Every bucket from the cursor to the one holding the limit; only the last can hold
  // entries that are not due yet.
  const int64_t turns = std::min(last - cursor_ + 1, kBuckets);
  for (int64_t b = cursor_; b < cursor_ + turns; ++b) {
    std::vector<Timed>& bucket = wheel_[static_cast<size_t>(b % kBuckets)];
    size_t kept = 0;
    for (const Timed& e : bucket) {
      if (e.due <= limit)
        take(e.id);
      else
        bucket[kept++] = e;
    }
    size_ -= bucket.size() - kept;
    bucket.resize(kept);
  }
  cursor_ = last;
  while (!later_.empty() && BucketOf(later_.front().due) < cursor_ + kBuckets) {
    std::pop_heap(later_.begin(), later_.end(), LaterDue{});
    const Timed e = later_.back();
    later_.pop_back();
    if (e.due <= limit) {
      --size_;
      take(e.id);
    } else {
      wheel_[static_cast<size_t>(std::max(BucketOf(e.due), cursor_) % kBuckets)].push_back(e);
    }
  }
}

template <class Stale>
void RoutineScheduler::TimedQueue::EraseIf(Stale&& stale) {
  for (auto& bucket : wheel_) std::erase_if(bucket, [&](const Timed& e) { return stale(e.id); });
  std::erase_if(later_, [&](const Timed& e) { return stale(e.id); });
  std::make_heap(later_.begin(), later_.end(), LaterDue{});
  size_ = later_.size();
  for (const auto& bucket : wheel_) size_ += bucket.size();
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) {
  const auto slot = static_cast<uint32_t>(id & kSlotMask);
  if (id == 0 || slot >= slotCount_) return nullptr;
  Entry& e = At(slot);
  return e.id == id ? &e : nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
  return const_cast<RoutineScheduler*>(this)->Find(id);
}

RoutineScheduler::Entry* RoutineScheduler::NewEntry() {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    if (slotCount_ > kSlotMask) return nullptr;
    if ((slotCount_ >> kChunkBits) == chunks_.size())
      chunks_.push_back(std::make_unique<Entry[]>(kChunkSize));
    slot = slotCount_++;
  }
  Entry& e = At(slot);
  e = Entry{};
  e.id = (nextStart_++ << kSlotBits) | slot;
  return &e;
}

RoutineHandle RoutineScheduler::Start(Behaviour& host, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!host.gameObject().activeInHierarchy()) {
    Log::Error("StartRoutine: '" + host.gameObject().name() + "' is inactive; the routine is not started");
    h.destroy();
    return {};
  }
  Entry* r = NewEntry();
  if (!r) {
    Log::Error("StartRoutine: too many routines running; the routine is not started");
    h.destroy();
    return {};
  }
  r->host = Handle<Behaviour>(&host);
  r->coro = h;
  const uint64_t id = r->id;
  ++running_;
  ++host.routineCount_;
  Resume(*r);
  return RoutineHandle(id);
}

void RoutineScheduler::Enqueue(Entry& r) {
  RoutineWait& w = r.coro.promise().wait;
  const TimeState& t = clock_.state();
  w.beginFrame = clock_.FrameInProgress();
  w.begin = w.kind == WaitKind::Realtime ? t.realtimeSinceStartup : t.time;
  // Begun before the clock advanced (a click, the main-thread queue): the wait counts from
  // the time of the frame being run, stamped in this frame's routine phase.
  w.beginPending = clock_.BeforeAdvance() && (w.kind == WaitKind::Scaled || w.kind == WaitKind::Realtime);
  Requeue(r);
}

void RoutineScheduler::Requeue(Entry& r) {
  const RoutineWait& w = r.coro.promise().wait;
  switch (w.beginPending ? WaitKind::NextFrame : w.kind) {
    case WaitKind::Scaled:
      r.queue = Queue::Scaled;
      scaled_.Push(w.begin + w.duration, r.id);
      break;
    case WaitKind::Realtime:
      r.queue = Queue::Realtime;
      realtime_.Push(w.begin + w.duration, r.id);
      break;
    default:
      r.queue = Queue::EveryFrame;
      everyFrame_.push_back(r.id);
      break;
  }
}

void RoutineScheduler::Leave(Entry& r) {
  if (r.queue == Queue::Scaled) --scaled_.live;
  if (r.queue == Queue::Realtime) --realtime_.live;
  r.queue = Queue::None;
}

void RoutineScheduler::PopDue(TimedQueue& q, Queue kind, double now) {
  q.PopDue(now + FrameClock::kEpsilon + kKeySlack, [&](uint64_t id) {
    Entry* r = Find(id);
    if (!r || r->stopped || r->queue != kind) return;
    Leave(*r);
    due_.push_back(id);
  });
}

void RoutineScheduler::Compact(TimedQueue& q, Queue kind) {
  // Stopped routines leave their entries behind; drop them once they outnumber the live ones.
  if (q.size() <= 2 * q.live + 64) return;
  q.EraseIf([&](uint64_t id) {
    const Entry* r = Find(id);
    return !r || r->stopped || r->queue != kind;
  });
}

bool RoutineScheduler::IsExecuting(uint64_t id) const {
  return std::find(executing_.begin(), executing_.end(), id) != executing_.end();
}

void RoutineScheduler::Resume(Entry& r) {
  // Slots never move, and a running entry is never freed, so r holds across the resume.
  Routine::Handle coro = r.coro;
  executing_.push_back(r.id);
  coro.resume();
  executing_.pop_back();
  if (coro.done() || r.stopped)
    Finish(r);
  else
    Enqueue(r);
}

void RoutineScheduler::MarkStopped(Entry& r) {
  r.stopped = true;
  --running_;
  if (Behaviour* host = r.host.Get()) --host->routineCount_;
}

void RoutineScheduler::Finish(Entry& r) {
  if (!r.stopped) MarkStopped(r);
  Leave(r);
  Routine::Handle coro = r.coro;
  const auto slot = static_cast<uint32_t>(r.id & kSlotMask);
  r = Entry{};
  freeSlots_.push_back(slot);
  coro.destroy();  // may run destructors that start or stop other routines
}

void RoutineScheduler::StopAt(Entry& r) {
  if (r.stopped) return;
  MarkStopped(r);
  Leave(r);
  // A routine that stops itself is freed once it suspends.
  if (!IsExecuting(r.id)) Finish(r);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (Entry* r = Find(handle.id())) StopAt(*r);
}

void RoutineScheduler::StopAll(const Behaviour& host) {
  std::vector<uint64_t> ids;
  for (uint32_t slot = 0; slot < slotCount_; ++slot) {
    const Entry& r = At(slot);
    if (r.id != 0 && !r.stopped && r.host.Get() == &host) ids.push_back(r.id);
  }
  std::sort(ids.begin(), ids.end());  // in the order they were started
  for (uint64_t id : ids) Stop(RoutineHandle(id));
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const Entry* r = Find(handle.id());
  return r && !r->stopped;
}

void RoutineScheduler::RunDue() {
  const TimeState& t = clock_.state();
  const uint64_t frame = t.frameCount;
  // Candidates: every per-frame wait and the timed waits that came due. Waits begun while
  // this runs go to the queues for the next frame.
  due_.clear();
  std::swap(due_, everyFrame_);
  PopDue(scaled_, Queue::Scaled, t.time);
  PopDue(realtime_, Queue::Realtime, t.realtimeSinceStartup);
  if (!std::is_sorted(due_.begin(), due_.end())) std::sort(due_.begin(), due_.end());

  for (size_t i = 0; i < due_.size(); ++i) {
    Entry* found = Find(due_[i]);
    if (!found || found->stopped) continue;
    Entry& r = *found;
    if (!r.host.Get()) {
      StopAt(r);
      continue;
    }
    r.queue = Queue::None;
    RoutineWait& w = r.coro.promise().wait;
    if (w.beginPending) {
      w.begin = w.kind == WaitKind::Realtime ? t.realtimeSinceStartup : t.time;
      w.beginPending = false;
    }
    bool ready = false;
    if (frame > w.beginFrame) {
      switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
          ready = true;
          break;
        case WaitKind::Scaled:
          ready = t.time - w.begin + FrameClock::kEpsilon >= w.duration;
          break;
        case WaitKind::Realtime:
          ready = t.realtimeSinceStartup - w.begin + FrameClock::kEpsilon >= w.duration;
          break;
        case WaitKind::Until: {
          // The condition may stop this very routine: it runs as part of it, so its frame
          // (and the condition in it) stays until it returns.
          executing_.push_back(r.id);
          ready = !w.condition || w.condition();
          executing_.pop_back();
          if (r.stopped) {
            Finish(r);
            continue;
          }
          break;
        }
        case WaitKind::Routine:
          ready = !IsRunning(RoutineHandle(w.routine));
          break;
      }
    }
    if (ready)
      Resume(r);
    else
      Requeue(r);
  }
  due_.clear();
  Compact(scaled_, Queue::Scaled);
  Compact(realtime_, Queue::Realtime);
}

void RoutineScheduler::Clear() {
  std::vector<std::pair<uint64_t, Routine::Handle>> all;
  for (uint32_t slot = 0; slot < slotCount_; ++slot)
    if (const Entry& r = At(slot); r.id != 0) all.emplace_back(r.id, r.coro);
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  chunks_.clear();
  slotCount_ = 0;
  freeSlots_.clear();
  running_ = 0;
  scaled_ = {};
  realtime_ = {};
  everyFrame_.clear();
  for (auto& [id, coro] : all)
    if (coro) coro.destroy();
}

}  // namespace engine
