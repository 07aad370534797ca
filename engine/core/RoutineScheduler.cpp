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
  h.promise().wait = std::move(wait);                     // the scheduler stamps it when it queues it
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
  template <class T>
  bool operator()(const T& a, const T& b) const {
    return a.due != b.due ? a.due > b.due : a.id > b.id;
  }
};
// The queue key is begin + duration; the exact test below decides, this only has to let
// every due wait through.
constexpr double kKeySlack = 1e-9;
}  // namespace

void RoutineScheduler::TimedHeap::Push(double due, uint64_t id) {
  heap.push_back({due, id});
  std::push_heap(heap.begin(), heap.end(), LaterDue{});
  ++live;
}

RoutineHandle RoutineScheduler::Start(Behaviour& host, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!host.gameObject().activeInHierarchy()) {
    Log::Error("StartRoutine: '" + host.gameObject().name() + "' is inactive; the routine is not started");
    h.destroy();
    return {};
  }
  const uint64_t id = nextId_++;
  auto it = routines_.emplace(id, Entry{Handle<Behaviour>(&host), h}).first;
  ++host.routineCount_;
  Resume(it);
  return RoutineHandle(id);
}

void RoutineScheduler::Enqueue(uint64_t id, Entry& r) {
  RoutineWait& w = r.coro.promise().wait;
  const TimeState& t = clock_.state();
  w.beginFrame = clock_.FrameInProgress();
  w.begin = w.kind == WaitKind::Realtime ? t.realtimeSinceStartup : t.time;
  Requeue(id, r);
}

void RoutineScheduler::Requeue(uint64_t id, Entry& r) {
  const RoutineWait& w = r.coro.promise().wait;
  switch (w.kind) {
    case WaitKind::Scaled:
      r.queue = Queue::Scaled;
      scaled_.Push(w.begin + w.duration, id);
      break;
    case WaitKind::Realtime:
      r.queue = Queue::Realtime;
      realtime_.Push(w.begin + w.duration, id);
      break;
    default:
      r.queue = Queue::EveryFrame;
      everyFrame_.push_back(id);
      break;
  }
}

void RoutineScheduler::Leave(Entry& r) {
  if (r.queue == Queue::Scaled) --scaled_.live;
  if (r.queue == Queue::Realtime) --realtime_.live;
  r.queue = Queue::None;
}

void RoutineScheduler::PopDue(TimedHeap& q, Queue kind, double now) {
  while (!q.heap.empty() && q.heap.front().due <= now + FrameClock::kEpsilon + kKeySlack) {
    std::pop_heap(q.heap.begin(), q.heap.end(), LaterDue{});
    const uint64_t id = q.heap.back().id;
    q.heap.pop_back();
    auto it = routines_.find(id);
    if (it == routines_.end() || it->second.stopped || it->second.queue != kind) continue;
    Leave(it->second);
    due_.push_back(id);
  }
}

void RoutineScheduler::Compact(TimedHeap& q, Queue kind) {
  // Stopped routines leave their entries behind; drop them once they outnumber the live ones.
  if (q.heap.size() <= 2 * q.live + 64) return;
  std::erase_if(q.heap, [&](const Timed& e) {
    auto it = routines_.find(e.id);
    return it == routines_.end() || it->second.stopped || it->second.queue != kind;
  });
  std::make_heap(q.heap.begin(), q.heap.end(), LaterDue{});
}

bool RoutineScheduler::IsExecuting(uint64_t id) const {
  return std::find(executing_.begin(), executing_.end(), id) != executing_.end();
}

void RoutineScheduler::Resume(Entries::iterator it) {
  const uint64_t id = it->first;
  Routine::Handle coro = it->second.coro;
  executing_.push_back(id);
  coro.resume();
  executing_.pop_back();
  // Map nodes stay put while others come and go; a running entry is never erased.
  Entry& r = it->second;
  if (coro.done() || r.stopped) Finish(it);
  else Enqueue(id, r);
}

void RoutineScheduler::Finish(Entries::iterator it) {
  Entry& r = it->second;
  if (!r.stopped) {
    r.stopped = true;
    if (Behaviour* host = r.host.Get()) --host->routineCount_;
  }
  Leave(r);
  Routine::Handle coro = r.coro;
  routines_.erase(it);
  coro.destroy();  // may run destructors that start or stop other routines
}

void RoutineScheduler::StopAt(Entries::iterator it) {
  Entry& r = it->second;
  if (r.stopped) return;
  r.stopped = true;
  if (Behaviour* host = r.host.Get()) --host->routineCount_;
  Leave(r);
  // A routine that stops itself is freed once it suspends.
  if (!IsExecuting(it->first)) Finish(it);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle.valid()) return;
  if (auto it = routines_.find(handle.id()); it != routines_.end()) StopAt(it);
}

void RoutineScheduler::StopAll(const Behaviour& host) {
  std::vector<uint64_t> ids;
  for (auto& [id, r] : routines_)
    if (!r.stopped && r.host.Get() == &host) ids.push_back(id);
  for (uint64_t id : ids) Stop(RoutineHandle(id));
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  auto it = routines_.find(handle.id());
  return it != routines_.end() && !it->second.stopped;
}

size_t RoutineScheduler::RunningCount() const {
  size_t n = 0;
  for (auto& [id, r] : routines_) n += !r.stopped;
  return n;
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
    const uint64_t id = due_[i];
    auto it = routines_.find(id);
    if (it == routines_.end() || it->second.stopped) continue;
    Entry& r = it->second;
    if (!r.host.Get()) {
      StopAt(it);
      continue;
    }
    r.queue = Queue::None;
    const RoutineWait& w = r.coro.promise().wait;
    bool ready = false;
    if (frame > w.beginFrame) {
      switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: ready = true; break;
        case WaitKind::Scaled: ready = t.time - w.begin + FrameClock::kEpsilon >= w.duration; break;
        case WaitKind::Realtime: ready = t.realtimeSinceStartup - w.begin + FrameClock::kEpsilon >= w.duration; break;
        case WaitKind::Until: {
          // The condition may stop this very routine: it runs as part of it.
          std::function<bool()> condition = w.condition;
          executing_.push_back(id);
          ready = !condition || condition();
          executing_.pop_back();
          if (r.stopped) {
            Finish(it);
            continue;
          }
          break;
        }
        case WaitKind::Routine: ready = !IsRunning(RoutineHandle(w.routine)); break;
      }
    }
    if (ready) Resume(it);
    else Requeue(id, r);
  }
  due_.clear();
  Compact(scaled_, Queue::Scaled);
  Compact(realtime_, Queue::Realtime);
}

void RoutineScheduler::Clear() {
  Entries all;
  all.swap(routines_);
  scaled_ = {};
  realtime_ = {};
  everyFrame_.clear();
  for (auto& [id, r] : all)
    if (r.coro) r.coro.destroy();
}

}  // namespace engine
