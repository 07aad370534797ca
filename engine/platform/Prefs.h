#pragma once
// Game code reads and writes preferences through this facade; the app installs the file-backed
// store at start. Without one, an in-memory store is created on first use.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/PreferenceStore.h"

namespace engine {

class Prefs {
 public:
  static void SetInt(std::string_view key, int32_t v);
  static void SetFloat(std::string_view key, float v);
  static void SetString(std::string_view key, std::string_view v);
  static int32_t GetInt(std::string_view key, int32_t def = 0);
  static float GetFloat(std::string_view key, float def = 0.f);
  static std::string GetString(std::string_view key, std::string_view def = "");
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static bool Save();

  // Installs `store` as the current one; nullptr drops it (the next use creates a memory store).
  static void Use(std::shared_ptr<PreferenceStore> store);
  static std::shared_ptr<PreferenceStore> Store();

 private:
  friend class ScopedPrefs;
  static std::shared_ptr<PreferenceStore> Exchange(std::shared_ptr<PreferenceStore> store);
};

// Tests: installs a fresh memory store for the scope and puts the previous store back after.
class ScopedPrefs {
 public:
  ScopedPrefs();
  ~ScopedPrefs();
  ScopedPrefs(const ScopedPrefs&) = delete;
  ScopedPrefs& operator=(const ScopedPrefs&) = delete;
  MemoryPreferenceStore& store() { return *store_; }

 private:
  std::shared_ptr<MemoryPreferenceStore> store_;
  std::shared_ptr<PreferenceStore> previous_;
};

}  // namespace engine
