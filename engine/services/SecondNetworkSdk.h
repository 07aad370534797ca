#pragma once
// The second ad network as the ad layer sees it: a start that reports the state of each of
// its adapters, and the option to deliver its reports on the main thread (through the world's
// main-thread queue); banner views, and interstitial and app-open loads whose completion
// hands over the ad or an error message.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/AdTypes.h"
#include "engine/services/ReportDelivery.h"

namespace engine {

class World;
class SecondNetworkBannerView;
class SecondNetworkFullScreenAd;

class SecondNetworkSdk {
 public:
  using InitializationHandler = std::function<void(const InitializationStatus&)>;
  // The ad, or an error message, or (a network that misbehaves) neither.
  using LoadCallback =
      std::function<void(std::shared_ptr<SecondNetworkFullScreenAd> ad, std::optional<std::string> error)>;

  virtual ~SecondNetworkSdk() = default;

  void SetInvokeEventsOnMainThread(bool on);
  bool invokesOnMainThread() const;
  // Starts the SDK; `onInitialized` receives the adapter map once it has started.
  void Initialize(InitializationHandler onInitialized);
  // Any thread: reports the start to the handler given to Initialize.
  void RaiseInitialized(const InitializationStatus& status);
  // Any thread: runs `work` on the main thread with the option on, else at once.
  void Deliver(std::function<void()> work);

  virtual std::shared_ptr<SecondNetworkBannerView> CreateBannerView(const std::string& adUnitId,
                                                                    SecondNetworkAdSize size,
                                                                    SecondNetworkAdPosition position) = 0;
  virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request, LoadCallback done) = 0;
  virtual void LoadAppOpen(const std::string& adUnitId, const AdRequest& request, LoadCallback done) = 0;

 protected:
  virtual void Record(std::string_view /*call*/) {}
  virtual void OnInitialize() = 0;

 private:
  mutable std::mutex mutex_;
  ReportTarget target_;  // guarded by mutex_
  InitializationHandler onInitialized_;
};

}  // namespace engine
