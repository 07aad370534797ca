/*
 * Checks the Constants wrappers over the preference store: defaults for absent or differently
 * typed values, booleans kept as integers, and the result of a write.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Prefs.h"
#include "game/gameplay/Constants.h"

TEST(Constants, WrappersAndBoolReadAsTrueOnlyForOne) {
  engine::ScopedPrefs prefs;
  EXPECT_EQ(Constants::Getprefs(Constants::Cash), 0);
  EXPECT_EQ(Constants::Getprefstring("PurchasedBrainrots_Car"), "");
  Constants::SetPrefstring("name", "x");
  EXPECT_EQ(Constants::Getprefs("name"), 0) << "another type reads as the default";
  EXPECT_TRUE(Constants::SetBoolpref("flag", true));
  EXPECT_TRUE(Constants::GetBoolpref("flag"));
  // A plain non-zero test would take 2 and -1 for true.
  for (int stored : {0, 2, -1}) {
    Constants::SetPref("flag", stored);
    EXPECT_FALSE(Constants::GetBoolpref("flag")) << stored;
  }
  Constants::DeletePref("flag");
  EXPECT_FALSE(engine::Prefs::HasKey("flag"));
  EXPECT_EQ(Constants::SelectedMode, "SelectedMode");
  EXPECT_EQ(Constants::CurrentWeapon, "CurrentWeapon");
  EXPECT_EQ(Constants::CurrentAccessory, "CurrentAccessory");
}

TEST(Constants, SetBoolprefSaysWhetherTheStoreTookTheValue) {
  engine::ScopedPrefs prefs;
  EXPECT_TRUE(Constants::SetBoolpref("flag", false));
  EXPECT_TRUE(engine::Prefs::HasKey("flag"));
  // The byte 0xff cannot occur in UTF-8, so the store refuses this key.
  const std::string notUtf8 = "flag\xff";
  EXPECT_FALSE(Constants::SetBoolpref(notUtf8, true));
  // Storing false succeeded above and fails here, so the result reports the write, not the value.
  EXPECT_FALSE(Constants::SetBoolpref(notUtf8, false));
  EXPECT_FALSE(engine::Prefs::HasKey(notUtf8));
}
