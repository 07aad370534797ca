#pragma once
// The attribution stand-in's ad-revenue call: records appended as JSON lines
// ({"network", "mediation", "revenue", "currency", "extra": [[key, value], ...]}) to a file
// when one is set, and kept in memory while capturing (tests).
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct AdRevenueRecord {
  std::string network;
  int mediation = 0;  // the attribution SDK's code of the mediation network
  double revenue = 0;
  std::string currency;
  std::vector<std::pair<std::string, std::string>> extra;  // in the order added
};

class Attribution {
 public:
  static void LogAdRevenue(const AdRevenueRecord& record);
  static void SetFile(std::string path);
  static void SetCapture(bool on);  // off clears the captured records
  static std::vector<AdRevenueRecord> Captured();
  static std::string ToJsonLine(const AdRevenueRecord& record);
};

}  // namespace engine
