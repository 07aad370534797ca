/*
 * Owns the baked mesh with its crowd, and the list of switched-on agents. A bake gathers the
 * scene's sources, builds a runtime from them or from the saved bytes of the last bake, and hands
 * it to Replace, the one place where the runtime is swapped and the agents are moved over. Each
 * animation step then runs the bound agents through PreStep, the crowd update and PostStep. The
 * two queries read the same runtime and return false while there is none.
 */
#include "engine/navigation/NavigationSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/detail/NavMeshBuildInput.h"
#include "engine/navigation/detail/NavMeshBuilder.h"
#include "engine/navigation/detail/NavMeshRuntime.h"

namespace engine {
namespace {

// Enabled sources on active objects that are not being destroyed; false when there are none.
bool Collect(World& world, detail::NavMeshBuildInput& input) {
  // Tells whether an enabled source was found, not whether it gave geometry: one whose data
  // AppendTo skipped still counts.
  bool any = false;
  for (const auto& go : world.AllObjects()) {
    if (go->IsPendingDestroy() || !go->activeInHierarchy()) continue;
    for (NavMeshSource* source : go->GetComponents<NavMeshSource>()) {
      if (!source->enabled()) continue;
      any = true;
      source->AppendTo(input);
    }
  }
  return any;
}

}  // namespace

// Kept apart from the runtime, so it survives Clear and a later scene with equal sources can still
// reuse it. The polygon count is stored because the runtime takes it as an argument beside the
// mesh.
struct NavigationSystem::LastBake {
  detail::NavMeshBuildInput input;
  NavMeshBuildSettings settings;
  std::vector<unsigned char> data;
  int polygons = 0;
};

// Defined here, where LastBake and the runtime are complete types, as the unique_ptr members need
// them complete to be destroyed.
NavigationSystem::NavigationSystem() = default;

NavigationSystem& NavigationSystem::Of(World& world) {
  if (NavigationSystem* sys = world.GetSystem<NavigationSystem>()) return *sys;
  NavigationSystem& sys = world.GetOrAddSystem<NavigationSystem>();
  // This input only answers whether there are sources; Bake gathers them again. Without any, the
  // system is returned without a mesh.
  detail::NavMeshBuildInput input;
  if (Collect(world, input)) sys.Bake(world, sys.settings_);
  return sys;
}

NavigationSystem::~NavigationSystem() {
  // Agents outliving the system keep no binding to a crowd that is gone.
  for (auto& h : agents_)
    if (NavMeshAgent* a = h.Get()) a->Forget();
}

int NavigationSystem::polygonCount() const { return runtime_ ? runtime_->polygons() : 0; }

size_t NavigationSystem::AgentCount() const {
  // Counts live handles, since those of destroyed agents may stay in the list until the next
  // Unregister or step.
  return static_cast<size_t>(
      std::count_if(agents_.begin(), agents_.end(), [](const auto& h) { return h.Get(); }));
}

void NavigationSystem::Register(NavMeshAgent& agent) {
  for (auto& h : agents_)
    if (h.Get() == &agent) return;
  agents_.emplace_back(&agent);
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
  std::erase_if(agents_, [&](const Handle<NavMeshAgent>& h) { return !h.Get() || h.Get() == &agent; });
}

void NavigationSystem::OnSceneBuilt(World& world) {
  detail::NavMeshBuildInput input;
  if (Collect(world, input))
    Build(std::move(input), true);
  else if (runtime_)
    Clear();
}

bool NavigationSystem::Rebake(World& world) { return Bake(world, settings_); }

void NavigationSystem::Clear() { Replace(nullptr); }

bool NavigationSystem::Bake(World& world, const NavMeshBuildSettings& settings) {
  settings_ = detail::NavMeshBuilder::Sanitize(settings);
  detail::NavMeshBuildInput input;
  // Unlike in OnSceneBuilt, an empty result still goes on to Build, and the last bake is not
  // reused even if nothing changed.
  Collect(world, input);
  return Build(std::move(input), false);
}

bool NavigationSystem::Build(detail::NavMeshBuildInput input, bool mayReuse) {
  // Measured for the log lines only; nothing depends on it.
  const auto start = std::chrono::steady_clock::now();
  auto elapsedMs = [&] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
        .count();
  };
  // Reuse needs both settings and geometry to be equal. If the runtime made from the saved bytes
  // is not ok, control falls through to a full bake.
  if (mayReuse && lastBake_ && lastBake_->settings == settings_ && lastBake_->input == input) {
    auto runtime = std::make_unique<detail::NavMeshRuntime>(detail::NavMeshBuilder::FromData(lastBake_->data),
                                                            lastBake_->polygons, settings_);
    if (runtime->ok()) {
      Replace(std::move(runtime));
      Log::Info(fmt::format("NavMesh reused: {} polygons in {} ms", lastBake_->polygons, elapsedMs()));
      return true;
    }
  }
  detail::NavMeshBakeResult result = detail::NavMeshBuilder::Bake(input, settings_);
  std::unique_ptr<detail::NavMeshRuntime> runtime;
  std::vector<unsigned char> data;
  if (result.mesh) {
    // The bytes must be taken before the mesh is moved into the runtime on the next line.
    data = detail::NavMeshBuilder::DataOf(*result.mesh);
    runtime = std::make_unique<detail::NavMeshRuntime>(std::move(result.mesh), result.polygons, settings_);
    if (!runtime->ok()) {
      runtime.reset();
      result.error = "out of memory for the query or the crowd";
    }
  }
  if (!runtime) {
    Log::Error("NavMesh bake failed: " + result.error);
    Replace(nullptr);
    return false;
  }
  const auto ms = elapsedMs();
  const int polygons = runtime->polygons();
  Replace(std::move(runtime));
  // Recorded only after success, so a failed bake leaves the previous record in place. The input
  // is moved last, when nothing else needs it.
  lastBake_ = std::make_unique<LastBake>(LastBake{std::move(input), settings_, std::move(data), polygons});
  Log::Info(fmt::format("NavMesh baked: {} polygons in {} ms", polygons, ms));
  return true;
}

