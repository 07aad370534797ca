#include "game/gameplay/Constants.h"

#include "engine/platform/Prefs.h"

using engine::Prefs;

void Constants::SetPref(std::string_view KeyName, int Value) { Prefs::SetInt(KeyName, Value); }
int Constants::Getprefs(std::string_view KeyName) { return Prefs::GetInt(KeyName, 0); }
void Constants::SetPrefstring(std::string_view KeyName, std::string_view _val) { Prefs::SetString(KeyName, _val); }
std::string Constants::Getprefstring(std::string_view KeyName) { return Prefs::GetString(KeyName, ""); }

bool Constants::SetBoolpref(std::string_view name, bool value) {
  const int stored = value ? 1 : 0;
  Prefs::SetInt(name, stored);
  // The store refuses some writes (a key that is not UTF-8) with only a log line: ask it
  // whether the value is there.
  return Prefs::HasKey(name) && Prefs::GetInt(name, 1 - stored) == stored;
}

bool Constants::GetBoolpref(std::string_view name) { return Prefs::GetInt(name, 0) == 1; }
void Constants::DeletePref(std::string_view pref) { Prefs::DeleteKey(pref); }
