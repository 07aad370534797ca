/*
 * Keeps typed preferences in an ordered map and mirrors them to a JSON file. Construction reads
 * and decodes the file once; after that, reads and changes touch only memory until Save encodes
 * the whole map into a temporary file and renames it over the old one. A file that cannot be read
 * or parsed is moved aside under a numbered name, and an unreadable one that cannot be moved
 * blocks saving for the life of the store. A single bad entry is skipped with a warning while the
 * others still load.
 */
#include "engine/platform/PreferenceStore.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/detail/JsonLimits.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Copies of bad files kept aside per kind ("corrupt", "unreadable"); older ones are removed.
constexpr int kKeptAside = 5;

json EncodeFloat(float v) {
  // The JSON library would dump a non-finite number as null, which Decode rejects, so these become
  // strings first.
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  // Widening to double is exact, so Decode's narrowing gives back the same float.
  return static_cast<double>(v);
}

json Encode(const PreferenceMap::Value& value) {
  // A braced list of pairs that each start with a string becomes a JSON object, not an array.
  if (const auto* i = std::get_if<int32_t>(&value)) return {{"t", "int"}, {"v", *i}};
  if (const auto* f = std::get_if<float>(&value)) return {{"t", "float"}, {"v", EncodeFloat(*f)}};
  // Only the string is left here. Another alternative in Value would need its own branch above, or
  // std::get throws.
  return {{"t", "string"}, {"v", std::get<std::string>(value)}};
}

// Decodes one entry; on failure fills `why` and returns false.
bool Decode(const json& entry, PreferenceMap::Value& out, std::string& why) {
  if (!entry.is_object()) {
    why = "not an object";
    return false;
  }
  const auto t = entry.find("t");
  const auto v = entry.find("v");
  // The end test on t must come before its dereference, and the string test before get_ref, which
  // throws on another type.
  if (t == entry.end() || !t->is_string() || v == entry.end()) {
    why = "needs a string \"t\" and a \"v\"";
    return false;
  }
  const auto& type = t->get_ref<const std::string&>();
  if (type == "int") {
    // Unsigned goes first because is_number_integer is true for unsigned values too. Read as
    // int64, 18446744073709551615 would turn into -1 and pass the range test below.
    if (v->is_number_unsigned()) {
      const auto u = v->get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        why = "int out of 32-bit range";
        return false;
      }
      out = static_cast<int32_t>(u);
      return true;
    }
    if (v->is_number_integer()) {
      const auto n = v->get<int64_t>();
      if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) {
        why = "int out of 32-bit range";
        return false;
      }
      out = static_cast<int32_t>(n);
      return true;
    }
    // A hand edit may write 12345.0: a whole value is that int.
    if (v->is_number_float()) {
      const auto d = v->get<double>();
      // 12345.0 equals its truncation and is accepted; 12.5 does not and falls through to the
      // reason at the end of this branch.
      if (std::isfinite(d) && std::trunc(d) == d) {
        // The range must be tested before the cast, since converting a double such as 3e9 to int32
        // is undefined.
        if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max()) {
          why = "int out of 32-bit range";
          return false;
        }
        out = static_cast<int32_t>(d);
        return true;
      }
    }
    why = "int value is not an integer";
    return false;
  }
  if (type == "float") {
    if (v->is_number()) {
      const auto d = v->get<double>();
      // Tested as a double, before narrowing: 1e39 is finite here but does not fit a float. An
      // integer literal is accepted too, so a \"v\" of 3 loads as 3.0.
      if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        why = "float out of range";
        return false;
      }
      out = static_cast<float>(d);
      return true;
    }
    if (v->is_string()) {
      const auto& s = v->get_ref<const std::string&>();
      if (s == "nan") {
        out = std::numeric_limits<float>::quiet_NaN();
        return true;
      }
      if (s == "inf" || s == "-inf") {
        out = (s == "inf" ? 1.f : -1.f) * std::numeric_limits<float>::infinity();
        return true;
      }
    }
    why = "float value is not a number";
    return false;
  }
  if (type == "string") {
    if (!v->is_string()) {
      why = "string value is not a string";
      return false;
    }
    out = v->get<std::string>();
    return true;
  }
  why = fmt::format("unknown type \"{}\"", type);
  return false;
}

