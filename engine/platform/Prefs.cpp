/*
 * Forwards each preference call to one process-wide store. The mutex guards only fetching and
 * swapping the shared pointer, not the store's own work; a running call keeps its store alive
 * through its own reference, even if another store is installed meanwhile.
 */
#include "engine/platform/Prefs.h"

#include <mutex>

namespace engine {
namespace {

std::mutex& StoreMutex() {
  static std::mutex m;
  return m;
}

std::shared_ptr<PreferenceStore>& Current() {
  static std::shared_ptr<PreferenceStore> store;
  return store;
}

}  // namespace

std::shared_ptr<PreferenceStore> Prefs::Store() {
  std::lock_guard lock(StoreMutex());
  auto& current = Current();
  if (!current) current = std::make_shared<MemoryPreferenceStore>();
  return current;
}

void Prefs::Use(std::shared_ptr<PreferenceStore> store) { Exchange(std::move(store)); }

std::shared_ptr<PreferenceStore> Prefs::Exchange(std::shared_ptr<PreferenceStore> store) {
  std::lock_guard lock(StoreMutex());
  // After the swap the parameter holds the old store and is returned, so its last reference is
  // never dropped under the lock.
  Current().swap(store);
  return store;
}

void Prefs::SetInt(std::string_view key, int32_t v) { Store()->SetInt(key, v); }
void Prefs::SetFloat(std::string_view key, float v) { Store()->SetFloat(key, v); }
void Prefs::SetString(std::string_view key, std::string_view v) { Store()->SetString(key, v); }
int32_t Prefs::GetInt(std::string_view key, int32_t def) { return Store()->GetInt(key, def); }
float Prefs::GetFloat(std::string_view key, float def) { return Store()->GetFloat(key, def); }
std::string Prefs::GetString(std::string_view key, std::string_view def) {
  return Store()->GetString(key, def);
}
bool Prefs::HasKey(std::string_view key) { return Store()->HasKey(key); }
void Prefs::DeleteKey(std::string_view key) { Store()->DeleteKey(key); }
void Prefs::DeleteAll() { Store()->DeleteAll(); }
bool Prefs::Save() { return Store()->Save(); }

// store_ is declared before previous_ and so is built first, which gives Exchange a real store to
// install.
ScopedPrefs::ScopedPrefs()
    : store_(std::make_shared<MemoryPreferenceStore>()), previous_(Prefs::Exchange(store_)) {}

ScopedPrefs::~ScopedPrefs() { Prefs::Exchange(std::move(previous_)); }

}  // namespace engine
