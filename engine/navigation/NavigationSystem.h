#pragma once
// The world's navigation: bakes the mesh from the scene's NavMeshSource components, answers
// mesh queries and steps the agents (after routines and delayed calls, with scaled dt).
// Reach it with world.GetOrAddSystem<NavigationSystem>().
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

class NavMeshAgent;
namespace detail {
class NavMeshRuntime;
struct NavMeshBuildInput;
}

class NavigationSystem final : public WorldSystem {
 public:
  NavigationSystem();
  ~NavigationSystem() override;

  // The world's system. One made here (because nobody added it before the scene was built)
  // bakes at once from the sources present, if any. The app adds the system up front so that
  // each scene is baked in OnSceneBuilt, before its objects wake.
  static NavigationSystem& Of(World& world);

  // After tweens and animators, so agents read the poses they left.
  int Order() const override { return 100; }
  // Bakes when the new scene has sources, else drops the old mesh. Sources and settings the
  // same as at the last bake (a restart, a return from another scene) reuse that bake's mesh
  // and log "NavMesh reused: N polygons in M ms".
  void OnSceneBuilt(World& world) override;
  void OnAnimate(World& world, float dt) override;

  // Bakes from the enabled sources on active objects and replaces the mesh: the crowd is made
  // anew and every switched-on agent is bound again where it stood, its path planned again.
  // On failure (logged) the world has no mesh. Logs "NavMesh baked: N polygons in M ms".
  bool Bake(World& world, const NavMeshBuildSettings& settings);
  // Bake with the settings of the last bake (defaults at first).
  bool Rebake(World& world);
  // Drops the mesh; agents stay switched on but off the mesh.
  void Clear();

  bool HasMesh() const { return runtime_ != nullptr; }
  int polygonCount() const;
  const NavMeshBuildSettings& settings() const { return settings_; }
  // Agents currently switched on, whether on the mesh or not.
  size_t AgentCount() const;

  bool SamplePosition(Vector3 point, NavMeshHit& hit, float maxDistance, int areaMask) const;
  bool CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) const;


 private:
  friend class NavMeshAgent;
  // The baked mesh, or null: only the agents reach into it.
  detail::NavMeshRuntime* runtime() const { return runtime_.get(); }
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  void Replace(std::unique_ptr<detail::NavMeshRuntime> runtime);
  // Makes the mesh from input with settings_; mayReuse takes the last bake's when it matches.
  bool Build(detail::NavMeshBuildInput input, bool mayReuse);

  struct LastBake;  // the last bake's sources, settings and mesh bytes
  std::unique_ptr<LastBake> lastBake_;

  std::unique_ptr<detail::NavMeshRuntime> runtime_;
  NavMeshBuildSettings settings_;
  std::vector<Handle<NavMeshAgent>> agents_;  // switched on, in the order they were
  std::vector<NavMeshAgent*> bound_;          // per step: those on the mesh
  std::vector<NavMeshAgent*> byIndex_;        // per step: the same by crowd index
};

}  // namespace engine
