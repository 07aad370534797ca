/*
 * Hands functions from posting threads to whichever thread calls Drain, with one mutex guarding
 * the queue.
 */
#include "engine/core/MainThreadQueue.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> fn) {
  if (!fn) {
    Log::Warning("MainThreadQueue: ignored an empty function");
    return;
  }
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(fn));
}

size_t MainThreadQueue::Drain() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Swapping takes the whole queue at once, so the lock is held briefly and a function that
    // posts again cannot extend this batch.
    batch.swap(queue_);
  }
  // Run outside the lock so a function may post again.
  for (auto& fn : batch) {
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Error(std::string("MainThreadQueue: posted function threw: ") + e.what());
    } catch (...) {
      Log::Error("MainThreadQueue: posted function threw");
    }
  }
  // Functions that threw are counted too.
  return batch.size();
}

size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace engine
