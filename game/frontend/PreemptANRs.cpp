/*
 * Makes its object persistent, then has the supervisor class created and started through static
 * calls by name, in that order.
 */
#include "game/frontend/PreemptANRs.h"

#include "engine/core/World.h"
#include "engine/services/AndroidBridge.h"

namespace {
constexpr const char* kSupervisor = "ANRSupervisor";
}

engine::MethodList PreemptANRs::Methods() const {
  static constexpr const engine::MethodRef* list[] = {&kOnTestButtonClicked};
  return list;
}

void PreemptANRs::Start() {
  world().DontDestroyOnLoad(&gameObject());
  engine::AndroidBridge::CallStatic(kSupervisor, "create");
  engine::AndroidBridge::CallStatic(kSupervisor, "start");
}

void PreemptANRs::OnTestButtonClicked() {
  // Start is requested again so that the test call does not rely on the earlier request.
  engine::AndroidBridge::CallStatic(kSupervisor, "start");
  engine::AndroidBridge::CallStatic(kSupervisor, "generateANROnMainThreadTEST");
}
