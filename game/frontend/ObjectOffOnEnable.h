#pragma once
// Hides other objects while its own object is shown, and shows them again after.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

class ObjectOffOnEnable : public engine::Behaviour {
 public:
  std::vector<engine::Handle<engine::GameObject>> objectToOff;

 protected:
  void OnEnable() override { SetAll(false); }
  void OnDisable() override { SetAll(true); }

 private:
  void SetAll(bool on) const;
};
