/*
 * Writes, reads and edits the house save string. Parse and Remove both split it with Pieces and
 * read each part with ParsePiece, so they agree on what counts as a record. Parse rebuilds the
 * text from the records it kept, while Remove copies the other pieces as spelled.
 */
#include "game/gameplay/HouseSaveString.h"

#include <charconv>
#include <unordered_set>

std::string HouseSaveString::Key(GameMode mode) { return "PurchasedBrainrots_" + std::string(GameModeName(mode)); }

std::string HouseSaveString::RecordText(int id, int slot) {
  return std::to_string(id) + ":" + std::to_string(slot) + ";";
}

std::vector<std::string> HouseSaveString::Pieces(std::string_view value) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= value.size()) {
    size_t end = value.find(';', start);
    // A last piece without its ";" is still taken: "1:0;2:1" gives "1:0" and "2:1".
    if (end == std::string_view::npos) end = value.size();
    if (end > start) out.emplace_back(value.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

namespace {
bool ParseNonNegative(std::string_view text, int& out) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = first + text.size();
  auto [ptr, ec] = std::from_chars(first, last, out);
  // The whole text must be used up, so "12x" fails, and a number too large for int fails through
  // ec.
  return ec == std::errc() && ptr == last && out >= 0 && text[0] != '+';
}
}  // namespace

bool HouseSaveString::ParsePiece(std::string_view piece, SaveRecord& out) {
  const size_t colon = piece.find(':');
  if (colon == std::string_view::npos) return false;
  SaveRecord r;
  // Only the first colon splits, so "1:2:3" leaves "2:3" as the slot and is refused.
  if (!ParseNonNegative(piece.substr(0, colon), r.id) || !ParseNonNegative(piece.substr(colon + 1), r.slot))
    return false;
  out = r;
  return true;
}

HouseSaveString::Parsed HouseSaveString::Parse(std::string_view value, const PlaceCheck& check) {
  Parsed out;
  std::unordered_set<int> slots;
  for (const std::string& piece : Pieces(value)) {
    SaveRecord r;
    if (!ParsePiece(piece, r)) {
      out.dropped.push_back({piece, "malformed"});
      continue;
    }
    if (const char* reason = check ? check(r) : nullptr) {
      out.dropped.push_back({piece, reason});
      continue;
    }
    // insert reports false when an earlier kept record already holds the slot.
    if (!slots.insert(r.slot).second) {
      out.dropped.push_back({piece, "slot already saved"});
      continue;
    }
    out.records.push_back(r);
  }
  out.text = Text(out.records);
  return out;
}

std::string HouseSaveString::Text(const std::vector<SaveRecord>& records) {
  std::string text;
  for (const SaveRecord& r : records) text += RecordText(r.id, r.slot);
  return text;
}

std::string HouseSaveString::Remove(std::string_view value, int id, int slot) {
  const SaveRecord target{id, slot};
  std::string out;
  for (const std::string& piece : Pieces(value)) {
    SaveRecord r;
    // Compared by value: removing (3, 0) from "03:0;x;" leaves "x;".
    if (!ParsePiece(piece, r) || r != target) out += piece + ";";
  }
  return out;
}
