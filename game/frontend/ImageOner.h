#pragma once
// Blinks the first image on its object or its active children: `toggleSpeed` seconds on,
// `toggleSpeed` seconds off.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
}

class ImageOner : public engine::Behaviour {
 public:
  float toggleSpeed = 0.5f;
  engine::Handle<engine::Image> childImage;
  float timer = 0.f;

 protected:
  void Start() override;
  void Update() override;
};