// The numbers N of the copies "<name>.<kind>-N" beside `path`, lowest first.
std::vector<std::pair<unsigned long, fs::path>> AsideCopies(const std::string& path,
                                                            const std::string& kind) {
  std::vector<std::pair<unsigned long, fs::path>> found;
  fs::path parent = fs::path(path).parent_path();
  // A bare file name has an empty parent path, which could not be listed.
  if (parent.empty()) parent = ".";
  const std::string prefix = fs::path(path).filename().string() + "." + kind + "-";
  std::error_code ec;
  // The error_code overloads keep the scan from throwing; an error ends it with whatever was found
  // so far.
  for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    // Nine digits at most keep stoul from overflowing, and the digit test keeps it from throwing
    // on a name that ends in other text.
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    found.emplace_back(std::stoul(digits), it->path());
  }
  // Pairs sort by number first, so copy 10 comes after copy 9 and back() is the highest.
  std::sort(found.begin(), found.end());
  return found;
}

// Renames `from` to `to` unless `to` exists (checked by the kernel where it can be).
bool RenameNoReplace(const std::string& from, const std::string& to, std::error_code& ec) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Only these two errors lead to the fallback. Others, including an existing target, go to the
  // caller in the generic category, which lets MoveAside compare them with errc::file_exists.
  if (errno != EINVAL && errno != ENOSYS) {
    ec.assign(errno, std::generic_category());
    return false;
  }
  // A file system without the flag: test, then rename.
  if (fs::exists(fs::symlink_status(to, ec))) {
    // The status is taken without following links, so even a dangling link counts as a taken name.
    ec = std::make_error_code(std::errc::file_exists);
    return false;
  }
  fs::rename(from, to, ec);
  return !ec;
}

// A rename changes the directory, not the file, so the directory itself has to be synced for the
// new name to survive a power loss.
void FsyncParentDir(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  if (parent.empty()) parent = ".";
  const int dirFd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return;  // Best effort: the rename itself already happened.
  ::fsync(dirFd);
  ::close(dirFd);
}

}  // namespace

std::string_view SaveStepName(FilePreferenceStore::SaveStep step) {
  switch (step) {
    case FilePreferenceStore::SaveStep::OpenTemp:
      return "open temp";
    case FilePreferenceStore::SaveStep::WriteTemp:
      return "write temp";
    case FilePreferenceStore::SaveStep::FlushTemp:
      return "flush temp";
    case FilePreferenceStore::SaveStep::Rename:
      return "rename";
  }
  return "unknown";
}

// ---- PreferenceMap ----

bool PreferenceMap::AcceptKey(std::string_view key) const {
  if (IsValidUtf8(key)) return true;
  Log::Warning("Prefs: key is not valid UTF-8; value not stored");
  return false;
}

void PreferenceMap::SetInt(std::string_view key, int32_t v) {
  if (!AcceptKey(key)) return;
  // Replaces a value of another type as well: after SetFloat and then SetInt on one key, GetFloat
  // returns its default.
  values_.insert_or_assign(std::string(key), v);
}

void PreferenceMap::SetFloat(std::string_view key, float v) {
  if (!AcceptKey(key)) return;
  values_.insert_or_assign(std::string(key), v);
}

void PreferenceMap::SetString(std::string_view key, std::string_view v) {
  if (!AcceptKey(key)) return;
  if (!IsValidUtf8(v)) {
    Log::Warning(fmt::format("Prefs: string for key '{}' is not valid UTF-8; not stored", key));
    return;
  }
  values_.insert_or_assign(std::string(key), std::string(v));
}

int32_t PreferenceMap::GetInt(std::string_view key, int32_t def) const {
  // The map's transparent comparator lets a string_view be looked up without building a string.
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  const auto* v = std::get_if<int32_t>(&it->second);
  return v ? *v : def;
}

float PreferenceMap::GetFloat(std::string_view key, float def) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}

std::string PreferenceMap::GetString(std::string_view key, std::string_view def) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::string(def);
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(def);
}

