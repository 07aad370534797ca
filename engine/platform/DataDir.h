#pragma once
// Where the game keeps its per-user files (the preference file).
#include <optional>
#include <string>

namespace engine {

class DataDir {
 public:
  // The override when given and non-empty, else $XDG_DATA_HOME/brainrot-town (an absolute
  // XDG_DATA_HOME only), else $HOME/.local/share/brainrot-town. The directory is created;
  // a failure to create it is logged and the path still returned.
  static std::string Resolve(std::optional<std::string> override);
  // <dataDir>/prefs.json
  static std::string PrefsPath(const std::string& dataDir);
};

}  // namespace engine
