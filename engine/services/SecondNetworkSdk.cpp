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
    worldSerial_ = world_ ? world_->serial() : 0;
  }
  Record("Second.Initialize");
  OnInitialize();
}

void SecondNetworkSdk::RaiseInitialized(const InitializationStatus& status) {
  InitializationHandler handler;
  {
    std::lock_guard lock(mutex_);
    handler = onInitialized_;
  }
  if (!handler) return;
  Deliver([handler, status] { handler(status); });
}

void SecondNetworkSdk::Deliver(std::function<void()> work) {
  if (!work) return;
  World* world = nullptr;
  uint64_t serial = 0;
  bool mainThread = false;
  {
    std::lock_guard lock(mutex_);
    world = world_;
    serial = worldSerial_;
    mainThread = mainThread_;
  }
  if (!mainThread) {
    work();
    return;
  }
  if (!world || World::CurrentOrNull() != world || world->serial() != serial) {
    Log::Warning("SecondNetworkSdk: a report came after its world ended; dropped");
    return;
  }
  world->mainThreadQueue().Post(std::move(work));
}

}  // namespace engine
