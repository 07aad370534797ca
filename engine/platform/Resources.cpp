/*
 * Maps record paths to JSON files under a settable root and keeps the parsed records in a cache
 * shared by the whole process. Load, a template in the header, asks FindCached first, then
 * OpenRecord, and calls StoreCached only once the type's Read has succeeded, so failures are tried
 * again on the next call. Root and cache sit in one State behind one mutex, which is not held
 * while a file is read or parsed.
 */
#include "engine/platform/Resources.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Records are small; anything past this is not one of ours.
constexpr std::uintmax_t kMaxRecordBytes = 16u * 1024u * 1024u;

// The type is part of the key, so one path loaded as two types has two entries, and Load can cast
// the untyped pointer back to the type it was stored under.
struct State {
  std::mutex mutex;
  std::string root = BRAINROT_ASSETS_DIR;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>, std::less<>> cache;
};

// Built on first use, so code that runs during static initialisation can already call in.
State& GetState() {
  static State state;
  return state;
}

// Control bytes shown as '?' so a hostile path cannot garble the log.
std::string Printable(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return out;
}

// The leading slash matters because joining an absolute path to the root would discard the root.
// The ".." test is on plain text, so a name such as "a..b" is refused too.
bool IsSafeRecordPath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find("..") != std::string_view::npos) return false;
  if (path.find('\\') != std::string_view::npos) return false;
  if (path.find('\0') != std::string_view::npos) return false;
  return true;
}

}  // namespace

// Both changes happen under one lock, so no lookup can pair the new root with entries cached from
// the old one.
void Resources::SetRoot(std::string root) {
  State& s = GetState();
  std::lock_guard lock(s.mutex);
  s.root = std::move(root);
  s.cache.clear();
}

const std::string& Resources::Root() {
  State& s = GetState();
  std::lock_guard lock(s.mutex);
  return s.root;
}

void Resources::ClearCache() {
  State& s = GetState();
  std::lock_guard lock(s.mutex);
  s.cache.clear();
}

std::string Resources::FileFor(std::string_view path) {
  if (!IsSafeRecordPath(path)) {
    Log::Error(fmt::format("Resources: refused unsafe record path '{}'", Printable(path)));
    return {};
  }
  State& s = GetState();
  std::lock_guard lock(s.mutex);
  // The extension is appended to the text rather than replaced, so "a.b" maps to "a.b.json".
  return (fs::path(s.root) / fs::path(std::string(path) + ".json")).string();
}

std::shared_ptr<const void> Resources::FindCached(std::type_index type, std::string_view path) {
  State& s = GetState();
  std::lock_guard lock(s.mutex);
  const auto it = s.cache.find(std::make_pair(type, std::string(path)));
  return it == s.cache.end() ? nullptr : it->second;
}

void Resources::StoreCached(std::type_index type, std::string_view path, std::shared_ptr<const void> value) {
  State& s = GetState();
  std::lock_guard lock(s.mutex);
  s.cache.insert_or_assign(std::make_pair(type, std::string(path)), std::move(value));
}

// FileFor takes and releases the mutex itself; it is not recursive, so this must not be called
// with the lock held.
std::unique_ptr<RecordReader> Resources::OpenRecord(std::string_view path) {
  const std::string file = FileFor(path);
  if (file.empty()) return nullptr;

  std::error_code ec;
  const auto status = fs::status(file, ec);
  // Tested before ec, since a missing file may set ec as well and would then be logged.
  if (status.type() == fs::file_type::not_found) return nullptr;
  if (ec || status.type() != fs::file_type::regular) {
    Log::Error(fmt::format("{}: cannot read record: {}", file, ec ? ec.message() : "not a regular file"));
    return nullptr;
  }
  const auto size = fs::file_size(file, ec);
  if (ec || size > kMaxRecordBytes) {
    Log::Error(fmt::format("{}: cannot read record: {}", file, ec ? ec.message() : "too large"));
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error(fmt::format("{}: cannot open record", file));
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return RecordReader::Parse(file, text.str());
}

void Resources::LogRejected(const std::string& file) {
  Log::Error(fmt::format("{}: malformed record", file));
}

}  // namespace engine
