#pragma once
// The second ad network as the ad layer sees it: a start that reports the state of each of
// its adapters, and the option to deliver its reports on the main thread (through the world's
// main-thread queue). Its formats (banner view, interstitial, app-open) are added with the
// ad layer's operations that use them.
#include <functional>
#include <mutex>
#include <string_view>

#include "engine/services/AdTypes.h"

namespace engine {

class World;

class SecondNetworkSdk {
 public:
  using InitializationHandler = std::function<void(const InitializationStatus&)>;

  virtual ~SecondNetworkSdk() = default;

  void SetInvokeEventsOnMainThread(bool on);
  bool invokesOnMainThread() const;
  // Starts the SDK; `onInitialized` receives the adapter map once it has started.
  void Initialize(InitializationHandler onInitialized);
  // Any thread: reports the start to the handler given to Initialize.
  void RaiseInitialized(const InitializationStatus& status);

 protected:
  virtual void Record(std::string_view /*call*/) {}
  virtual void OnInitialize() = 0;

 private:
  mutable std::mutex mutex_;
  bool mainThread_ = false;
  World* world_ = nullptr;
  InitializationHandler onInitialized_;
};

}  // namespace engine
