#pragma once
// Shows one look of a brainrot: the brainrot form (0) or the car form (1) by game mode,
// or a random one in mode All, drawn anew at every switch-on.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

class BrainrotSelectorActivator : public engine::Behaviour {
 public:
  int currentActiveObject = -1;  // the look shown in mode All
  std::vector<engine::Handle<engine::GameObject>> brainRotObject;

  void ObjectActivator(int index);

 protected:
  void OnEnable() override;

 private:
  // Switches every look off and `index` on; an index outside the list shows look 0.
  void Show(int index);
  void LogLook();
};
