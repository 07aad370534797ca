/*
 * Writes each ad-revenue record as one JSON line to a file and, while capture is on, keeps a copy
 * in memory. gMutex covers only the flag and the list; the file object has its own lock, so
 * threads logging at once can reach the file and the list in different orders.
 */
#include "engine/services/Attribution.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/services/detail/JsonLinesFile.h"

namespace engine {

namespace {
std::mutex gMutex;
bool gCapture = false;
std::vector<AdRevenueRecord> gRecords;
JsonLinesFile& File() {
  static JsonLinesFile file;
  return file;
}
}  // namespace

std::string Attribution::ToJsonLine(const AdRevenueRecord& r) {
  nlohmann::json extra = nlohmann::json::array();
  for (const auto& [k, v] : r.extra) extra.push_back({k, v});
  // The library's default object sorts its keys, so a line runs currency, extra, mediation,
  // network, revenue.
  nlohmann::json j = {{"network", r.network},
                      {"mediation", r.mediation},
                      {"revenue", r.revenue},
                      {"currency", r.currency},
                      {"extra", extra}};
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Attribution::LogAdRevenue(const AdRevenueRecord& record) {
  File().Append(ToJsonLine(record));
  std::lock_guard lock(gMutex);
  if (gCapture) gRecords.push_back(record);
}

void Attribution::SetFile(std::string path) { File().SetPath(std::move(path)); }

void Attribution::SetCapture(bool on) {
  std::lock_guard lock(gMutex);
  gCapture = on;
  if (!on) gRecords.clear();
}

std::vector<AdRevenueRecord> Attribution::Captured() {
  std::lock_guard lock(gMutex);
  return gRecords;
}

}  // namespace engine
