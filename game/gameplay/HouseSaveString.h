#pragma once
// The saved house of one mode: a run of records "<id>:<slot>;" in the order the brainrots
// entered. The string is outside input (players and modders edit it), so it is cleaned when
// the house is restored:
//   Parse(stored).text is what the store holds from then on and Parse(stored).records what
//   stands in the house; every record of it is cut out again by Remove(text, id, slot).
//   A string the game wrote itself (records in its own spelling, one per slot, each ending in
//   ";") comes back byte for byte, with nothing dropped.
#include <functional>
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
  // A piece "<id>:<slot>" of two non-negative decimal ints, or false. Leading zeros (and "-0")
  // are read as older strings were read: "03:0" is brainrot 3 in slot 0.
  static bool ParsePiece(std::string_view piece, SaveRecord& out);

  struct Dropped {
    std::string piece;   // as it was spelled
    std::string reason;  // "malformed", a reason of the caller's check, "slot already saved"
  };
  // Why the scene cannot place a record (an unknown brainrot, a slot the house lacks), or
  // null when it can.
  using PlaceCheck = std::function<const char*(const SaveRecord&)>;
  struct Parsed {
    std::vector<SaveRecord> records;  // in order, at most one per slot
    std::vector<Dropped> dropped;
    std::string text;  // the records in the game's own spelling
  };
  // Keeps every record that reads as one and passes `check`, in the game's spelling; of two
  // such records for one slot the first stays (the restore never placed the second). A
  // record the check refuses takes no slot, so a later record of its slot still loads.
  static Parsed Parse(std::string_view value, const PlaceCheck& check = {});
  static std::string Text(const std::vector<SaveRecord>& records);

  // Cuts every whole record that reads as (id, slot), however it is spelled; other pieces
  // stay as they were, so a record is never cut out of the middle of another ("2:1;" inside
  // "12:1;").
  static std::string Remove(std::string_view value, int id, int slot);
};
