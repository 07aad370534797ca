#pragma once
// The read-only record of one brainrot kind, found by id at "BrainrotData/<id>".
#include <memory>
#include <string>
#include <vector>

namespace engine {
class RecordReader;
}
class BrainrotSelectorActivator;

class BrainrotData {
 public:
  int brainletId = 0;
  std::vector<std::string> brainletName;  // one per look: 0 brainrot form, 1 car form
  int brainletPurchasePrice = 0;
  int brainletSellPrice = 0;
  int brainletEarning = 0;  // cash per second of a standing copy
  std::string icon;
  std::string objectTemplate;

  static bool Read(engine::RecordReader& reader, BrainrotData& out);

  // The record of `id`, or null with the error "BrainrotData not found for id <id>".
  static std::shared_ptr<const BrainrotData> Find(int id);

  // The shown name at `index`; an index the record does not name falls back to name 0
  // (logged), and a record without names gives "".
  const std::string& NameAt(int index) const;

  // Which name a role component shows: in mode All the look its selector holds, in the
  // other modes the stored mode number.
  static int NameIndexFor(const BrainrotSelectorActivator* selector);
};
