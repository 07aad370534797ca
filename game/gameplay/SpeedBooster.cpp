/*
 * Forces sprint on through two fields of TrailheadInputs and releases it after a timed wait.
 * ActivateBoost owns the single routine handle: it stops a running boost before starting the next,
 * and the routine clears the handle when it ends by itself.
 */
#include "game/gameplay/SpeedBooster.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/gameplay/Trailhead/TrailheadInputs.h"

namespace {

// The shortest text that reads back as the same float: 30 gives "30", 2.5 gives "2.5".
std::string ShortFloat(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("?");
}

}  // namespace

engine::MethodList SpeedBooster::Methods() const {
  static constexpr const engine::MethodRef* list[] = {&kActivateBoost};
  return list;
}

void SpeedBooster::Awake() {
  // A later booster leaves before touching Instance, so the first one stays registered.
  if (Instance.Get() && Instance.Get() != this) {
    world().Destroy(&gameObject());
    return;
  }
  Instance = this;
  if (!inputs) inputs = world().FindObjectOfType<TrailheadInputs>();
}

void SpeedBooster::ActivateBoost() {
  if (!inputs) {
    engine::Log::Warning("SpeedBooster: TrailheadInputs not assigned!");
    return;
  }
  // The running boost never reaches its end step; the new one counts from the start.
  if (boostRoutine.valid()) StopRoutine(boostRoutine);
  // With 30 s set, a second grant 20 s into a boost makes it end 50 s after the first grant. The
  // override stays on during the switch, because the stopped routine never clears it.
  boostRoutine = StartRoutine(SprintBoostRoutine());
}

engine::Routine SpeedBooster::SprintBoostRoutine() {
  if (TrailheadInputs* in = inputs.Get()) {
    in->sprintOverride = true;
    in->sprintOverrideValue = true;
  }
  engine::Log::Info("SpeedBooster: Sprint BOOST started for " + ShortFloat(boostDuration) + " seconds.");
  co_await engine::WaitForSeconds{boostDuration};
  // Fetched again from the handle, because the input component may have gone away during the wait.
  if (TrailheadInputs* in = inputs.Get()) {
    in->sprintOverride = false;
    in->sprintOverrideValue = false;
  }
  engine::Log::Info("SpeedBooster: Sprint BOOST ended. Back to normal walk.");
  // Cleared last, so the next ActivateBoost does not try to stop a routine that has finished.
  boostRoutine = {};
}
