#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

std::vector<std::string> g_starts;

template <int Order>
struct Starter : Behaviour {
  explicit Starter(std::string n) : name(std::move(n)) {}
  std::string name;
  int ExecutionOrder() const override { return Order; }
  void Start() override { g_starts.push_back(name); }
};

// Loads a scene at once from its first run, freeing the old scene's components that wait
// for theirs in the same pass.
struct Loader : Behaviour {
  int ExecutionOrder() const override { return -100; }
  void Start() override {
    g_starts.push_back("loader");
    world().LoadSceneImmediate("Next");
  }
};

// Makes objects in its Update, so their first runs wait for the next frame, and removes
// most of them in the same frame: they are freed while still queued.
struct Spawner : Behaviour {
  bool spawn = true;
  void Update() override {
    if (!spawn) return;
    spawn = false;
    std::vector<GameObject*> doomed;
    for (int i = 0; i < 50; ++i) {
      GameObject* go = world().CreateGameObject("doomed");
      go->AddComponent<Starter<0>>("doomed");
      doomed.push_back(go);
    }
    world().CreateGameObject("late")->AddComponent<Starter<5>>("late");
    auto* lone = world().CreateGameObject("lone")->AddComponent<Starter<0>>("lone component");
    world().CreateGameObject("early")->AddComponent<Starter<-5>>("early");
    for (GameObject* go : doomed) world().Destroy(go);
    world().Destroy(lone);
  }
};

}  // namespace

// Components removed before their first run never start, whether many go in one removal
// pass, others are made in their place before the first runs come, or a first run frees
// them; the rest keep their order.
TEST(FirstRunRemoval, RemovedBeforeTheirFirstRunNeverStart) {
  {
    g_starts.clear();
    TestWorld t;
    t->CreateGameObject("spawner")->AddComponent<Spawner>();
    t.Step(1);  // the spawner starts, then spawns; the doomed are freed at the frame's end
    // Made between the frames, in the freed ones' places.
    for (int i = 0; i < 3; ++i) t->CreateGameObject("after")->AddComponent<Starter<0>>("after");
    t.Step(1);
    EXPECT_EQ(g_starts, (std::vector<std::string>{"early", "after", "after", "after", "late"}));
    t.Step(1);
    EXPECT_EQ(g_starts.size(), 5u) << "each starts once";
  }
  {
    g_starts.clear();
    TestWorld t;
    t->RegisterScene("Next", [](World& w) { w.CreateGameObject("next")->AddComponent<Starter<0>>("next"); });
    t->CreateGameObject("loader")->AddComponent<Loader>();
    for (int i = 0; i < 20; ++i) t->CreateGameObject("old")->AddComponent<Starter<0>>("old");
    t.Step(2);
    ASSERT_FALSE(g_starts.empty());
    EXPECT_EQ(g_starts.front(), "loader");
    EXPECT_EQ(std::count(g_starts.begin(), g_starts.end(), "old"), 0);
    EXPECT_EQ(std::count(g_starts.begin(), g_starts.end(), "next"), 1);
  }
}
