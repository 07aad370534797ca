/*
 * Polls reachability on a timer and sets the panel to match; CheckNetwork can also be called
 * directly, which leaves the timer untouched.
 */
#include "game/ads/NetworkChecker.h"

#include "engine/core/World.h"
#include "engine/platform/Device.h"

namespace {
bool Online() { return engine::Device::InternetReachability() != engine::Device::Reachability::NotReachable; }
}  // namespace

engine::MethodList NetworkChecker::Methods() const {
  static constexpr const engine::MethodRef* list[] = {&kCheckNetwork};
  return list;
}

void NetworkChecker::Start() {
  if (engine::GameObject* panel = noNetworkPanel.Get()) panel->SetActive(false);
}

void NetworkChecker::Update() {
  timer += world().time().deltaTime;
  if (timer >= checkInterval) {
    // Drops any overshoot: with an interval of 1 and frames of 0.3, a check comes every 1.2.
    timer = 0.f;
    CheckNetwork();
  }
}

void NetworkChecker::CheckNetwork() {
  const bool offline = !Online();
  if (engine::GameObject* panel = noNetworkPanel.Get()) panel->SetActive(offline);
}
