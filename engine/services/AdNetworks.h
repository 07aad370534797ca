#pragma once
// Where the ad layer finds the two ad SDKs. The app installs the simulated networks, tests a
// TestAdDriver; with none installed the layer's calls into a network do nothing.
#include <memory>

namespace engine {

class MediationSdk;
class SecondNetworkSdk;

class AdNetworks {
 public:
  static void Install(std::shared_ptr<MediationSdk> mediation, std::shared_ptr<SecondNetworkSdk> second);
  static void Reset();
  static std::shared_ptr<MediationSdk> Mediation();
  static std::shared_ptr<SecondNetworkSdk> SecondNetwork();
};

}  // namespace engine
