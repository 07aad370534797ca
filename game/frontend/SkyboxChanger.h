#pragma once
// Cycles the scene's skybox through a list, one every `changeInterval` seconds.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

class SkyboxChanger : public engine::Behaviour {
 public:
  std::vector<engine::MaterialRef> skyboxes;
  float changeInterval = 30.f;
  int currentIndex = 0;

  void ChangeSkybox();

  static constexpr engine::Method<SkyboxChanger> kChangeSkybox =
      engine::Bind<&SkyboxChanger::ChangeSkybox>("ChangeSkybox");
  engine::MethodList Methods() const override;

 protected:
  void Start() override;
};
