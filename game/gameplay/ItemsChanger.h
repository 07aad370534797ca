#pragma once
// The tabs of the item selection view: four tab buttons and the four item panels.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

class ItemsChanger : public engine::Behaviour {
 public:
  using ObjectRef = engine::Handle<engine::GameObject>;
  ObjectRef weaponButton;
  ObjectRef carButton;
  ObjectRef brainrotButton;
  ObjectRef heroButton;
  ObjectRef weaponPanel;
  ObjectRef carPanel;
  ObjectRef brainrotPanel;
  ObjectRef heroPanel;

  // Shows `currentPanel` alone (the tab buttons' handler).
  void OnPress_Panel(const ObjectRef& currentPanel);

 protected:
  void Start() override;
  void OnEnable() override;
};
