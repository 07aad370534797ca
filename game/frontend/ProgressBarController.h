#pragma once
// A loading bar that fills over `duration` seconds with its percentage beside it.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ProgressBarController : public engine::Behaviour {
 public:
  engine::Handle<engine::Text> percentageText;  // optional
  engine::Handle<engine::Image> progressBar;    // optional
  float duration = 5.f;

  // The whole percentage of elapsed / total, halves to even, followed by "%".
  static std::string PercentText(float elapsed, float total);

 protected:
  void Start() override;

 private:
  engine::Routine FillProgressBar();
  void Show(const std::string& text, float fill) const;
};
