#pragma once
// The saved house of one mode: a run of records "<id>:<slot>;" in the order the brainrots
// entered. The string is outside input: parsing skips (and logs) what is not a record.
#include <string>
#include <string_view>
#include <vector>

#include "game/gameplay/GameMode.h"

struct SaveRecord {
  int id = 0;
  int slot = 0;
  friend bool operator==(const SaveRecord&, const SaveRecord&) = default;
};

class HouseSaveString {
 public:
  static std::string Key(GameMode mode);           // "PurchasedBrainrots_<mode name>"
  static std::string RecordText(int id, int slot);  // "<id>:<slot>;"
  // The non-empty pieces between ";", in order.
  static std::vector<std::string> Pieces(std::string_view value);
  // A piece "<id>:<slot>" of two non-negative decimal ints, or false.
  static bool ParsePiece(std::string_view piece, SaveRecord& out);
  // Cuts every whole record equal to (id, slot); other pieces stay as they were, so a
  // record is never cut out of the middle of another ("2:1;" inside "12:1;").
  static std::string Remove(std::string_view value, int id, int slot);
};
