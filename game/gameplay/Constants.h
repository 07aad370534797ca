#pragma once
// Names of the shared preference keys and thin wrappers over the preference store.
// None of these saves the store; the house save and the quit do.
#include <string>
#include <string_view>

class Constants {
 public:
  static constexpr std::string_view Cash = "Cash";
  static constexpr std::string_view CurrentAccessory = "CurrentAccessory";
  static constexpr std::string_view CurrentWeapon = "CurrentWeapon";
  static constexpr std::string_view SelectedMode = "SelectedMode";

  static void SetPref(std::string_view KeyName, int Value);
  static int Getprefs(std::string_view KeyName);
  static void SetPrefstring(std::string_view KeyName, std::string_view _val);
  static std::string Getprefstring(std::string_view KeyName);
  // Stores 1 or 0; false when the store did not take the value.
  static bool SetBoolpref(std::string_view name, bool value);
  static bool GetBoolpref(std::string_view name);  // true only for exactly 1
  static void DeletePref(std::string_view pref);
};