void NavigationSystem::Replace(std::unique_ptr<detail::NavMeshRuntime> runtime) {
  struct Saved {
    Handle<NavMeshAgent> agent;
    Vector3 at;
    bool hadPath;
    Vector3 destination;
  };
  std::vector<Saved> saved;
  for (auto& h : agents_)
    if (NavMeshAgent* a = h.Get()) {
      // Position, path flag and destination are read before Forget drops the binding. Handles are
      // kept rather than pointers, and are checked again before rebinding.
      saved.push_back({h, a->nextPosition(), a->hasPath(), a->destination()});
      a->Forget();
    }
  // The assignment destroys the old crowd, so each agent must have forgotten it by now. Agents
  // that were off the mesh are also tried on the new one; where Bind fails, no path is planned.
  runtime_ = std::move(runtime);
  if (!runtime_) return;
  for (const Saved& s : saved)
    if (NavMeshAgent* a = s.agent.Get(); a && a->Bind(*runtime_, s.at) && s.hadPath)
      a->Plan(*runtime_, s.destination);
}

void NavigationSystem::OnAnimate(World& /*world*/, float dt) {
  // Written as a negation so that a NaN dt is turned away along with zero and negative ones.
  if (!(dt > 0.f) || !runtime_) return;
  std::erase_if(agents_, [](const Handle<NavMeshAgent>& h) { return !h.Get(); });
  bound_.clear();
  // Sized by the crowd's whole pool, not by its active agents, so any crowd index is a valid slot;
  // unused slots stay null.
  byIndex_.assign(static_cast<size_t>(runtime_->crowd().getAgentCount()), nullptr);
  for (auto& h : agents_)
    if (NavMeshAgent* a = h.Get(); a && a->isOnNavMesh()) {
      bound_.push_back(a);
      byIndex_[static_cast<size_t>(a->crowdIndex_)] = a;
    }
  if (bound_.empty()) return;
  // Three separate passes: all agents prepare before the crowd moves any of them, and all read the
  // results after it has moved them together.
  for (NavMeshAgent* a : bound_) a->PreStep(*runtime_, dt, byIndex_);
  runtime_->crowd().update(dt, nullptr);
  for (NavMeshAgent* a : bound_) a->PostStep(*runtime_, dt, byIndex_);
}

bool NavigationSystem::SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance, int areaMask) const {
  // Reset before the checks, so a failed call leaves hit false and the distance infinite instead
  // of stale values.
  hit = NavMeshHit{};
  if (!runtime_ || !Finite(point) || !(maxDistance >= 0.f)) return false;
  const dtQueryFilter filter = detail::NavMeshRuntime::Filter(areaMask);
  // A mask that lets no area through can match no polygon, so the search is skipped.
  if (filter.getIncludeFlags() == 0) return false;
  dtPolyRef ref = 0;
  Vector3 p;
  float d = 0.f;
  if (!runtime_->Sample(point, maxDistance, filter, ref, p, d)) return false;
  unsigned char area = 0;
  runtime_->query().getAttachedNavMesh()->getPolyArea(ref, &area);
  hit.position = p;
  hit.distance = d;
  hit.hit = true;
  // Area 0 gives mask 1 and area 3 gives 8; an area of 32 or more has no bit in the int and gives
  // 0.
  hit.mask = area < 32 ? 1 << area : 0;
  return true;
}

bool NavigationSystem::CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) const {
  path.Clear();
  if (!runtime_ || !Finite(from) || !Finite(to)) return false;
  const dtQueryFilter filter = detail::NavMeshRuntime::Filter(areaMask);
  dtPolyRef startRef = 0, endRef = 0;
  Vector3 start, end;
  if (!runtime_->Nearest(from, detail::kSnapHalfExtents, filter, startRef, start) ||
      !runtime_->Nearest(to, detail::kSnapHalfExtents, filter, endRef, end))
    return false;
  std::vector<dtPolyRef> polys;
  Vector3 reached;
  const NavMeshPathStatus status = runtime_->FindPath(startRef, start, endRef, end, filter, polys, reached);
  if (status == NavMeshPathStatus::Invalid) return false;
  // The corners run to reached, not to end, because a partial path stops short of the target. Such
  // a path also returns true, so callers that need the target itself must look at the status.
  runtime_->StraightPath(start, reached, polys.data(), static_cast<int>(polys.size()), path.corners);
  if (path.corners.empty()) return false;
  path.status = status;
  return true;
}

}  // namespace engine
