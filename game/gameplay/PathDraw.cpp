/*
 * Start finds the agent and line on this object; Update then sends the agent to the target and
 * copies its path corners into the line.
 */
#include "game/gameplay/PathDraw.h"

#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/LineRenderer.h"

void PathDraw::Start() {
  agent = GetComponent<engine::NavMeshAgent>();
  line = GetComponent<engine::LineRenderer>();
  if (engine::LineRenderer* l = line.Get()) {
    if (arrowMaterial) l->material = arrowMaterial;
    l->widthMultiplier = lineWidth;
  }
}

void PathDraw::Update() {
  engine::LineRenderer* l = line.Get();
  if (!l) return;
  engine::Transform* t = target.Get();
  engine::NavMeshAgent* a = agent.Get();
  if (!t || !a) {
    // Without a target or agent the old line is cleared rather than left standing.
    l->SetPositionCount(0);
    return;
  }
  a->SetDestination(t->position());
  if (a->hasPath()) l->SetPositions(a->PathCorners());
  else l->SetPositionCount(0);
}
