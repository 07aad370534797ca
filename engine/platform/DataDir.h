#pragma once
// Where the game keeps its per-user files (the preference file, analytics and attribution).
#include <optional>
#include <string>

namespace engine {

class DataDir {
 public:
  struct Place {
    std::string path;
    // Empty when the folder can be used; else why not ("is not a folder", "cannot be
    // created: ...", "cannot be written: ...").
    std::string problem;
    bool usable() const { return problem.empty(); }
  };

  // The override when given and non-empty, else $XDG_DATA_HOME/brainrot-town (an absolute
  // XDG_DATA_HOME only), else $HOME/.local/share/brainrot-town. The folder is created and a
  // file is made in it, a few bytes are written through to the disk (so a full disk
  // is said here, not at the first save) and it is removed; a folder that cannot be used is logged once, as
  // an error naming it and the reason, and its path still returned.
  static Place Open(std::optional<std::string> override);
  static std::string Resolve(std::optional<std::string> override) { return Open(std::move(override)).path; }
  // Why `dir` cannot hold the game's files, or empty.
  static std::string Problem(const std::string& dir);
  // <dataDir>/prefs.json
  static std::string PrefsPath(const std::string& dataDir);
};

}  // namespace engine
