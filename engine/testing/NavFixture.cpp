/*
 * Creates objects that carry NavMeshSource boxes and has the world's NavigationSystem bake them
 * into a mesh for agents. Ground and Obstacle draw on one counter, so a scene's names run on, as
 * in Ground0, Obstacle1.
 */
#include "engine/testing/NavFixture.h"

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshSource.h"

namespace engine::testing {

GameObject* NavFixture::Ground(Vector3 center, float sizeX, float sizeZ) {
  GameObject* go = world_.CreateGameObject("Ground" + std::to_string(count_++));
  go->transform().SetPosition(center);
  // The box is centred 0.1 below the object and is 0.2 thick, so its top face comes out at
  // center.y.
  go->AddComponent<NavMeshSource>(NavMeshSourceKind::Walkable, Vector3{0, -0.1f, 0},
                                  Vector3{sizeX, 0.2f, sizeZ});
  return go;
}

GameObject* NavFixture::Obstacle(Vector3 center, Vector3 size, Quaternion rotation) {
  GameObject* go = world_.CreateGameObject("Obstacle" + std::to_string(count_++));
  go->transform().SetPositionAndRotation(center, rotation);
  go->AddComponent<NavMeshSource>(NavMeshSourceKind::Obstacle, Vector3{}, size);
  return go;
}

bool NavFixture::Bake(const NavMeshBuildSettings& settings) { return system().Bake(world_, settings); }

NavMeshAgent* NavFixture::Agent(Vector3 position, std::string name) {
  GameObject* go = world_.CreateGameObject(std::move(name));
  go->transform().SetPosition(position);
  return go->AddComponent<NavMeshAgent>();
}

}  // namespace engine::testing
