#pragma once
// The sale parade: walks the shop points one after another from the start point to the end
// point, in an endless cycle.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class PathDraw;

class BrainrotObjectMover : public engine::Behaviour {
 public:
  std::vector<engine::Handle<engine::GameObject>> brainrotObjects;
  engine::Handle<engine::Transform> startPoint;
  engine::Handle<engine::Transform> endPoint;
  float speed = 2.f;
  float delayBetweenStarts = 2.f;
  engine::Handle<PathDraw> pathDraw;

 protected:
  void Start() override;

 private:
  engine::Routine MoveCycle();
  engine::Routine MoveObject(engine::Handle<engine::GameObject> object);
  // Starts the walk of an object from the start point; a walk it is still on ends first, so
  // an object never has two movers.
  void StartWalk(engine::GameObject& object);

  struct Walk {
    engine::Handle<engine::GameObject> object;
    engine::RoutineHandle mover;
  };
  std::vector<Walk> walks_;
};
