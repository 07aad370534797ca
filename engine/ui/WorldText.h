#pragma once
// A label in the 3D world (names and prices above brainrots), drawn at its object's
// position facing the camera. characterSize is the world height of one line in metres.
// On screen a line is kept at least `minScreenHeight` of the screen's height up to
// `minSizeDistance` metres from the camera (farther it shrinks as things do), and at most
// `maxScreenHeight` however close the camera comes, so a label stays readable across the
// town and never fills the view.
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
  float minScreenHeight = 0.025f;  // share of the screen's height a line takes; 0: no least size
  float maxScreenHeight = 0.06f;   // 0: no cap
  float minSizeDistance = 36.f;    // metres

  // How much larger than its world size a line of `worldLineHeight` metres is drawn at
  // `depth` metres in front of a camera that sees 2 x `tanHalfFovY` metres high at 1 m.
  float ScreenScale(float worldLineHeight, float depth, float tanHalfFovY) const;

 private:
  std::string text_;
  uint64_t version_ = 0;
};

}  // namespace engine
