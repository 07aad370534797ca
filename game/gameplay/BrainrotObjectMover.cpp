#include "game/gameplay/BrainrotObjectMover.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/gameplay/PathDraw.h"

void BrainrotObjectMover::Start() {
  engine::Transform* start = startPoint.Get();
  if (!start || !endPoint) {
    engine::Log::Error(gameObject().name() + ": the parade needs a start point and an end point");
    return;
  }
  for (auto& h : brainrotObjects)
    if (engine::GameObject* go = h.Get()) {
      go->transform().SetPosition(start->position());
      go->SetActive(false);
    }
  if (!brainrotObjects.empty()) StartRoutine(MoveCycle());
}

engine::Routine BrainrotObjectMover::MoveCycle() {
  size_t index = 0;
  while (true) {
    engine::GameObject* go = brainrotObjects[index].Get();
    engine::Transform* start = startPoint.Get();
    if (go && start) StartWalk(*go);
    co_await engine::WaitForSeconds{delayBetweenStarts};
    index = (index + 1) % brainrotObjects.size();
  }
}

void BrainrotObjectMover::StartWalk(engine::GameObject& object) {
  // A turn that finds its object still on its way (the scene's walk is longer than a cycle)
  // takes it back to the start with the cycle; its earlier mover stops, or the two would walk
  // it at twice the speed and open a gap in the parade.
  auto walk = std::find_if(walks_.begin(), walks_.end(), [&](const Walk& w) { return w.object == &object; });
  if (walk == walks_.end()) walk = walks_.insert(walks_.end(), Walk{&object, {}});
  StopRoutine(walk->mover);
  object.transform().SetPosition(startPoint->position());
  object.SetActive(true);
  walk->mover = StartRoutine(MoveObject(&object));
}

engine::Routine BrainrotObjectMover::MoveObject(engine::Handle<engine::GameObject> object) {
  while (true) {
    engine::GameObject* go = object.Get();
    engine::Transform* end = endPoint.Get();
    if (!go || !go->activeSelf() || !end) co_return;
    engine::Transform& t = go->transform();
    t.SetPosition(engine::Vector3::MoveTowards(t.position(), end->position(), speed * engine::Time::deltaTime()));
    if (engine::Vector3::Distance(t.position(), end->position()) < 0.01f) {
      go->SetActive(false);
      if (PathDraw* line = pathDraw.Get()) line->RemoveTarget();
      if (engine::Transform* start = startPoint.Get()) t.SetPosition(start->position());
      co_return;
    }
    co_await engine::NextFrame{};
  }
}
