/*
 * Turns each event into one line of JSON, appends it to a file, and also keeps the event in memory
 * while capture is on. The file object locks itself, while gMutex guards the capture flag and
 * list, so writing goes on outside that lock.
 */
#include "engine/services/Analytics.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/services/detail/JsonLinesFile.h"

namespace engine {

namespace {
std::mutex gMutex;
bool gCapture = false;
std::vector<AnalyticsEvent> gEvents;
JsonLinesFile& File() {
  static JsonLinesFile file;
  return file;
}
}  // namespace

std::string Analytics::ToJsonLine(const AnalyticsEvent& event) {
  // Starting as an array keeps an event without parameters as [] rather than null; a number 3
  // named "level" becomes ["level", 3.0].
  nlohmann::json params = nlohmann::json::array();
  for (const auto& p : event.parameters) {
    if (const auto* s = std::get_if<std::string>(&p.value))
      params.push_back({p.name, *s});
    else
      params.push_back({p.name, std::get<double>(p.value)});
  }
  nlohmann::json j = {{"event", event.name}, {"params", params}};
  // Bytes that are not valid UTF-8 become the replacement character; the default handler would
  // throw.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Analytics::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
  AnalyticsEvent event{std::string(name), std::move(parameters)};
  File().Append(ToJsonLine(event));
  std::lock_guard lock(gMutex);
  if (gCapture) gEvents.push_back(std::move(event));
}

void Analytics::SetFile(std::string path) { File().SetPath(std::move(path)); }

void Analytics::SetCapture(bool on) {
  std::lock_guard lock(gMutex);
  gCapture = on;
  if (!on) gEvents.clear();
}

std::vector<AnalyticsEvent> Analytics::Captured() {
  std::lock_guard lock(gMutex);
  return gEvents;
}

}  // namespace engine
