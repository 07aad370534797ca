// The house save string, through the hub of the real town: any stored string loads without a
// crash; once the house stands, the string holds exactly its brainrots, one record each; every
// one of them can be sold and the string is then empty; a well-formed string (records in the
// game's own spelling, known ids, one per slot) stays byte for byte.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "fuzz/FuzzSupport.h"
#include "game/gameplay/Constants.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/House.h"
#include "game/gameplay/HouseSaveString.h"
#include "game/gameplay/PlayerBrainrot.h"

namespace {

struct Town {
  Town() {
    GameManagerSteal::CurrentMode = GameMode::Brainrot;
    Constants::SetPref(Constants::SelectedMode, 0);
    content::RegisterScenes(t.world());
    t->LoadSceneImmediate("Gameplay");
    t.RunSeconds(1.f);  // the scene's own load of the (empty) string has run
    hub = GameManagerSteal::instance.Get();
    house = hub ? hub->playerHouse.Get() : nullptr;
  }
  int Occupied() const {
    int n = 0;
    for (const bool taken : house->occupied) n += taken ? 1 : 0;
    return n;
  }
  // The standing copies in the player's house, by the slot they stand in.
  std::vector<PlayerBrainrot*> Standing() {
    std::vector<PlayerBrainrot*> out;
    for (PlayerBrainrot* b : t->FindObjectsOfType<PlayerBrainrot>()) {
      engine::Transform* point = house->SlotPoint(b->assignedSlot);
      if (point && b->transform().parent() == point && !b->gameObject().IsPendingDestroy()) out.push_back(b);
    }
    return out;
  }
  engine::testing::TestWorld t;
  GameManagerSteal* hub = nullptr;
  House* house = nullptr;
};

// Records "<id>:<slot>;" in canonical decimal, each id with both templates, each slot a free
// slot of the house and used once.
bool WellFormed(const std::string& s, const Town& town) {
  const std::vector<std::string> pieces = HouseSaveString::Pieces(s);
  std::string rebuilt;
  std::vector<bool> used(town.house->occupied.size(), false);
  for (const std::string& piece : pieces) {
    SaveRecord r;
    if (!HouseSaveString::ParsePiece(piece, r)) return false;
    if (r.id >= static_cast<int>(town.hub->playerBrainlets.size()) ||
        r.id >= static_cast<int>(town.hub->playerPurchasedBrainlet.size()))
      return false;
    if (!town.hub->playerBrainlets[static_cast<size_t>(r.id)] ||
        !town.hub->playerPurchasedBrainlet[static_cast<size_t>(r.id)])
      return false;
    if (!town.house->IsSlot(r.slot) || used[static_cast<size_t>(r.slot)]) return false;
    used[static_cast<size_t>(r.slot)] = true;
    rebuilt += HouseSaveString::RecordText(r.id, r.slot);
  }
  return rebuilt == s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Town town;
  FUZZ_CHECK(town.hub && town.house && town.Occupied() == 0);
  town.t.log().Clear();
  const std::string key = HouseSaveString::Key(GameManagerSteal::CurrentMode);
  Constants::DeletePref(key);
  Constants::SetPrefstring(key, std::string(reinterpret_cast<const char*>(data), size));
  const std::string stored = Constants::Getprefstring(key);  // "" when the bytes are not UTF-8
  const bool wellFormed = WellFormed(stored, town);

  town.hub->LoadBrainrots();
  const int loaded = town.Occupied();
  FUZZ_CHECK(town.t.RunUntil([&] { return static_cast<int>(town.Standing().size()) == loaded; }, 2.f));
  const std::string shown = Constants::Getprefstring(key);
  if (wellFormed) FUZZ_CHECK(shown == stored && loaded == static_cast<int>(HouseSaveString::Pieces(stored).size()));

  // The string holds exactly the brainrots that stand in the house, one record each.
  std::vector<SaveRecord> standing;
  for (PlayerBrainrot* b : town.Standing()) standing.push_back({b->brainletId, b->assignedSlot});
  std::vector<SaveRecord> recorded;
  for (const std::string& piece : HouseSaveString::Pieces(shown)) {
    SaveRecord r;
    FUZZ_CHECK(HouseSaveString::ParsePiece(piece, r));
    recorded.push_back(r);
  }
  auto bySlot = [](const SaveRecord& a, const SaveRecord& b) { return a.slot < b.slot; };
  std::sort(standing.begin(), standing.end(), bySlot);
  std::sort(recorded.begin(), recorded.end(), bySlot);
  FUZZ_CHECK(standing == recorded);

  // Every one of them can be sold away, and nothing is left to come back.
  for (PlayerBrainrot* b : town.Standing()) {
    town.hub->playerBrainlet = b;
    town.hub->SellBrainrot();
  }
  town.t.Step(1);
  FUZZ_CHECK(town.Occupied() == 0 && town.Standing().empty());
  FUZZ_CHECK(Constants::Getprefstring(key).empty());
  return 0;
}
