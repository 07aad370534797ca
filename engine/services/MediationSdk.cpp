/*
 * Keeps the handlers of an ad network and hands its reports to them. Setup calls store options and
 * handlers; InitializeSdk then notes the current world and lets the subclass start. Raise and
 * RaiseInitialized copy the matching handlers and pass them through Deliver to a ReportTarget,
 * which runs them at once or queues them for that world's main thread.
 */
#include "engine/services/MediationSdk.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void MediationSdk::SetHasUserConsent(bool consent) {
  consent_ = consent;
  Record(consent ? "SetHasUserConsent(true)" : "SetHasUserConsent(false)");
}

void MediationSdk::SetSdkKey(const std::string& key) {
  sdkKey_ = key;
  Record("SetSdkKey(" + key + ")");
}

void MediationSdk::SetInvokeEventsOnMainThread(bool on) {
  {
    std::lock_guard lock(mutex_);
    target_.mainThread = on;
  }
  // Recorded after the lock is released: mutex_ is not recursive, so a Record override that calls
  // invokesOnMainThread() would otherwise deadlock.
  Record(on ? "SetInvokeEventsOnMainThread(true)" : "SetInvokeEventsOnMainThread(false)");
}

bool MediationSdk::invokesOnMainThread() const {
  std::lock_guard lock(mutex_);
  return target_.mainThread;
}

void MediationSdk::AddInitializedHandler(std::function<void()> handler) {
  if (!handler) return;
  {
    std::lock_guard lock(mutex_);
    initialized_.push_back(std::move(handler));
  }
  Record("AddInitializedHandler");
}

void MediationSdk::AddHandler(MediationAdFormat format, MediationEventKind kind, Handler handler) {
  if (!handler) return;
  {
    std::lock_guard lock(mutex_);
    handlers_[{format, kind}].push_back(std::move(handler));
  }
  Record(std::string("AddHandler(") + std::string(MediationAdFormatName(format)) + ", " +
         std::string(MediationEventKindName(kind)) + ")");
}

size_t MediationSdk::HandlerCount(MediationAdFormat format, MediationEventKind kind) const {
  std::lock_guard lock(mutex_);
  auto it = handlers_.find({format, kind});
  return it == handlers_.end() ? 0 : it->second.size();
}

void MediationSdk::InitializeSdk() {
  {
    std::lock_guard lock(mutex_);
    // Bound before OnInitialize, so a report raised during start-up already has its world to go
    // to.
    target_.BindCurrentWorld();
  }
  Record("InitializeSdk");
  OnInitialize();
}

void MediationSdk::Raise(MediationAdFormat format, MediationEventKind kind, const MediationEvent& event) {
  std::vector<Handler> handlers;
  {
    std::lock_guard lock(mutex_);
    auto it = handlers_.find({format, kind});
    // Copied so that handlers run without the lock and may add more handlers; those additions miss
    // this report.
    if (it != handlers_.end()) handlers = it->second;
  }
  Deliver([handlers = std::move(handlers), event] {
    for (const Handler& h : handlers) h(event);
  });
}

void MediationSdk::RaiseInitialized() {
  std::vector<std::function<void()>> handlers;
  {
    std::lock_guard lock(mutex_);
    handlers = initialized_;
  }
  Deliver([handlers = std::move(handlers)] {
    for (const auto& h : handlers) h();
  });
}

void MediationSdk::Deliver(std::function<void()> work) {
  ReportTarget target;
  {
    std::lock_guard lock(mutex_);
    target = target_;
  }
  target.Deliver(std::move(work), "MediationSdk");
}

}  // namespace engine
