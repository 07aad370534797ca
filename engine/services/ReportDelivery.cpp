#include "engine/services/ReportDelivery.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void ReportTarget::BindCurrentWorld() {
  world = World::CurrentOrNull();
  serial = world ? world->serial() : 0;
}

void ReportTarget::Deliver(std::function<void()> work, std::string_view sdkName) const {
  if (!work) return;
  if (!mainThread) {
    work();
    return;
  }
  // Reports of a world that has gone (a finished test) are dropped rather than posted into it.
  if (!world || World::CurrentOrNull() != world || world->serial() != serial) {
    Log::Warning(std::string(sdkName) + ": a report came after its world ended; dropped");
    return;
  }
  world->mainThreadQueue().Post(std::move(work));
}

}  // namespace engine
