#pragma once
// The guide line: the navigation path from its own object to a target, drawn every frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"

namespace engine {
class LineRenderer;
class NavMeshAgent;
class Transform;
}  // namespace engine

class PathDraw : public engine::Behaviour {
 public:
  engine::Handle<engine::NavMeshAgent> agent;
  engine::Handle<engine::LineRenderer> line;
  engine::Handle<engine::Transform> target;
  uint32_t groundMask = ~0u;
  engine::MaterialRef arrowMaterial;
  float lineWidth = 0.2f;

  void SetTarget(engine::Transform* newTarget) { target = newTarget; }
  void RemoveTarget() { target.Reset(); }

  void Update() override;

 protected:
  void Start() override;
};
