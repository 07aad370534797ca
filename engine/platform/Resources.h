#pragma once
// Data records under the assets root: "BrainrotData/7" is <root>/BrainrotData/7.json.
//
// A record type T provides `static bool Read(RecordReader& r, T& out);`. Load caches each
// (path, type) so a record is parsed once. A missing file gives nullptr without a log line
// (callers log their own); bad JSON or a false Read gives nullptr and an error naming the file.
// Paths that are absolute or contain "..", a backslash or a NUL are refused with an error.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "engine/platform/RecordReader.h"

namespace engine {

class Resources {
 public:
  template <class T>
  static std::shared_ptr<const T> Load(std::string_view path);

  // Changing the root drops the cache.
  static void SetRoot(std::string root);
  static const std::string& Root();
  static void ClearCache();

  // The file a record path maps to; empty (and an error logged) for an unsafe path.
  static std::string FileFor(std::string_view path);

 private:
  static std::shared_ptr<const void> FindCached(std::type_index type, std::string_view path);
  static void StoreCached(std::type_index type, std::string_view path, std::shared_ptr<const void> value);
  // Reads and parses the record; nullptr when missing (silent) or unreadable/malformed (logged).
  static std::unique_ptr<RecordReader> OpenRecord(std::string_view path);
  static void LogRejected(const std::string& file);
};

template <class T>
std::shared_ptr<const T> Resources::Load(std::string_view path) {
  const std::type_index type(typeid(T));
  if (auto cached = FindCached(type, path)) return std::static_pointer_cast<const T>(cached);
  std::unique_ptr<RecordReader> reader = OpenRecord(path);
  if (!reader) return nullptr;
  auto value = std::make_shared<T>();
  if (!T::Read(*reader, *value)) {
    LogRejected(reader->File());
    return nullptr;
  }
  std::shared_ptr<const T> result = std::move(value);
  StoreCached(type, path, result);
  return result;
}

}  // namespace engine
