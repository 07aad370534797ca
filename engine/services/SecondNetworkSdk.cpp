/*
 * Starts the second network and routes its reports to the calling thread or to the main-thread
 * queue of the world that started it. Initialize stores one handler, and RaiseInitialized later
 * passes it the adapter status through Deliver, which is also open to other callers.
 */
#include "engine/services/SecondNetworkSdk.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void SecondNetworkSdk::SetInvokeEventsOnMainThread(bool on) {
  {
    std::lock_guard lock(mutex_);
    target_.mainThread = on;
  }
  Record(on ? "Second.SetInvokeEventsOnMainThread(true)" : "Second.SetInvokeEventsOnMainThread(false)");
}

bool SecondNetworkSdk::invokesOnMainThread() const {
  std::lock_guard lock(mutex_);
  return target_.mainThread;
}

void SecondNetworkSdk::Initialize(InitializationHandler onInitialized) {
  {
    std::lock_guard lock(mutex_);
    // A second Initialize replaces the handler; handler and world are both set before OnInitialize
    // can report.
    onInitialized_ = std::move(onInitialized);
    target_.BindCurrentWorld();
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
  ReportTarget target;
  {
    std::lock_guard lock(mutex_);
    target = target_;
  }
  target.Deliver(std::move(work), "SecondNetworkSdk");
}

}  // namespace engine
