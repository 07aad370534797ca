#include <gtest/gtest.h>

#include <map>

#include "game/gameplay/HouseSaveString.h"
#include "game/gameplay/PlayerBrainrot.h"
#include "tests/support/GameplayFixture.h"

using namespace engine;

TEST(HouseSaveString, KeysAndRecordText) {
  EXPECT_EQ(HouseSaveString::Key(GameMode::Brainrot), "PurchasedBrainrots_Brainrot");
  EXPECT_EQ(HouseSaveString::Key(GameMode::Car), "PurchasedBrainrots_Car");
  EXPECT_EQ(HouseSaveString::Key(GameMode::All), "PurchasedBrainrots_All");
  EXPECT_EQ(HouseSaveString::RecordText(3, 0) + HouseSaveString::RecordText(12, 1), "3:0;12:1;");
}

TEST(HouseSaveString, RemoveCutsWholeRecordsOnly) {
  struct Case {
    const char* value;
    int id, slot;
    const char* expected;
  };
  const Case cases[] = {
      {"3:0;12:1;", 3, 0, "12:1;"},
      {"12:1;2:1;", 2, 1, "12:1;"},  // "2:1;" also ends "12:1;": that one stays
      {"12:1;", 2, 1, "12:1;"},
      {"3:0;3:0;4:2;", 3, 0, "4:2;"},
      {"3:0;12:1;", 7, 7, "3:0;12:1;"},
      {"1:10;1:1;", 1, 1, "1:10;"},
      {"5:5", 5, 5, ""},
      {"03:0;x;3:00;4:1;", 3, 0, "x;4:1;"},  // an older spelling is cut out by its sale too
  };
  for (const auto& c : cases)
    EXPECT_EQ(HouseSaveString::Remove(c.value, c.id, c.slot), c.expected) << c.value << " minus " << c.id;
}

TEST(HouseSaveString, PiecesAndMalformedRecords) {
  EXPECT_EQ(HouseSaveString::Pieces("3:0;;12:1;"), (std::vector<std::string>{"3:0", "12:1"}));
  EXPECT_TRUE(HouseSaveString::Pieces("").empty());
  struct Case {
    const char* piece;
    bool ok;
    SaveRecord record;
  };
  const Case cases[] = {
      {"3:0", true, {3, 0}},   {"12:11", true, {12, 11}}, {"3", false, {}},   {"a:1", false, {}},
      {"1:b", false, {}},      {"-1:0", false, {}},       {"1:-2", false, {}}, {"1:2:3", false, {}},
      {" 1:2", false, {}},     {"+1:2", false, {}},       {":", false, {}},    {"99999999999:1", false, {}},
  };
  for (const auto& c : cases) {
    SaveRecord r{-9, -9};
    EXPECT_EQ(HouseSaveString::ParsePiece(c.piece, r), c.ok) << c.piece;
    if (c.ok) {
      EXPECT_EQ(r, c.record) << c.piece;
    }
  }
}

TEST(HouseSaveString, ParseKeepsTheGameSpellingAndDropsTheRest) {
  struct Case {
    const char* stored;
    const char* text;
    std::vector<SaveRecord> records;
    std::vector<std::string> dropped;
  };
  const Case cases[] = {
      {"", "", {}, {}},
      {"5:2;3:0;12:11;", "5:2;3:0;12:11;", {{5, 2}, {3, 0}, {12, 11}}, {}},  // as the game wrote it
      {"3:0", "3:0;", {{3, 0}}, {}},                                      // the last ";" lost
      {"3:0;4:1", "3:0;4:1;", {{3, 0}, {4, 1}}, {}},
      {"3:0;junk", "3:0;", {{3, 0}}, {"junk"}},
      {"x;3:0;", "3:0;", {{3, 0}}, {"x"}},
      {"3:0;4:0;", "3:0;", {{3, 0}}, {"4:0"}},                 // the first record of a slot stays
      {"03:0;3:0;", "3:0;", {{3, 0}}, {"3:0"}},
      {"0003:0;3:00;-0:1;", "3:0;0:1;", {{3, 0}, {0, 1}}, {"3:00"}},  // older spellings, one slot
      {";;7:2;;", "7:2;", {{7, 2}}, {}},
      {"1:2:3;:;-1:0;+1:2;99999999999:1;", "", {}, {"1:2:3", ":", "-1:0", "+1:2", "99999999999:1"}},
  };
  for (const auto& c : cases) {
    const HouseSaveString::Parsed p = HouseSaveString::Parse(c.stored);
    EXPECT_EQ(p.text, c.text) << c.stored;
    EXPECT_EQ(p.records, c.records) << c.stored;
    std::vector<std::string> dropped;
    for (const auto& d : p.dropped) dropped.push_back(d.piece);
    EXPECT_EQ(dropped, c.dropped) << c.stored;
    // Whatever loads is cut out again by its sale, and the clean text is stable.
    std::string rest = p.text;
    for (const SaveRecord& r : p.records) rest = HouseSaveString::Remove(rest, r.id, r.slot);
    EXPECT_EQ(rest, "") << c.stored;
    EXPECT_EQ(HouseSaveString::Parse(p.text).text, p.text) << c.stored;
  }
}

