/*
 * Checks how the stored SelectedMode picks a brainrot's visible look, what the records in the
 * assets must satisfy, and how a label turns a record into text. The mode is read when a selector
 * or label goes to work, so each test stores it before switching the object on or calling
 * ObjectActivator. Looks builds a selector with its child looks for the first group; the label
 * test wires its own objects in the same inactive-then-active order.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/RecordReader.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/WorldText.h"
#include "game/gameplay/AiBrainrot.h"
#include "game/gameplay/BrainrotData.h"
#include "game/gameplay/BrainrotSelectorActivator.h"
#include "game/gameplay/Constants.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Builds a root with numbered child looks and a selector listing them in the same order, so an
// index in looks is also an index in brainRotObject. The objects belong to the world; this struct
// only points to them and must not be used after its TestWorld is gone.
struct Looks {
  explicit Looks(TestWorld& t, int lookCount = 2, bool active = true) {
    root = t->CreateGameObject("Brainrot");
    // Kept inactive until the list is filled, since the selector picks a look when it is switched
    // on.
    root->SetActive(false);
    for (int i = 0; i < lookCount; ++i) looks.push_back(t->CreateGameObject("look" + std::to_string(i), &root->transform()));
    selector = root->AddComponent<BrainrotSelectorActivator>();
    for (auto* l : looks) selector->brainRotObject.push_back(l);
    if (active) root->SetActive(true);
  }
  // Returns the index of the look that is on, or -2 when none or several are. The value differs
  // from -1, which currentActiveObject holds outside mode All, so the two cannot match by
  // accident.
  int Shown() const {
    int shown = -1, count = 0;
    for (size_t i = 0; i < looks.size(); ++i)
      if (looks[i]->activeSelf()) shown = static_cast<int>(i), ++count;
    return count == 1 ? shown : -2;
  }
  GameObject* root;
  std::vector<GameObject*> looks;
  BrainrotSelectorActivator* selector;
};

}  // namespace

TEST(BrainrotLooks, ModeDecidesTheLook) {
  TestWorld t;
  Constants::SetPref(Constants::SelectedMode, 1);
  Looks car(t);
  EXPECT_EQ(car.Shown(), 1);
  EXPECT_TRUE(t.log().Contains("Brainrot current active object: -1"));
  car.selector->ObjectActivator(0);
  EXPECT_EQ(car.Shown(), 1) << "outside mode All the index is ignored";
  EXPECT_EQ(car.selector->currentActiveObject, -1);

  Constants::SetPref(Constants::SelectedMode, 2);
  t.log().Clear();
  // Look 1 was already showing, so the view alone proves nothing here; currentActiveObject and the
  // log line show that mode All took the index.
  car.selector->ObjectActivator(1);
  EXPECT_EQ(car.Shown(), 1);
  EXPECT_EQ(car.selector->currentActiveObject, 1);
  EXPECT_TRUE(t.log().Contains("Brainrot current active object: 1"));
}

TEST(BrainrotLooks, ModeAllDrawsAtEverySwitchOnAndBadInputShowsLookZero) {
  TestWorld t;
  Constants::SetPref(Constants::SelectedMode, 2);
  Looks all(t);
  bool seen[2] = {false, false};
  // Every switch-on draws again. If both looks are equally likely, the chance that 40 draws miss
  // one of them is about 1 in 550 billion.
  for (int i = 0; i < 40; ++i) {
    all.root->SetActive(false);
    all.root->SetActive(true);
    // Must stop the test on failure: a result of -2 would index outside seen below.
    ASSERT_GE(all.Shown(), 0);
    EXPECT_EQ(all.Shown(), all.selector->currentActiveObject);
    seen[all.Shown()] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1]);

  all.selector->ObjectActivator(5);  // outside the look list
  EXPECT_EQ(all.Shown(), 0);
  Constants::SetPref(Constants::SelectedMode, 7);  // a stored mode no menu writes
  all.root->SetActive(false);
  all.root->SetActive(true);
  EXPECT_EQ(all.Shown(), 0);
  EXPECT_TRUE(t.log().ContainsSubstring("no look 7; showing look 0"));

  // Mode 1 asks for look 1, which a list of one does not have, so look 0 stands in.
  Constants::SetPref(Constants::SelectedMode, 1);
  Looks single(t, 1);
  EXPECT_EQ(single.Shown(), 0);
  Looks none(t, 0);  // no looks at all: nothing to show, no crash
  none.selector->ObjectActivator(1);
}

TEST(BrainrotRecords, AssetsHoldTwelveWellFormedRecords) {
  // Starts below zero so that record 0 with its price of 0 passes the strictly rising check.
  int previousPrice = -1;
  for (int id = 0; id < 12; ++id) {
    auto data = BrainrotData::Find(id);
    ASSERT_TRUE(data) << id;
    EXPECT_EQ(data->brainletId, id);
    // One name per look: the label shows a different one in mode 1 than in mode All.
    ASSERT_EQ(data->brainletName.size(), 2u) << id;
    EXPECT_GT(data->brainletPurchasePrice, previousPrice);
    EXPECT_GT(data->brainletEarning, 0);
    previousPrice = data->brainletPurchasePrice;
  }
  EXPECT_EQ(BrainrotData::Find(0)->brainletPurchasePrice, 0);
  EXPECT_GE(BrainrotData::Find(11)->brainletPurchasePrice, 1000000);
}

TEST(BrainrotRecords, ANegativePriceRefusesTheRecord) {
  struct Case {
    int purchase, sell;
    const char* refusal;  // nullptr: the record is taken
  };
  // Either price alone is enough to refuse the record, while zero is still accepted.
  const Case cases[] = {
      {-1, 10, "BrainrotData/20.json: brainletPurchasePrice -1 is negative; record refused"},
      {100, -50, "BrainrotData/20.json: brainletSellPrice -50 is negative; record refused"},
      {0, 0, nullptr},
  };
  for (const auto& c : cases) {
    TestWorld t;
    const std::string json = R"({"brainletId": 20, "brainletName": ["a", "b"], "brainletPurchasePrice": )" +
                             std::to_string(c.purchase) + R"(, "brainletSellPrice": )" + std::to_string(c.sell) +
                             R"(, "brainletEarning": 3})";
    // The text itself parses in all three cases; the refusal comes from BrainrotData::Read.
    auto reader = RecordReader::Parse("BrainrotData/20.json", json);
    ASSERT_TRUE(reader);
    BrainrotData data;
    EXPECT_EQ(BrainrotData::Read(*reader, data), c.refusal == nullptr) << json;
    if (c.refusal) {
      EXPECT_TRUE(t.log().Contains(c.refusal)) << c.refusal;
    }
  }
}

TEST(AiBrainrotLabel, LabelsFromTheRecordAndMissingRecord) {
  TestWorld t;
  Constants::SetPref(Constants::SelectedMode, 1);
  auto make = [&](int id) {
    GameObject* go = t->CreateGameObject("Label" + std::to_string(id));
    go->SetActive(false);
    auto* label = go->AddComponent<AiBrainrot>();
    label->brainletId = id;
    label->nameText = t->CreateGameObject("name", &go->transform())->AddComponent<WorldText>();
    label->priceText = t->CreateGameObject("price", &go->transform())->AddComponent<WorldText>();
    label->earningText = t->CreateGameObject("earn", &go->transform())->AddComponent<WorldText>();
    // A placeholder that only a found record replaces, which is how the missing record is
    // recognised below.
    label->priceText->SetText("template");
    go->SetActive(true);
    return label;
  };
  // The price 1250 is 1.25 thousand and is shown with one decimal as 1.3K.
  AiBrainrot* fern = make(3);  // sell 1250, earning 15
  // The asset records end at id 11, so 12 is the first id without one.
  AiBrainrot* missing = make(12);
  t.Step(1);
  EXPECT_EQ(fern->nameText->text(), "Fern Hatchback");
  EXPECT_EQ(fern->priceText->text(), "Sell: 1.3K$");
  EXPECT_EQ(fern->earningText->text(), "15$ / sec");
  EXPECT_TRUE(t.log().Contains("BrainrotData not found for id 12"));
  EXPECT_EQ(missing->priceText->text(), "template");
  EXPECT_EQ(missing->brainletPrice, 0);

  Constants::SetPref(Constants::SelectedMode, 2);  // mode All: the records name two looks
  AiBrainrot* all = make(3);
  all->nameText.Reset();  // a label without its name text still sets the others
  t.Step(1);
  EXPECT_EQ(all->brainletName, "Fernetto Whistlone");
  EXPECT_EQ(all->earningText->text(), "15$ / sec");
}
