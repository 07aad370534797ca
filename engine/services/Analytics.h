#pragma once
// The analytics stand-in: named events with ordered string or number parameters, appended as
// JSON lines ({"event": name, "params": [[key, value], ...]}) to a file when one is set, and
// kept in memory while capturing (tests).
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double> value;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
};

class Analytics {
 public:
  static void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters = {});
  // Empty: no file. A file that cannot be opened is logged once per path and skipped.
  static void SetFile(std::string path);
  static void SetCapture(bool on);  // off clears the captured events
  static std::vector<AnalyticsEvent> Captured();
  // One JSON line of an event, as written to the file.
  static std::string ToJsonLine(const AnalyticsEvent& event);
};

}  // namespace engine
