#include "engine/platform/PreferenceStore.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Anything bigger than this is not a preference file we wrote.
constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t len = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (s.size() - i < len) return false;
    for (size_t k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)) return false;
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

json EncodeFloat(float v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  return static_cast<double>(v);
}

json Encode(const PreferenceMap::Value& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) return {{"t", "int"}, {"v", *i}};
  if (const auto* f = std::get_if<float>(&value)) return {{"t", "float"}, {"v", EncodeFloat(*f)}};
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
  if (t == entry.end() || !t->is_string() || v == entry.end()) {
    why = "needs a string \"t\" and a \"v\"";
    return false;
  }
  const auto& type = t->get_ref<const std::string&>();
  if (type == "int") {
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
    why = "int value is not an integer";
    return false;
  }
  if (type == "float") {
    if (v->is_number()) {
      const auto d = v->get<double>();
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
  if (size > kMaxFileBytes) {
    problem = fmt::format("{} bytes is too large", size);
  } else {
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
      Unreadable("cannot open it");
      return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    doc = json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
      problem = "bad JSON";
    } else if (!doc.is_object()) {
      problem = "not a JSON object";
    }
  }

  if (!problem.empty()) {
    const std::string aside = path_ + ".corrupt";
    fs::rename(path_, aside, ec);
    if (ec) {
      Log::Error(fmt::format("Prefs: cannot parse {} ({}); could not move it aside: {}; starting empty",
                             path_, problem, ec.message()));
    } else {
      Log::Error(
          fmt::format("Prefs: cannot parse {} ({}); moved it to {}; starting empty", path_, problem, aside));
    }
    return;
  }

  for (const auto& [key, entry] : doc.items()) {
    Value value;
    std::string why;
    if (Decode(entry, value, why)) {
      values_.insert_or_assign(key, std::move(value));
    } else {
      Log::Warning(fmt::format("Prefs: {}: skipped entry '{}' ({})", path_, key, why));
    }
  }
}

void FilePreferenceStore::Unreadable(const std::string& why) {
  // Keep what the player had: move the file aside, or, when even that fails, never save over it.
  const std::string aside = path_ + ".unreadable";
  std::error_code ec;
  fs::rename(path_, aside, ec);
  if (!ec) {
    Log::Error(fmt::format("Prefs: cannot read {} ({}); moved it to {}; starting empty", path_, why, aside));
    return;
  }
  unreadable_ = true;
  Log::Error(fmt::format("Prefs: cannot read {} ({}); starting empty and not saving over it", path_, why));
}

bool FilePreferenceStore::Save() {
  if (WriteFile()) {
    ++savesSucceeded_;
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
  json doc = json::object();
  for (const auto& [key, value] : values_) doc[key] = Encode(value);
  // Set already refuses bad UTF-8; replacing keeps dump from throwing regardless.
  std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace);
  text.push_back('\n');

  const std::string tmp = path_ + ".tmp";
  int fd = -1;
  auto fail = [&](SaveStep step, std::string_view why) {
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    if (!folderReported_)
      Log::Error(fmt::format("Prefs: saving {} failed at {}: {}; the previous file is kept", path_,
                             SaveStepName(step), why));
    return false;
  };

  // A stale temporary from an interrupted run is removed, then created afresh (never followed).
  ::unlink(tmp.c_str());
  if (!StepAllowed(SaveStep::OpenTemp)) return fail(SaveStep::OpenTemp, "injected failure");
  fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return fail(SaveStep::OpenTemp, ErrnoText(errno));

  if (!StepAllowed(SaveStep::WriteTemp)) return fail(SaveStep::WriteTemp, "injected failure");
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(SaveStep::WriteTemp, ErrnoText(errno));
    }
    written += static_cast<size_t>(n);
  }

  if (!StepAllowed(SaveStep::FlushTemp)) return fail(SaveStep::FlushTemp, "injected failure");
  if (::fsync(fd) != 0) return fail(SaveStep::FlushTemp, ErrnoText(errno));
  const int closeResult = ::close(fd);
  fd = -1;
  if (closeResult != 0) return fail(SaveStep::FlushTemp, ErrnoText(errno));

  if (!StepAllowed(SaveStep::Rename)) return fail(SaveStep::Rename, "injected failure");
  if (::rename(tmp.c_str(), path_.c_str()) != 0) return fail(SaveStep::Rename, ErrnoText(errno));
  FsyncParentDir(path_);
  return true;
}

}  // namespace engine
