#pragma once
// Where an SDK's reports go: straight to the caller, or through the main-thread queue of the
// world that started the SDK. A report whose world has ended is dropped.
#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

class World;

struct ReportTarget {
  World* world = nullptr;
  uint64_t serial = 0;  // tells a later world at the same address apart
  bool mainThread = false;

  // The current world, as the SDK starts.
  void BindCurrentWorld();
  void Deliver(std::function<void()> work, std::string_view sdkName) const;
};

}  // namespace engine
