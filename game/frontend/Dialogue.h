#pragma once
// One page of the intro story (scene data).
#include <string>

struct Dialogue {
  std::string text;
  std::string background;  // sprite asset name
  bool isLastDialogue = false;
};
