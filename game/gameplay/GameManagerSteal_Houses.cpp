// The hub's house save operations.
#include "engine/core/Log.h"
#include "game/gameplay/Constants.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/HouseSaveString.h"

using engine::Log;

void GameManagerSteal::LoadBrainrots() {
  Log::Error("LOAD Brainrots : ");
  const std::string value = Constants::Getprefstring(HouseSaveString::Key(CurrentMode));
  if (value.empty()) return;
  for (const std::string& piece : HouseSaveString::Pieces(value)) {
    Log::Info(piece);
    SaveRecord record;
    if (!HouseSaveString::ParsePiece(piece, record)) {
      Log::Warning("LoadBrainrots: skipped malformed record '" + piece + "'");
      continue;
    }
  }
}
