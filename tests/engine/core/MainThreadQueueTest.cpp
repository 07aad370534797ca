/*
 * Checks a queue that takes functions from several threads and runs them on the thread that drains
 * it. The first test races four posting threads against the drain. The others stay on one thread
 * and fix what a single drain runs, counts and leaves pending.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {
namespace {

TEST(MainThreadQueue, KeepsEachThreadsOrderWhileDrainingConcurrently) {
  constexpr int kThreads = 4;
  constexpr int kPerThread = 2000;
  MainThreadQueue queue;
  std::vector<std::vector<int>> seen(kThreads);  // Touched only by the draining thread.
  // Holds the posters back until all of them exist, so their posts overlap with each other and
  // with the drain.
  std::atomic<bool> go{false};
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < kPerThread; ++i) queue.Post([&seen, t, i] { seen[t].push_back(i); });
    });
  }
  const auto mainThread = std::this_thread::get_id();
  std::atomic<bool> ranOnMain{true};
  queue.Post([&] { ranOnMain = std::this_thread::get_id() == mainThread; });

  go = true;
  size_t drained = 0;
  // 4 * 2000 + 1 = 8001, the extra one being the thread check posted above.
  const size_t total = kThreads * kPerThread + 1;
  while (drained < total) drained += queue.Drain();
  for (auto& p : posters) p.join();

  EXPECT_EQ(drained, total);
  EXPECT_EQ(queue.Pending(), 0u);
  EXPECT_TRUE(ranOnMain);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread));
    for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
  }
}

TEST(MainThreadQueue, PostsMadeWhileDrainingWaitForTheNextDrain) {
  MainThreadQueue queue;
  std::vector<int> order;
  queue.Post([&] {
    order.push_back(1);
    // Runs while 2 is still waiting, yet lands after it and in the next drain, so a function that
    // posts again cannot keep one drain going.
    queue.Post([&] { order.push_back(3); });
  });
  queue.Post([&] { order.push_back(2); });
  EXPECT_EQ(queue.Pending(), 2u);
  EXPECT_EQ(queue.Drain(), 2u);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(queue.Pending(), 1u);
  EXPECT_EQ(queue.Drain(), 1u);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(queue.Drain(), 0u);
}

TEST(MainThreadQueue, AThrowingOrEmptyFunctionDoesNotStopTheRest) {
  ScopedLogCapture cap;
  MainThreadQueue queue;
  int ran = 0;
  queue.Post(nullptr);
  queue.Post([] { throw std::runtime_error("boom"); });
  queue.Post([&] { ++ran; });
  // Three were posted: the empty one is not counted, the throwing one is.
  EXPECT_EQ(queue.Drain(), 2u);
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(cap->Contains("MainThreadQueue: posted function threw: boom"));
  EXPECT_TRUE(cap->Contains("MainThreadQueue: ignored an empty function"));
}

}  // namespace
}  // namespace engine
