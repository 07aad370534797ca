#pragma once
// Navigation scenes for tests in a few lines: a flat walkable ground, box obstacles, a bake
// and agents.
//   NavFixture nav(tw.world());
//   nav.Ground();                       // 40 x 40, top at y = 0, centred on the origin
//   nav.Obstacle({0, 1, 0}, {4, 2, 4});  // a 4 x 2 x 4 block standing on the ground
//   nav.Bake();
//   NavMeshAgent* agent = nav.Agent({-8, 0, 0});
#include <string>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine::testing {

class NavFixture {
 public:
  explicit NavFixture(World& world) : world_(world) {}

  // A walkable slab 0.2 thick whose top face is at center.y.
  GameObject* Ground(Vector3 center = {}, float sizeX = 40.f, float sizeZ = 40.f);
  // A solid obstacle box; center is the middle of the box.
  GameObject* Obstacle(Vector3 center, Vector3 size, Quaternion rotation = Quaternion::Identity());
  // Bakes the world's sources; true when a mesh was built.
  bool Bake(const NavMeshBuildSettings& settings = {});
  // Bakes again with the last settings (agents are rebound).
  bool Rebake() { return system().Rebake(world_); }
  // An object with an agent at position (switched on there).
  NavMeshAgent* Agent(Vector3 position, std::string name = "Agent");

  NavigationSystem& system() { return world_.GetOrAddSystem<NavigationSystem>(); }

 private:
  World& world_;
  int count_ = 0;
};

}  // namespace engine::testing
