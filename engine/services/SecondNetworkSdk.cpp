#include "engine/services/SecondNetworkSdk.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void SecondNetworkSdk::SetInvokeEventsOnMainThread(bool on) {
  {
    std::lock_guard lock(mutex_);
    mainThread_ = on;
  }
  Record(on ? "Second.SetInvokeEventsOnMainThread(true)" : "Second.SetInvokeEventsOnMainThread(false)");
}

bool SecondNetworkSdk::invokesOnMainThread() const {
  std::lock_guard lock(mutex_);
  return mainThread_;
}

void SecondNetworkSdk::Initialize(InitializationHandler onInitialized) {
  {
    std::lock_guard lock(mutex_);
    onInitialized_ = std::move(onInitialized);
    world_ = World::CurrentOrNull();
  }
  Record("Second.Initialize");
  OnInitialize();
}

void SecondNetworkSdk::RaiseInitialized(const InitializationStatus& status) {
  InitializationHandler handler;
  World* world = nullptr;
  bool mainThread = false;
  {
    std::lock_guard lock(mutex_);
    handler = onInitialized_;
    world = world_;
    mainThread = mainThread_;
  }
  if (!handler) return;
  if (!mainThread) {
    handler(status);
    return;
  }
  if (!world || World::CurrentOrNull() != world) {
    Log::Warning("SecondNetworkSdk: a report came after its world ended; dropped");
    return;
  }
  world->mainThreadQueue().Post([handler, status] { handler(status); });
}

}  // namespace engine
