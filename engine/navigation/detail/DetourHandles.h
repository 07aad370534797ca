#pragma once
// Engine-private: owning pointers for Detour objects, freed through the library's own calls.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>

namespace engine::detail {

struct DtNavMeshDeleter {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct DtQueryDeleter {
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
struct DtCrowdDeleter {
  void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

using NavMeshPtr = std::unique_ptr<dtNavMesh, DtNavMeshDeleter>;
using NavQueryPtr = std::unique_ptr<dtNavMeshQuery, DtQueryDeleter>;
using CrowdPtr = std::unique_ptr<dtCrowd, DtCrowdDeleter>;

}  // namespace engine::detail
