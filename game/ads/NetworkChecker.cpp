#include "game/ads/NetworkChecker.h"

#include "engine/core/World.h"
#include "engine/platform/Device.h"

namespace {
bool Online() { return engine::Device::InternetReachability() != engine::Device::Reachability::NotReachable; }
}  // namespace

void NetworkChecker::Start() {
  if (engine::GameObject* panel = noNetworkPanel.Get()) panel->SetActive(false);
}

void NetworkChecker::Update() {
  timer_ += world().time().deltaTime;
  if (timer_ >= checkInterval) {
    timer_ = 0.f;
    CheckNetwork();
  }
}

void NetworkChecker::CheckNetwork() {
  const bool offline = !Online();
  if (engine::GameObject* panel = noNetworkPanel.Get()) panel->SetActive(offline);
}
