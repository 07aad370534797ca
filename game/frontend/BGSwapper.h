#pragma once
// A background that swaps between three sprites every 2 s while shown, continuing after the
// last one shown when it comes back.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
}

class BGSwapper : public engine::Behaviour {
 public:
  engine::Handle<engine::Image> bgImage;
  std::string bg1, bg2, bg3;
  std::vector<std::string> bgList;
  int currentIndex = 0;

 protected:
  void OnEnable() override;

 private:
  engine::Routine SwapLoop();
};