// The caller's check comes before the one-record-per-slot rule: a refused record keeps no
// later record of its slot out, and is logged with the caller's reason.
TEST(HouseSaveString, ARecordTheCheckRefusesTakesNoSlot) {
  const HouseSaveString::PlaceCheck check = [](const SaveRecord& r) -> const char* {
    if (r.slot >= 10) return "no such slot";
    return r.id >= 12 ? "unknown brainrot" : nullptr;
  };
  struct Case {
    const char* stored;
    const char* text;
    std::vector<std::string> dropped;  // "piece: reason"
  };
  const Case cases[] = {
      {"12:0;0:0;", "0:0;", {"12:0: unknown brainrot"}},
      {"0:0;12:0;", "0:0;", {"12:0: unknown brainrot"}},
      {"3:10;4:0;5:0;", "4:0;", {"3:10: no such slot", "5:0: slot already saved"}},
      {"012:1;x;1:1;2:1;", "1:1;", {"012:1: unknown brainrot", "x: malformed", "2:1: slot already saved"}},
  };
  for (const auto& c : cases) {
    const HouseSaveString::Parsed p = HouseSaveString::Parse(c.stored, check);
    EXPECT_EQ(p.text, c.text) << c.stored;
    std::vector<std::string> dropped;
    for (const auto& d : p.dropped) dropped.push_back(d.piece + ": " + d.reason);
    EXPECT_EQ(dropped, c.dropped) << c.stored;
  }
}

namespace {

using testsupport::GameplayFixture;

std::map<int, int> HouseShown(GameplayFixture& f) {  // slot -> brainrot id
  std::map<int, int> shown;
  for (PlayerBrainrot* b : f.t->FindObjectsOfType<PlayerBrainrot>()) shown[b->assignedSlot] = b->brainletId;
  return shown;
}

std::string Stored() { return Constants::Getprefstring("PurchasedBrainrots_Brainrot"); }

void RestartAndRestore(GameplayFixture& f) {
  f.Restart();
  f.t.RunSeconds(0.7f);
}

void Sell(GameplayFixture& f, int slot) {
  for (PlayerBrainrot* b : f.t->FindObjectsOfType<PlayerBrainrot>())
    if (b->assignedSlot == slot) f.hub->playerBrainlet = b;
  ASSERT_TRUE(f.hub->playerBrainlet) << "nothing stands in slot " << slot;
  f.hub->SellBrainrot();
  f.t.Step(1);
}

}  // namespace

namespace {

struct StoredHouse {
  struct Step {
    char op;  // 's' sells the brainrot of slot `arg`, 'b' buys brainrot `arg`
    int arg;
  };
  const char* stored;
  std::map<int, int> loaded;
  const char* cleaned;
  std::vector<Step> steps;
  const char* saved;
  std::map<int, int> restored;
  friend void PrintTo(const StoredHouse& c, std::ostream* os) { *os << '"' << c.stored << '"'; }
};

class HouseSaveStringStored : public ::testing::TestWithParam<StoredHouse> {};

const StoredHouse kStoredHouses[] = {
    {"5:2;3:0;", {{0, 3}, {2, 5}}, "5:2;3:0;", {{'b', 1}}, "5:2;3:0;1:1;", {{0, 3}, {1, 1}, {2, 5}}},
    {"3:0", {{0, 3}}, "3:0;", {{'b', 1}}, "3:0;1:1;", {{0, 3}, {1, 1}}},
    {"3:0;junk", {{0, 3}}, "3:0;", {{'b', 1}}, "3:0;1:1;", {{0, 3}, {1, 1}}},
    {"3:0;4:1", {{0, 3}, {1, 4}}, "3:0;4:1;", {{'b', 1}}, "3:0;4:1;1:2;", {{0, 3}, {1, 4}, {2, 1}}},
    {"3:0;4:0;", {{0, 3}}, "3:0;", {{'s', 0}, {'b', 1}}, "1:0;", {{0, 1}}},
    {"x;3:0;", {{0, 3}}, "3:0;", {{'s', 0}}, "", {}},
    {"03:0;", {{0, 3}}, "3:0;", {{'s', 0}}, "", {}},
    {"-0:0;", {{0, 0}}, "0:0;", {{'s', 0}}, "", {}},
    {"3:00;", {{0, 3}}, "3:0;", {{'s', 0}}, "", {}},
    {"0003:0;", {{0, 3}}, "3:0;", {{'s', 0}}, "", {}},
    // Records the scene cannot place (no such slot, no such brainrot) leave the string.
    {"2:99;15:3;4:1;", {{1, 4}}, "4:1;", {{'b', 1}}, "4:1;1:0;", {{0, 1}, {1, 4}}},
    // ... and take no slot: a later record of the same slot loads as if they were not there.
    {"12:0;0:0;", {{0, 0}}, "0:0;", {{'b', 1}}, "0:0;1:1;", {{0, 0}, {1, 1}}},
    {"15:1;3:0;4:1;", {{0, 3}, {1, 4}}, "3:0;4:1;", {{'s', 1}}, "3:0;", {{0, 3}}},
    {"99:0;12:0;5:0;2:0;", {{0, 5}}, "5:0;", {{'s', 0}}, "", {}},
};

}  // namespace

