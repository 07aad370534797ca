#pragma once
// Appends lines to one file, opened per line so an unset or moved file never holds a handle.
// Thread-safe. A file that cannot be opened or written (a full disk, a failing device) is
// logged once per path.
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

class JsonLinesFile {
 public:
  void SetPath(std::string path);
  void Append(std::string_view line);

 private:
  std::mutex mutex_;
  std::string path_;
  bool warned_ = false;
};

}  // namespace engine
