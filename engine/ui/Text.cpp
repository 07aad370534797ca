/*
 * Raises the version only when the string differs, so setting equal text causes no redraw.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  ++version_;
}

}  // namespace engine
