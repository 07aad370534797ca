#pragma once
// A screen-space text element. version() changes with every new text, so the backend can
// keep a rendered copy until it does.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text : public Behaviour {
 public:
  using TextAnchor = engine::TextAnchor;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  uint64_t version() const { return version_; }

  int fontSize = 36;
  Color color = Color::White();
  TextAnchor alignment = TextAnchor::MiddleCenter;
  std::string font;  // asset name; empty uses the default font

 private:
  std::string text_;
  uint64_t version_ = 0;
};

}  // namespace engine
