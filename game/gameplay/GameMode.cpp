/*
 * Converts game modes to names and stored numbers to modes.
 */
#include "game/gameplay/GameMode.h"

std::string_view GameModeName(GameMode mode) {
  switch (mode) {
    case GameMode::Brainrot: return "Brainrot";
    case GameMode::Car: return "Car";
    case GameMode::All: return "All";
  }
  return "Brainrot";
}

std::optional<GameMode> GameModeFromInt(int value) {
  // Keeps the cast within the enum: 2 gives All, 3 gives none.
  if (value < 0 || value > 2) return std::nullopt;
  return static_cast<GameMode>(value);
}
