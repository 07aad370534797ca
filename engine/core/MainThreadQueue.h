#pragma once
// Work handed from other threads to the main thread, run there when the frame drains it.
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

class MainThreadQueue {
 public:
  // Any thread. An empty function is ignored with a warning.
  void Post(std::function<void()> fn);
  // Runs, in posting order, the functions posted before this call; ones posted while draining
  // wait for the next Drain. A function that throws is logged and the rest still run.
  size_t Drain();
  size_t Pending() const;

 private:
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> queue_;
};

}  // namespace engine