bool PreferenceMap::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceMap::DeleteKey(std::string_view key) {
  // Looks up first because erasing by a string_view key is not available before C++23.
  const auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void PreferenceMap::DeleteAll() { values_.clear(); }

// ---- FilePreferenceStore ----

FilePreferenceStore::FilePreferenceStore(std::string path) : path_(std::move(path)) { Load(); }

void FilePreferenceStore::SetFailureHook(std::function<bool(SaveStep)> hook) {
  failureHook_ = std::move(hook);
}

bool FilePreferenceStore::StepAllowed(SaveStep step) const { return !failureHook_ || failureHook_(step); }

void FilePreferenceStore::Load() {
  std::error_code ec;
  const auto status = fs::status(path_, ec);
  // Tested before ec, because the library may also set ec for a missing path, which is no failure
  // here.
  if (status.type() == fs::file_type::not_found) return;  // First run.
  if (ec) {
    Unreadable(ec.message());
    return;
  }
  if (status.type() != fs::file_type::regular) {
    Unreadable("not a regular file");
    return;
  }

  std::string problem;
  json doc;
  const auto size = fs::file_size(path_, ec);
  if (ec) {
    Unreadable(ec.message());
    return;
  }
  if (size > JsonLimits::kMaxFileBytes) {
    problem = fmt::format("{} bytes is too large", size);
  } else {
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
      Unreadable("cannot open it");
      return;
    }
    // At most one byte past the limit: the file may have grown since its size was read.
    std::string text;
    char chunk[8192];
    // The loop tests gcount and not the stream state, since a short last read sets the fail bit
    // yet still delivers bytes: 10000 bytes arrive as 8192 and then 1808.
    while (text.size() <= JsonLimits::kMaxFileBytes && in.read(chunk, sizeof chunk).gcount() > 0)
      text.append(chunk, static_cast<size_t>(in.gcount()));
    if (text.size() > JsonLimits::kMaxFileBytes) {
      problem = "too large";
    } else if (JsonLimits::NestedDeeperThan(text)) {
      problem = fmt::format("nested deeper than {} levels", JsonLimits::kMaxDepth);
    } else {
      // Size and depth are checked before this, so only bounded text reaches the parser. With
      // exceptions off, a syntax error gives a discarded value instead of a throw.
      doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
      if (doc.is_discarded()) {
        problem = "bad JSON";
      } else if (!doc.is_object()) {
        problem = "not a JSON object";
      }
    }
  }

  // Unlike Unreadable, this path leaves saving enabled whether or not the move worked.
  if (!problem.empty()) {
    std::string aside;
    if (MoveAside("corrupt", aside, ec)) {
      Log::Error(
          fmt::format("Prefs: cannot parse {} ({}); moved it to {}; starting empty", path_, problem, aside));
    } else {
      Log::Error(fmt::format("Prefs: cannot parse {} ({}); could not move it aside: {}; starting empty",
                             path_, problem, ec.message()));
    }
    return;
  }

  for (const auto& [key, entry] : doc.items()) {
    Value value;
    std::string why;
    if (Decode(entry, value, why)) {
      // Bypasses the setters and their UTF-8 checks; the parser has already refused text with
      // invalid UTF-8.
      values_.insert_or_assign(key, std::move(value));
    } else {
      Log::Warning(fmt::format("Prefs: {}: skipped entry '{}' ({})", path_, key, why));
    }
  }
}

bool FilePreferenceStore::MoveAside(const std::string& kind, std::string& aside, std::error_code& ec) {
  // Every bad file keeps its own name: the next number after the highest copy there is.
  const auto before = AsideCopies(path_, kind);
  // With copies 2 and 7 present the next is 8; gaps are not filled, so a higher number is a later
  // copy and the pruning below can go by number.
  unsigned long next = before.empty() ? 1 : before.back().first + 1;
  bool moved = false;
  for (int attempt = 0; attempt < 100 && !moved; ++attempt, ++next) {
    aside = fmt::format("{}.{}-{}", path_, kind, next);
    ec.clear();
    moved = RenameNoReplace(path_, aside, ec);
    // Only a name taken since the listing is worth another try with the next number; any other
    // error would repeat.
    if (!moved && ec != std::errc::file_exists) return false;
  }
  if (!moved) return false;
  // The newest few are kept; older plain files go (a folder set aside is never removed).
  const auto copies = AsideCopies(path_, kind);
  // Adding on the left avoids an unsigned wrap when there are fewer than five copies. With seven,
  // indexes 0 and 1 are removed.
  for (size_t i = 0; i + kKeptAside < copies.size(); ++i) {
    std::error_code ignored;
    if (fs::is_regular_file(fs::symlink_status(copies[i].second, ignored)))
      fs::remove(copies[i].second, ignored);
  }
  return true;
}

