/*
 * Checks how DataDir chooses the data folder, creates it and finds out whether it can be written.
 * The order of choice is an explicit override, then XDG_DATA_HOME, then HOME. Environment
 * variables belong to the whole process, so the fixture records them before each test and puts
 * them back afterwards, and the paths under test lie mostly in a temporary directory.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DataDir.h"
#include "tests/engine/platform/PlatformTempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Saves and restores the variables DataDir reads.
class DataDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* v = std::getenv(name);
      // An unset variable is stored as nullopt, apart from one set to an empty string, so that
      // TearDown can unset it again.
      saved_.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

  platform_test::TempDir dir_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DataDirTest, OverrideWinsAndIsCreated) {
  ::setenv("XDG_DATA_HOME", dir_.File("xdg").c_str(), 1);
  // Two missing levels, so the folder has to be created together with its parent.
  const std::string wanted = dir_.File("custom/nested");
  EXPECT_EQ(DataDir::Resolve(wanted), wanted);
  EXPECT_TRUE(fs::is_directory(wanted));
  // The XDG folder was on offer but must not even be created when an override is given.
  EXPECT_FALSE(fs::exists(dir_.File("xdg")));
}

TEST_F(DataDirTest, UsesXdgDataHomeThenHome) {
  ::setenv("XDG_DATA_HOME", dir_.File("xdg").c_str(), 1);
  ::setenv("HOME", dir_.File("home").c_str(), 1);
  EXPECT_EQ(DataDir::Resolve(std::nullopt), dir_.File("xdg/brainrot-town"));
  EXPECT_TRUE(fs::is_directory(dir_.File("xdg/brainrot-town")));

  const std::string fromHome = dir_.File("home/.local/share/brainrot-town");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DataDir::Resolve(std::nullopt), fromHome);
  ::setenv("XDG_DATA_HOME", "relative/dir", 1);  // Not absolute: ignored.
  EXPECT_EQ(DataDir::Resolve(std::nullopt), fromHome);
  ::setenv("XDG_DATA_HOME", "", 1);
  // An empty override counts as no override, and an empty XDG_DATA_HOME is passed over like a
  // relative one.
  EXPECT_EQ(DataDir::Resolve(std::string()), fromHome);
  EXPECT_TRUE(fs::is_directory(fromHome));
  EXPECT_EQ(DataDir::PrefsPath(fromHome), fromHome + "/prefs.json");
}

TEST_F(DataDirTest, AFolderThatCannotBeUsedIsLoggedOnceWithItsReason) {
  platform_test::WriteFile(dir_.File("file"), "x");
  struct Case {
    std::string dir;
    std::string problem;
  };
  // The second path is a regular file, and the third has that file as its parent, so creating it
  // fails. /proc/self is a folder that exists but takes no new files.
  const Case cases[] = {
      {dir_.File("ok/nested"), ""},
      {dir_.File("file"), "is not a folder"},
      {dir_.File("file/sub"), "cannot be created: Not a directory"},
      {"/proc/self", "cannot be written: No such file or directory"},  // refused even to root
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    ScopedLogCapture log;
    const DataDir::Place place = DataDir::Open(c.dir);
    EXPECT_EQ(place.path, c.dir);
    EXPECT_EQ(place.problem, c.problem);
    if (c.problem.empty()) {
      EXPECT_TRUE(log->Lines().empty());
      EXPECT_TRUE(fs::is_directory(c.dir));
      EXPECT_TRUE(fs::is_empty(c.dir)) << "the write test leaves nothing behind";
    } else {
      ASSERT_EQ(log->Lines().size(), 1u);
      EXPECT_EQ(log->Lines()[0].level, LogLevel::Error);
      EXPECT_EQ(log->Lines()[0].text,
                "Data folder " + c.dir + " " + c.problem + "; nothing is saved this run");
    }
  }
}

// A folder that takes a new empty file but not a byte of data (a full disk; here the file size
// limit, which fails writes the same way) is said at the start, not at the first save.
TEST_F(DataDirTest, AFolderThatTakesNoDataIsSaidAtTheStart) {
  const std::string folder = dir_.File("full");
  struct sigaction ignore {
  }, before{};
  // By default SIGXFSZ ends the process. When it is ignored, the write fails with an error
  // instead, which is the "File too large" expected below.
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &before), 0);
  rlimit limit{}, saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  limit = saved;
  // Only the soft limit is lowered. An ordinary process could not raise a lowered hard limit
  // again.
  limit.rlim_cur = 0;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  ScopedLogCapture log;
  // The limit holds for the whole process, so it is lifted right after this call, before the
  // checks might write a report to a file.
  const DataDir::Place place = DataDir::Open(folder);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::sigaction(SIGXFSZ, &before, nullptr);
  EXPECT_EQ(place.problem, "cannot be written: File too large");
  EXPECT_TRUE(log->Contains("Data folder " + folder +
                            " cannot be written: File too large; nothing is saved this run"));
  EXPECT_TRUE(fs::is_empty(folder)) << "the probe is removed";
}

}  // namespace
}  // namespace engine
