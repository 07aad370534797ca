#pragma once
// A label in the 3D world (names and prices above brainrots), drawn at its object's
// position facing the camera. characterSize is the world height of one line in metres.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class WorldText : public Behaviour {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  uint64_t version() const { return version_; }

  float characterSize = 0.25f;
  Color color = Color::White();
  TextAnchor anchor = TextAnchor::MiddleCenter;

 private:
  std::string text_;
  uint64_t version_ = 0;
};

}  // namespace engine
