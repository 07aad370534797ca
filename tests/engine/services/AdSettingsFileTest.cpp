/*
 * Writes JSON files, loads them through AdSettings::LoadFile and compares the result with a
 * default-built AdSettings and with the log lines of that load. Bad input still yields usable
 * settings, whether the whole file is refused or a single entry is, and the log says what fell
 * back. The depth limit is tried from both sides: 64 levels pass, 65 do not.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/AdSettings.h"
#include "tests/engine/platform/PlatformTempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class AdSettingsFile : public ::testing::Test {
 protected:
  // Reuses one file name, so in a loop each case writes over the file of the case before. The path
  // is returned because the log messages quote it.
  std::string Write(const std::string& bytes) {
    const std::string path = dir_.File("ad_settings.json");
    platform_test::WriteFile(path, bytes);
    return path;
  }
  platform_test::TempDir dir_;
  const AdSettings builtIn_;
};

// Files too large or nested too deep are refused before they are parsed: one error line and
// the built-in values, in little memory (a sparse file of a gigabyte costs nothing to make).
TEST_F(AdSettingsFile, TooLargeOrTooDeepGivesOneErrorAndTheBuiltInValues) {
  struct Case {
    const char* name;
    std::uintmax_t sparseBytes;  // 0: `bytes` is the file
    std::string bytes;
    std::string problem;
  };
  // The outer object is level 1 and the 64 arrays make 65, one past the limit. The lovinRewarded
  // entry before them is well formed, so seeing the built-in value shows that nothing of a refused
  // file is applied.
  const std::string deep =
      "{\"lovinRewarded\": \"acct\", \"x\": " + std::string(64, '[') + std::string(64, ']') + "}";
  const Case cases[] = {
      {"sparse gigabyte", 1u << 30, "", "is too large (more than 16777216 bytes)"},
      {"one byte over", 16u * 1024 * 1024 + 1, "", "is too large (more than 16777216 bytes)"},
      {"nested brackets", 0, std::string(1 << 20, '['), "is nested too deep (more than 64 levels)"},
      {"nested objects", 0, deep, "is nested too deep (more than 64 levels)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write(c.bytes);
    if (c.sparseBytes) fs::resize_file(path, c.sparseBytes);
    // Opened after the file is written and anew for each case, so the single line counted below
    // comes from this load alone.
    ScopedLogCapture cap;
    const auto s = AdSettings::LoadFile(path);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->lovinRewarded, builtIn_.lovinRewarded);
    ASSERT_EQ(cap->Lines().size(), 1u);
    EXPECT_EQ(cap->Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(cap->Lines()[0].text, "Ad settings " + path + " " + c.problem + "; using the built-in values");
  }
}

TEST_F(AdSettingsFile, NestingWithinTheLimitAndBracketsInStringsAreFine) {
  // One object and 63 arrays make exactly 64 levels. The 100 brackets inside the string would pass
  // the limit if the depth count did not skip strings.
  const std::string path = Write("{\"x\": " + std::string(63, '[') + std::string(63, ']') +
                                 ", \"lovinRewarded\": \"" + std::string(100, '[') + "\"}");
  ScopedLogCapture cap;
  const auto s = AdSettings::LoadFile(path);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->lovinRewarded, std::string(100, '['));
  EXPECT_TRUE(cap->Lines().empty());
}

// A number too large for a double is out of range for its own entry; the other entries apply.
TEST_F(AdSettingsFile, ANumberTooLargeForADoubleIsOutOfRange) {
  // The largest double is about 1.8e308, so 1e400 and -1E+400 have no finite value. The 1e999
  // under 'extra' gives no message, hence two lines in all and not three.
  const std::string path = Write(R"({"fillRate": 1e400, "latencySeconds": -1E+400, "lovinRewarded": "1e400",
                                     "maxSdkKey": "acct-key", "extra": [1e999, 2]})");
  ScopedLogCapture cap;
  const auto s = AdSettings::LoadFile(path);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->fillRate, builtIn_.fillRate);
  EXPECT_EQ(s->latencySeconds, builtIn_.latencySeconds);
  EXPECT_EQ(s->lovinRewarded, "1e400") << "a number in a string is text";
  EXPECT_EQ(s->maxSdkKey, "acct-key");
  EXPECT_TRUE(cap->Contains("Ad settings " + path +
                            ": 'fillRate' is not a number in range; kept the built-in value"));
  EXPECT_TRUE(cap->Contains("Ad settings " + path +
                            ": 'latencySeconds' is not a number in range; kept the built-in value"));
  EXPECT_FALSE(cap->ContainsSubstring("is not a JSON object"));
  EXPECT_EQ(cap->Lines().size(), 2u);
}

}  // namespace
}  // namespace engine
