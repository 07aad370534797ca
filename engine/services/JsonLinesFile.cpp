/*
 * Appends lines to a file that is opened and closed for each one, under a lock that keeps lines
 * from different threads whole.
 */
#include "engine/services/JsonLinesFile.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace engine {

void JsonLinesFile::SetPath(std::string path) {
  std::lock_guard lock(mutex_);
  path_ = std::move(path);
  // A newly set path gets its own single error message.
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
  std::fwrite(line.data(), 1, line.size(), f);
  std::fputc('\n', f);
  std::fclose(f);
}

}  // namespace engine
