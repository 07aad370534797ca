#pragma once
// The game's only persistent state: typed key/value preferences.
//
// Values are int32, float or UTF-8 string. A read of a missing key, or of a key that holds
// another type, returns the caller's default.
//
// FilePreferenceStore file format (UTF-8 JSON, one object):
//   { "<key>": {"t": "int",    "v": <integer in int32 range>},
//     "<key>": {"t": "float",  "v": <number> | "nan" | "inf" | "-inf"},
//     "<key>": {"t": "string", "v": "<text>"} }
// JSON has no NaN or infinity, so those floats are written as the strings above and load back
// as the same value. Keys and string values must be valid UTF-8; Set refuses other bytes with a
// warning and keeps the old value.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

namespace engine {

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual void SetInt(std::string_view key, int32_t v) = 0;
  virtual void SetFloat(std::string_view key, float v) = 0;
  virtual void SetString(std::string_view key, std::string_view v) = 0;
  virtual int32_t GetInt(std::string_view key, int32_t def = 0) const = 0;
  virtual float GetFloat(std::string_view key, float def = 0.f) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view def = "") const = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // False when the write failed; the previous file and the values in memory are kept.
  virtual bool Save() = 0;
};

// The in-memory map both stores share. Not thread-safe: preferences belong to the main thread.
class PreferenceMap : public PreferenceStore {
 public:
  using Value = std::variant<int32_t, float, std::string>;
  using Map = std::map<std::string, Value, std::less<>>;

  void SetInt(std::string_view key, int32_t v) override;
  void SetFloat(std::string_view key, float v) override;
  void SetString(std::string_view key, std::string_view v) override;
  int32_t GetInt(std::string_view key, int32_t def = 0) const override;
  float GetFloat(std::string_view key, float def = 0.f) const override;
  std::string GetString(std::string_view key, std::string_view def = "") const override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  const Map& Entries() const { return values_; }

 protected:
  Map values_;

 private:
  bool AcceptKey(std::string_view key) const;
};

class MemoryPreferenceStore : public PreferenceMap {
 public:
  bool Save() override {
    ++saveCount_;
    return true;
  }
  int SaveCount() const { return saveCount_; }

 private:
  int saveCount_ = 0;
};

class FilePreferenceStore : public PreferenceMap {
 public:
  // Loads at once. A missing file gives an empty store; an unparsable one (bad JSON, not an
  // object, larger than 16 MiB, nested deeper than 64 levels) is moved aside to
  // path + ".corrupt-N", N one above the highest copy there, never over an older copy; the
  // newest five copies are kept. The store then starts empty.
  explicit FilePreferenceStore(std::string path);

  // Save writes path + ".tmp", flushes and fsyncs it, then renames it over path. A ".tmp" that
  // cannot be removed (a folder) is warned about once and the save goes through
  // path + ".tmp-XXXXXX" instead.
  enum class SaveStep { OpenTemp, WriteTemp, FlushTemp, Rename };
  // Tests: a hook returning false makes the save fail at that step.
  void SetFailureHook(std::function<bool(SaveStep)> hook);
  const std::string& Path() const { return path_; }
  bool Save() override;

  // The folder was already reported as unusable: failed saves are not logged again until one
  // succeeds (saving is still tried, in case the folder comes back).
  void SetFolderReported() { folderReported_ = true; }
  int SavesSucceeded() const { return savesSucceeded_; }
  int SavesFailed() const { return savesFailed_; }

 private:
  void Load();
  bool StepAllowed(SaveStep step) const;

  std::string path_;
  std::function<bool(SaveStep)> failureHook_;
  // A file that exists but could not be read (and not be moved aside) is never written over.
  bool unreadable_ = false;
  void Unreadable(const std::string& why);
  // Renames the file to path + "." + kind + "-N"; `aside` is that name.
  bool MoveAside(const std::string& kind, std::string& aside, std::error_code& ec);
  bool staleTempReported_ = false;
  bool WriteFile();
  bool folderReported_ = false;
  int savesSucceeded_ = 0;
  int savesFailed_ = 0;
};

std::string_view SaveStepName(FilePreferenceStore::SaveStep step);

}  // namespace engine