// Whatever the store held, the house after the load, after sales and purchases, and after the
// next restart is the house the string names, one record per slot.
TEST_P(HouseSaveStringStored, TheStringAlwaysNamesTheHouseThatStands) {
  const StoredHouse& c = GetParam();
  GameplayFixture f(100000);
  Constants::SetPrefstring("PurchasedBrainrots_Brainrot", c.stored);
  RestartAndRestore(f);
  EXPECT_EQ(HouseShown(f), c.loaded);
  EXPECT_EQ(Stored(), c.cleaned);
  for (const StoredHouse::Step& s : c.steps) {
    if (s.op == 's') {
      Sell(f, s.arg);
    } else {
      ASSERT_TRUE(f.BuyAtShopPoint(s.arg));
    }
  }
  EXPECT_EQ(Stored(), c.saved);
  RestartAndRestore(f);
  EXPECT_EQ(HouseShown(f), c.restored);
  EXPECT_EQ(Stored(), c.saved) << "the restore of a clean string changes nothing";
}

INSTANTIATE_TEST_SUITE_P(Strings, HouseSaveStringStored, ::testing::ValuesIn(kStoredHouses),
                         [](const ::testing::TestParamInfo<StoredHouse>& info) {
                           return "Case" + std::to_string(info.index);
                         });

TEST(HouseSaveString, ACleanStringIsNotWrittenAtLoadAndDroppedRecordsAreLogged) {
  GameplayFixture f;
  Constants::SetPrefstring("PurchasedBrainrots_Brainrot", "3:0;5:1;");
  const int saves = f.t.prefs().SaveCount();
  RestartAndRestore(f);
  EXPECT_EQ(f.t.prefs().SaveCount(), saves);

  Constants::SetPrefstring("PurchasedBrainrots_Brainrot", "x;3:0;4:0;2:99;15:3;");
  RestartAndRestore(f);
  EXPECT_EQ(Stored(), "3:0;");
  EXPECT_GT(f.t.prefs().SaveCount(), saves) << "the cleaned string is saved";
  for (const char* line : {"x': malformed", "4:0': slot already saved", "2:99': no such slot",
                           "15:3': unknown brainrot"})
    EXPECT_TRUE(f.t.log().Contains(std::string("House save string: dropped record '") + line)) << line;
}

// Saved slots are held from the scene's first frame, so a grant or a drop before the delayed
// restore takes another slot.
TEST(HouseSaveString, NothingPlacedBeforeTheRestoreTakesASavedSlot) {
  GameplayFixture f(100000);
  Constants::SetPrefstring("PurchasedBrainrots_Brainrot", "3:0;5:1;");
  f.Restart();
  f.hub->UnlockObject(7);
  f.hub->currentTriggeredStealBrainrot = 4;
  f.hub->DropBrainrot();
  ASSERT_TRUE(f.BuyAtShopPoint(1));  // 0.6 s: the restore has run by now
  EXPECT_EQ(Stored(), "3:0;5:1;7:2;4:3;1:4;");
  RestartAndRestore(f);
  EXPECT_EQ(HouseShown(f), (std::map<int, int>{{0, 3}, {1, 5}, {2, 7}, {3, 4}, {4, 1}}));
  EXPECT_EQ(Stored(), "3:0;5:1;7:2;4:3;1:4;");
}
