#include "engine/services/AdNetworks.h"

#include <mutex>

#include "engine/services/MediationSdk.h"
#include "engine/services/SecondNetworkSdk.h"

namespace engine {

namespace {
std::mutex gMutex;
std::shared_ptr<MediationSdk> gMediation;
std::shared_ptr<SecondNetworkSdk> gSecond;
}  // namespace

void AdNetworks::Install(std::shared_ptr<MediationSdk> mediation, std::shared_ptr<SecondNetworkSdk> second) {
  std::lock_guard lock(gMutex);
  gMediation = std::move(mediation);
  gSecond = std::move(second);
}

void AdNetworks::Reset() { Install(nullptr, nullptr); }

std::shared_ptr<MediationSdk> AdNetworks::Mediation() {
  std::lock_guard lock(gMutex);
  return gMediation;
}

std::shared_ptr<SecondNetworkSdk> AdNetworks::SecondNetwork() {
  std::lock_guard lock(gMutex);
  return gSecond;
}

}  // namespace engine
