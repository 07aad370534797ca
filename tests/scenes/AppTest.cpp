/*
 * Runs the built application as a child process and judges it from outside: by exit code, by the
 * text it prints and by what it leaves in its data folder. RunApp hands one command line to the
 * shell and gathers the result, so quotes inside an argument string are the shell's to interpret.
 * The expected codes are 0 for a finished run, 2 for a refused command line and 3 for a data
 * folder that cannot be used. Folders under the temp directory carry the process id, so test
 * processes running side by side do not share saved state. The last test needs no child process
 * and loads the scenes in a TestWorld.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/testing/TestWorld.h"
#include "game/frontend/Spash.h"
#include "game/gameplay/GameManagerSteal.h"
#include "game/gameplay/SoundsManager.h"

namespace {

// `code` stays -1 when the process could not be started or did not exit normally; `output` holds
// both of its streams in one text.
struct AppRun {
  int code;
  std::string output;
};

// Blocks until the application ends. `args` is pasted in unquoted, so the shell splits it into
// words: `--seed ''` reaches the program as an option followed by an empty argument.
AppRun RunApp(const std::string& args) {
  // popen captures standard output alone; without the redirection anything written to standard
  // error would be missing from `output`.
  const std::string cmd = std::string(BRAINROT_APP_PATH) + " " + args + " 2>&1";
  AppRun r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
  // pclose returns a wait status, not the exit code: exit 2 arrives as 512 on Linux and
  // WEXITSTATUS takes the 2 out of it. A run killed by a signal gives -1, or 128 plus the signal
  // number from the shell, and so matches none of the expected codes.
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace

TEST(App, HeadlessRunPlaysTheScenesAndExitsZero) {
  const auto dir = std::filesystem::temp_directory_path() / ("brainrot_app_" + std::to_string(::getpid()));
  // A new installation waits on the splash for consent.
  AppRun r = RunApp("--headless --seconds 2 --seed 7 --data-dir " + dir.string());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("in scene 'Splash'"), std::string::npos) << r.output;
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json")) << "saved at the normal quit";

  // With consent given the splash loads the menu 8 s after it starts.
  {
    // Replaces the prefs the first run saved. The inner block closes the stream, so the text is on
    // disk before the next run reads it.
    std::ofstream prefs(dir / "prefs.json", std::ios::trunc);
    prefs << R"({"gdprok": {"t": "int", "v": 1}, "FirstPlay": {"t": "int", "v": 1}})";
  }
  // The launch app-open comes up about a second in; nobody closes it headless, and the
  // application stays paused under it, as a phone's would.
  r = RunApp("--headless --seconds 9 --seed 7 --data-dir " + dir.string());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("TQ >> Admob: AppOpen Ad : opened : "), std::string::npos) << r.output;
  // Nine seconds is past the 8 s load, so the menu's absence shows that the pause holds the
  // splash's wait too.
  EXPECT_EQ(r.output.find("in scene 'MainMenu'"), std::string::npos) << r.output;
  // Without ads to fill, the splash goes on to the menu.
  r = RunApp("--headless --seconds 9 --seed 7 --ad-fill-rate 0 --data-dir " + dir.string());
  // The data folder is the same as before, so consent still stands and the fill rate is the only
  // thing that differs from the previous run.
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("in scene 'MainMenu'"), std::string::npos) << r.output;
  std::filesystem::remove_all(dir);
}

TEST(App, BadCommandLinesGiveUsageAndExitTwo) {
  // `--headless` alone is refused because it needs a length. 1e19 and 1e308 are finite but far too
  // long, 1e400 overflows a double, and nan compares false with both ends of a range, so a check
  // for "too small or too large" alone would let it through.
  for (const char* args :
       {"--bogus", "--headless", "--headless --seconds -3", "--headless --seconds x",
        "--headless --seconds 1 --seed -1", "--headless --seconds 1 --seed ''", "--headless --seconds nan",
        "--headless --seconds 1e19", "--headless --seconds 1e308", "--headless --seconds inf",
        "--headless --seconds 1 --ad-fill-rate nan", "--headless --seconds 1 --ad-latency nan",
        "--headless --seconds 1 --ad-latency 1e400", "--seconds nan --screenshot x.png"}) {
    const AppRun r = RunApp(args);
    EXPECT_EQ(r.code, 2) << args << "\n" << r.output;
    EXPECT_NE(r.output.find("--seconds"), std::string::npos) << args;
    // The largest double written out in full has 309 digits, while the real limit 1000000000 has
    // ten. The echoed input `1e19` does not match either.
    EXPECT_FALSE(std::regex_search(r.output, std::regex("[0-9]{20}")))
        << "a limit printed in full: " << r.output;
  }
}

// A size that is not a whole number is refused as such, not as a size out of range.
TEST(App, WindowSizesMustBeWholeNumbersInRange) {
  struct Case {
    const char* args;
    const char* message;
  };
  // 1e3 would be 1000 and in range, so it is refused for its spelling alone; 99999999999 does not
  // fit 32 bits and must still be echoed as typed.
  for (const Case& c :
       {Case{"--height 1e3", "Value 1e3 is not a whole number from 240 to 4320"},
        Case{"--height 100", "Value 100 is not a whole number from 240 to 4320"},
        Case{"--width 640.5", "Value 640.5 is not a whole number from 320 to 7680"},
        Case{"--width 99999999999", "Value 99999999999 is not a whole number from 320 to 7680"}}) {
    const AppRun r = RunApp(std::string("--headless --seconds 1 ") + c.args);
    EXPECT_EQ(r.code, 2) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
  }
}

// Every number option has the one plain decimal spelling; anything else is the usage and exit
// 2, with the option's own message.
TEST(App, EveryNumberOptionRefusesEverySpellingButPlainDecimal) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("brainrot_app_numbers_" + std::to_string(::getpid()));
  struct Option {
    const char* name;
    const char* message;  // after "Value <text> ", or "An empty value " for none
  };
  // These texts repeat the application's own limits, so a changed limit has to be changed here
  // too. Six options with ten spellings make 60 runs.
  const Option options[] = {
      {"--seconds", "is not a number above 0 and at most 1000000000"},
      {"--ad-fill-rate", "is not a number from 0 to 1"},
      {"--ad-latency", "is not a number from 0 to 3600"},
      {"--seed", "is not a whole number from 0 to 4294967295"},
      {"--width", "is not a whole number from 320 to 7680"},
      {"--height", "is not a whole number from 240 to 4320"},
  };
  // Shell words and the text the option receives.
  const std::pair<const char*, const char*> spellings[] = {
      {"0x10", "0x10"}, {"0x1p2", "0x1p2"}, {"' 1'", " 1"}, {"'1 '", "1 "}, {"+1", "+1"},
      {"''", ""},       {"1,5", "1,5"},     {"1e", "1e"},   {"Inf", "Inf"}, {"1_000", "1_000"},
  };
  for (const Option& o : options) {
    for (const auto& [word, text] : spellings) {
      // When `--seconds` itself is tested the valid `--seconds 1` is left out, so the bad value is
      // the only one given for it.
      const std::string args = std::string("--headless ") +
                               (o.name == std::string("--seconds") ? "" : "--seconds 1 ") + "--data-dir " +
                               dir.string() + " " + o.name + " " + word;
      SCOPED_TRACE(args);
      const AppRun r = RunApp(args);
      EXPECT_EQ(r.code, 2) << r.output;
      // For `--seed ''` the line sought is "--seed: An empty value is not a whole number from 0 to
      // 4294967295"; for `1e` it has "Value 1e" instead.
      const std::string value = *text ? std::string("Value ") + text : std::string("An empty value");
      EXPECT_NE(r.output.find(std::string(o.name) + ": " + value + " " + o.message), std::string::npos) << r.output;
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(App, PlainDecimalNumbersAreTakenAndAnyPositiveTimePlaysAFrame) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("brainrot_app_plain_" + std::to_string(::getpid()));
  struct Case {
    std::string args;
    std::string said;
  };
  // 1e-300 s still plays one frame, and .04 s makes two. 4294967295 is the largest seed taken, and
  // 007 is read as decimal 7. The comma after the seed keeps "seed 7" from matching a longer
  // number such as 70.
  const Case cases[] = {
      {"--seconds 1e-300", "Finished after 1 frames"},
      {"--seconds 0.06 --seed 4294967295", "seed 4294967295,"},
      {"--seconds 2.5E-2 --seed 007", "seed 7,"},
      {"--seconds .04 --ad-fill-rate 5e-1 --ad-latency 1E+3", "Finished after 2 frames"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const AppRun r = RunApp("--headless --data-dir " + dir.string() + " " + c.args);
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
  }
  std::filesystem::remove_all(dir);
}

TEST(App, AnEmptyPathIsRefusedLikeAnyOtherEmptyValue) {
  for (const char* option : {"--data-dir", "--ad-settings", "--screenshot"}) {
    const AppRun r = RunApp(std::string("--headless --seconds 1 ") + option + " ''");
    EXPECT_EQ(r.code, 2) << option << "\n" << r.output;
    EXPECT_NE(r.output.find(std::string(option) + ": An empty path is not a path"), std::string::npos)
        << r.output;
  }
}

// Paths are used as given; the log says them in UTF-8, other bytes as \xHH.
TEST(App, PathsThatAreNotUtf8AreUsedAsGivenAndLoggedEscaped) {
  const auto base =
      std::filesystem::temp_directory_path() / ("brainrot_app_utf8_" + std::to_string(::getpid()));
  // The byte e9 with nothing after it is an incomplete UTF-8 sequence, and ff occurs in no UTF-8
  // text. A hex escape swallows every hex digit that follows, so a letter from a to f must not
  // come straight after one in these literals.
  const std::filesystem::path data = base / "caf\xe9";
  const std::string ads = (base / "ads\xff.json").string();
  const AppRun r =
      RunApp("--headless --seconds 0.1 --data-dir '" + data.string() + "' --ad-settings '" + ads + "'");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_TRUE(engine::IsValidUtf8(r.output)) << r.output;
  // The doubled backslash makes this the four characters \xe9 as the log spells them, not the byte
  // itself.
  EXPECT_NE(r.output.find("data in " + base.string() + "/caf\\xe9"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Ad settings " + base.string() + "/ads\\xff.json not found"), std::string::npos)
      << r.output;
  EXPECT_TRUE(std::filesystem::exists(data / "prefs.json")) << "saved where the path says";
  std::filesystem::remove_all(base);
}

// A huge or deeply nested ad settings file is refused before it is read whole: the start goes
// on with the built-in values, also under a memory limit the game plays in.
TEST(App, AnAdSettingsFileTooLargeOrTooDeepIsRefusedInLittleMemory) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("brainrot_app_big_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "data");
  const std::string sparse = (dir / "sparse.json").string();
  const std::string nested = (dir / "nested.json").string();
  { std::ofstream(sparse) << "{}"; }
  // Grows the file to 1073741824 bytes by filling it with zeros, which takes hardly any disk space
  // where the file system keeps holes.
  std::filesystem::resize_file(sparse, 1u << 30);
  { std::ofstream(nested) << std::string(15'000'000, '['); }
#ifdef BRAINROT_UB_CHECKED
  const std::string limit;  // the sanitizer reserves more address space than any such limit
#else
  // The unit is KiB: with the 1048576 KiB file read whole, about 150000 KiB would be left for
  // everything else.
  const std::string limit = "ulimit -v 1200000; ";
#endif
  // Each file meets a different check. The nested one has 15,000,000 bytes, which is under the
  // size limit, so it is its depth that gets it refused.
  const std::pair<std::string, std::string> cases[] = {
      {sparse, "is too large (more than 16777216 bytes)"},
      {nested, "is nested too deep (more than 64 levels)"},
  };
  for (const auto& [file, problem] : cases) {
    SCOPED_TRACE(file);
    // RunApp cannot be used here, as the limit must be set in the very shell that becomes the
    // application. `exec` replaces that shell, so the exit status is the application's own.
    const std::string cmd = "sh -c '" + limit + "exec " + BRAINROT_APP_PATH +
                            " --headless --seconds 0.1 --data-dir " + (dir / "data").string() +
                            " --ad-settings " + file + "' 2>&1";
    std::string output;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), p)) output += buf.data();
    const int status = pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_NE(output.find("[error] Ad settings " + file + " " + problem + "; using the built-in values"),
              std::string::npos)
        << output;
  }
  std::filesystem::remove_all(dir);
}

TEST(App, AnAdSettingsPathThatIsAFolderKeepsTheBuiltInValues) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("brainrot_app_ads_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "data");
  // The settings path is the parent of the data folder. On Linux a directory can be opened for
  // reading and fail only at the read, so the message must come from a check of the file type.
  const AppRun r = RunApp("--headless --seconds 0.1 --data-dir " + (dir / "data").string() +
                          " --ad-settings " + dir.string());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("[error] Ad settings " + dir.string() +
                          " is not a regular file; using the built-in values"),
            std::string::npos)
      << r.output;
  std::filesystem::remove_all(dir);
}

// A data folder that cannot be used is said once at start and the run ends with exit 3.
TEST(App, ADataFolderThatCannotBeUsedIsSaidOnceAndTheRunFails) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("brainrot_app_data_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "file").string();
  { std::ofstream(file) << "x"; }
  struct Case {
    std::string dataDir;
    std::string reason;
  };
  // The second path has a plain file as its parent, which gives the system's "Not a directory".
  // The third exists and is a folder but takes no new files; its reason is matched only up to the
  // colon, leaving the system's wording open.
  const Case cases[] = {
      {file, "is not a folder"},
      {file + "/sub", "cannot be created: Not a directory"},
      {"/proc/self", "cannot be written: "},  // refused even to root
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataDir);
    // Two seconds on the splash: the consent panel stores nothing, the quit saves.
    const AppRun r = RunApp("--headless --seconds 2 --data-dir " + c.dataDir);
    EXPECT_EQ(r.code, 3) << r.output;
    const std::string said = "[error] Data folder " + c.dataDir + " " + c.reason;
    const size_t at = r.output.find(said);
    EXPECT_NE(at, std::string::npos) << r.output;
    // If the message was not found, `at + 1` wraps to 0 and the search covers the whole output.
    EXPECT_EQ(r.output.find("[error] Data folder", at + 1), std::string::npos) << "said once: " << r.output;
    EXPECT_EQ(r.output.find("saving"), std::string::npos) << "not again at each save: " << r.output;
  }
  std::filesystem::remove_all(dir);
}

#ifdef BRAINROT_UB_CHECKED
// The sanitizer build stops at a float-to-int conversion out of range (GCC's undefined group
// leaves it out).
TEST(SanitizerBuildDeathTest, StopsAtAFloatToIntOverflow) {
  // `volatile` keeps the compiler from working out the conversion while compiling, so it happens
  // at run time where the sanitizer sees it. 1e19 is above the largest 64-bit long, about 9.22e18.
  volatile double huge = 1e19;
  EXPECT_DEATH(std::printf("%ld\n", static_cast<long>(std::ceil(huge))),
               "outside the range of representable values");
}
#endif

TEST(GameScenes, SplashMakesTheAudioServiceOnceAndLoadsTheMenuAfterConsent) {
  engine::testing::TestWorld t;
  content::RegisterScenes(t.world());
  ASSERT_TRUE(t->LoadSceneImmediate("Splash"));
  t.Step(3);
  EXPECT_EQ(t->activeSceneName(), "Splash") << "consent first";
  auto* spash = t->FindObjectOfType<Spash>();
  ASSERT_NE(spash, nullptr);
  spash->AcceptPrivicy();
  t.RunSeconds(8.1f);
  EXPECT_EQ(t->activeSceneName(), "MainMenu");
  t->LoadScene("Gameplay");
  t.Step(2);
  // Proves that the gameplay scene is really up, so the count that follows is taken after a scene
  // change.
  ASSERT_TRUE(GameManagerSteal::instance);
  EXPECT_EQ(t->FindObjectsOfType<SoundsManager>().size(), 1u);
  t->LoadScene("MainMenu");
  t.Step(1);
  EXPECT_TRUE(SoundsManager::instance) << "the audio service survives scene loads";
  EXPECT_EQ(t->FindObjectsOfType<SoundsManager>().size(), 1u);
}
