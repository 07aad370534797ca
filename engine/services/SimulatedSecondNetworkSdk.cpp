#include "engine/services/SimulatedSecondNetworkSdk.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/services/SimulatedAdHost.h"

namespace engine {

SimulatedSecondNetworkSdk::SimulatedSecondNetworkSdk(double latencySeconds)
    : latency_(std::isfinite(latencySeconds) && latencySeconds > 0 ? latencySeconds : 0) {}

InitializationStatus SimulatedSecondNetworkSdk::Adapters() {
  return {
      {"SimulatedNetwork.MobileAds", AdapterState::Ready, "Simulated main adapter"},
      {"SimulatedNetwork.PartnerAdapter", AdapterState::NotReady, "Simulated partner adapter (no account)"}};
}

void SimulatedSecondNetworkSdk::OnInitialize() {
  World* w = World::CurrentOrNull();
  if (!w) return;
  std::weak_ptr<SimulatedSecondNetworkSdk> self = weak_from_this();
  SimulatedAdHost::Of(*w).After(latency_, [self] {
    if (auto sdk = self.lock()) sdk->RaiseInitialized(Adapters());
  });
}

}  // namespace engine
