#pragma once
// A slideshow: puts its sprites on an image one after another, `delay` seconds each.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
}

class ImageChanger : public engine::Behaviour {
 public:
  engine::Handle<engine::Image> targetImage;
  std::vector<std::string> images;
  float delay = 1.5f;
  int index = 0;

 protected:
  void Start() override;

 private:
  engine::Routine ChangeImages();
};
