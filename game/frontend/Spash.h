#pragma once
// The first scene's component: asks once for privacy consent (and until then gives a
// first-run wallet), then loads the menu scene 8 s after loading starts.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

class Spash : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> Loading;
  engine::Handle<engine::GameObject> Privicy;
  // Setting: the privacy-policy page.
  std::string privacyPolicyUrl;

  void AcceptPrivicy();
  void PrivicyLink();
  engine::Routine LoadScene();

  static constexpr engine::Method<Spash> kAcceptPrivicy =
      engine::Bind<&Spash::AcceptPrivicy>("AcceptPrivicy");
  static constexpr engine::Method<Spash> kPrivicyLink = engine::Bind<&Spash::PrivicyLink>("PrivicyLink");
  engine::MethodList Methods() const override;

 protected:
  void Start() override;
};
