#include <gtest/gtest.h>

#include "game/gameplay/HouseSaveString.h"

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
