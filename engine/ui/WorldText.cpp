#include "engine/ui/WorldText.h"

namespace engine {

void WorldText::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  ++version_;
}

}  // namespace engine
