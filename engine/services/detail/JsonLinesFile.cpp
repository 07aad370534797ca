#include "engine/services/detail/JsonLinesFile.h"

#include <cerrno>
#include <cstdio>

#include "engine/core/Log.h"

namespace engine {

void JsonLinesFile::SetPath(std::string path) {
  std::lock_guard lock(mutex_);
  path_ = std::move(path);
  warned_ = false;
}

void JsonLinesFile::Append(std::string_view line) {
  std::lock_guard lock(mutex_);
  if (path_.empty()) return;
  std::FILE* f = std::fopen(path_.c_str(), "ab");
  if (!f) {
    if (!warned_) Log::Error("Cannot append to " + path_ + "; its records are not kept");
    warned_ = true;
    return;
  }
  // A full disk or a failing device shows at the write or only at the close, which flushes.
  errno = 0;
  bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size() && std::fputc('\n', f) != EOF;
  int err = errno;
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok && !warned_) {
    const std::string why = err ? ErrnoText(err) : "write failed";
    Log::Warning("Cannot write to " + path_ + " (" + why + "); its records are not kept");
    warned_ = true;
  }
}

}  // namespace engine
