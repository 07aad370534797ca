#pragma once
// Which look every brainrot shows, and which house save string is used.
#include <optional>
#include <string_view>

enum class GameMode { Brainrot = 0, Car = 1, All = 2 };

// The member name, as written into the house save key.
std::string_view GameModeName(GameMode mode);
// A stored mode number, or none when it is not a member.
std::optional<GameMode> GameModeFromInt(int value);
