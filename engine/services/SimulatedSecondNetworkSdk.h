#pragma once
// The app's second network: its start reports, after `latency` seconds of real time, one
// ready adapter "SimulatedNetwork.MobileAds" and one partner adapter that is not ready.
#include <memory>

#include "engine/services/SecondNetworkSdk.h"

namespace engine {

class SimulatedSecondNetworkSdk : public SecondNetworkSdk,
                                  public std::enable_shared_from_this<SimulatedSecondNetworkSdk> {
 public:
  explicit SimulatedSecondNetworkSdk(double latencySeconds);
  static InitializationStatus Adapters();

 protected:
  void OnInitialize() override;

 private:
  double latency_;
};

}  // namespace engine
