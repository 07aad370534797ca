#pragma once
// Engine-private: the polygons an agent's path still runs through, from the one the crowd has
// the agent on to the one holding its end. The crowd keeps the agent's position; the agent
// keeps only this, so that planning is synchronous and arrival is its own rule.
#include <vector>

#include "engine/navigation/detail/DetourHandles.h"

namespace engine::detail {

struct AgentPath {
  std::vector<dtPolyRef> polys;
};

}  // namespace engine::detail
