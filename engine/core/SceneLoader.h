#pragma once
// Loads a scene by name a number of seconds (game time) after it first runs.
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {

class SceneLoader : public Behaviour {
 public:
  std::string sceneName;
  float delay = 0.f;

  void LoadNow();
  static constexpr Method<SceneLoader> kLoadNow = Bind<&SceneLoader::LoadNow>("LoadNow");
  MethodList Methods() const override;

 protected:
  void Start() override;
};

}  // namespace engine