void FilePreferenceStore::Unreadable(const std::string& why) {
  // Keep what the player had: move the file aside, or, when even that fails, never save over it.
  std::string aside;
  std::error_code ec;
  if (MoveAside("unreadable", aside, ec)) {
    Log::Error(fmt::format("Prefs: cannot read {} ({}); moved it to {}; starting empty", path_, why, aside));
    return;
  }
  // Nothing clears this flag, so each Save on this store fails from here on, even if the file
  // becomes readable.
  unreadable_ = true;
  Log::Error(fmt::format("Prefs: cannot read {} ({}); starting empty and not saving over it", path_, why));
}

bool FilePreferenceStore::Save() {
  if (WriteFile()) {
    ++savesSucceeded_;
    // A success ends the silence, so the next failure is logged again.
    folderReported_ = false;
    return true;
  }
  ++savesFailed_;
  return false;
}

bool FilePreferenceStore::WriteFile() {
  if (unreadable_) {
    Log::Error(fmt::format("Prefs: not saving over {}, which could not be read", path_));
    return false;
  }
  // Starts as an object so that an empty map is written as {} and not null, which Load would treat
  // as corrupt.
  json doc = json::object();
  for (const auto& [key, value] : values_) doc[key] = Encode(value);
  // Set already refuses bad UTF-8; replacing keeps dump from throwing regardless.
  std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace);
  text.push_back('\n');

  // The temporary sits beside the target because rename cannot cross file systems.
  std::string tmp = path_ + ".tmp";
  int fd = -1;
  bool created = false;
  // Shared cleanup for the failing steps. It captures tmp, fd and created by reference, so it acts
  // on their values at the time of the failure, including a name filled in by mkostemp.
  auto fail = [&](SaveStep step, std::string_view why) {
    if (fd >= 0) ::close(fd);
    // Unlinks only what this call created, so a folder occupying the name is left alone.
    if (created) ::unlink(tmp.c_str());
    std::error_code ec;
    const bool previous = fs::is_regular_file(path_, ec);
    if (!folderReported_)
      Log::Error(fmt::format("Prefs: saving {} failed at {}: {}; {}", path_, SaveStepName(step), why,
                             previous ? "the previous file is kept" : "there is no previous file"));
    return false;
  };

  // A stale temporary from an interrupted run is removed, then created afresh (never followed).
  // One that cannot be removed (a folder in its place) is said once, and the save goes through
  // a fresh name beside it instead.
  bool freshName = false;
  if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) {
    // Copied at once, because later calls may overwrite errno.
    const int err = errno;
    freshName = true;
    if (!staleTempReported_ && !folderReported_) {
      staleTempReported_ = true;
      Log::Warning(
          fmt::format("Prefs: cannot remove the stale {} ({}); saving through a fresh temporary file", tmp,
                      ErrnoText(err)));
    }
  }
  if (!StepAllowed(SaveStep::OpenTemp)) return fail(SaveStep::OpenTemp, "injected failure");
  if (freshName) {
    // mkostemp replaces the six X characters in place, so tmp holds the real name for the rename
    // or the cleanup.
    tmp = path_ + ".tmp-XXXXXX";
    fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  } else {
    // O_EXCL makes the open fail if the name has reappeared since the unlink, and mode 0600 limits
    // access to the owner.
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  }
  if (fd < 0) return fail(SaveStep::OpenTemp, ErrnoText(errno));
  created = true;

  if (!StepAllowed(SaveStep::WriteTemp)) return fail(SaveStep::WriteTemp, "injected failure");
  size_t written = 0;
  // write may take fewer bytes than asked, so each pass goes on from the count so far; an
  // interrupted call is simply repeated.
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(SaveStep::WriteTemp, ErrnoText(errno));
    }
    written += static_cast<size_t>(n);
  }

  if (!StepAllowed(SaveStep::FlushTemp)) return fail(SaveStep::FlushTemp, "injected failure");
  // The data must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  if (::fsync(fd) != 0) return fail(SaveStep::FlushTemp, ErrnoText(errno));
  const int closeResult = ::close(fd);
  // Cleared before the result is checked, so that fail does not close the descriptor a second
  // time.
  fd = -1;
  if (closeResult != 0) return fail(SaveStep::FlushTemp, ErrnoText(errno));

  if (!StepAllowed(SaveStep::Rename)) return fail(SaveStep::Rename, "injected failure");
  // Replaces the old file in one step: opening the path gives either the old content or the new,
  // never a mixture.
  if (::rename(tmp.c_str(), path_.c_str()) != 0) return fail(SaveStep::Rename, ErrnoText(errno));
  FsyncParentDir(path_);
  return true;
}

}  // namespace engine
