/*
 * Exercises the static Prefs calls against in-memory stores, looking at the store object directly
 * to prove that the calls reached it. The installed store is shared state, so each test opens a
 * ScopedPrefs before calling Use, and its end puts the earlier store back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/Prefs.h"

namespace engine {
namespace {

TEST(Prefs, DelegatesToTheInstalledStore) {
  ScopedPrefs outer;
  auto mine = std::make_shared<MemoryPreferenceStore>();
  Prefs::Use(mine);
  Prefs::SetInt("i", 3);
  Prefs::SetFloat("f", 1.5f);
  Prefs::SetString("s", "x");
  EXPECT_TRUE(Prefs::Save());
  EXPECT_EQ(mine->GetInt("i"), 3);
  EXPECT_EQ(mine->GetFloat("f"), 1.5f);
  EXPECT_EQ(mine->GetString("s"), "x");
  EXPECT_EQ(mine->SaveCount(), 1);
  // The key holds a string, so an integer read gives the caller's 9.
  EXPECT_EQ(Prefs::GetInt("s", 9), 9);
  Prefs::DeleteKey("i");
  EXPECT_FALSE(mine->HasKey("i"));
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("s"));
  EXPECT_EQ(Prefs::Store(), mine);
}

TEST(Prefs, WithoutAStoreUsesAFreshMemoryStore) {
  ScopedPrefs outer;
  Prefs::Use(nullptr);
  const auto store = Prefs::Store();
  ASSERT_NE(store, nullptr);
  EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(store.get()), nullptr);
  Prefs::SetInt("a", 1);
  EXPECT_EQ(store->GetInt("a"), 1);
  // The fallback store is made once and kept; a new one per call would lose the value just set.
  EXPECT_EQ(Prefs::Store(), store);
}

TEST(ScopedPrefs, IsolatesAndRestoresThePreviousStore) {
  ScopedPrefs outer;
  auto app = std::make_shared<MemoryPreferenceStore>();
  Prefs::Use(app);
  Prefs::SetInt("level", 4);
  {
    ScopedPrefs scoped;
    EXPECT_FALSE(Prefs::HasKey("level"));
    Prefs::SetInt("level", 9);
    EXPECT_EQ(scoped.store().GetInt("level"), 9);
  }
  EXPECT_EQ(Prefs::Store(), app);
  EXPECT_EQ(Prefs::GetInt("level"), 4);
}

}  // namespace
}  // namespace engine
