#pragma once
// Engine-private: the polygon corridor an agent follows. The crowd moves and avoids; the
// agent keeps its own corridor so that planning is synchronous and arrival is its own rule.
#include <DetourPathCorridor.h>

#include "engine/navigation/NavMeshRuntime.h"

namespace engine::detail {

struct AgentCorridor {
  AgentCorridor() { corridor.init(kMaxPathPolys); }
  dtPathCorridor corridor;
};

}  // namespace engine::detail
