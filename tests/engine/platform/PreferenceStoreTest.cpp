/*
 * Tests the memory and file preference stores: what a value looks like after a round trip, what a
 * failed save leaves behind, and what happens to a file that cannot be read. Values live in memory
 * until Save writes them through a temporary file that is renamed over the real one. A new
 * FilePreferenceStore on the same path reads them back, which is how these tests see what really
 * reached the disk. Log lines are compared closely, since they are how a player learns of lost
 * data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/engine/platform/PlatformTempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using platform_test::ReadFile;
using platform_test::TempDir;
using platform_test::WriteFile;
using Step = FilePreferenceStore::SaveStep;

constexpr float kInf = std::numeric_limits<float>::infinity();

struct IntCase {
  const char* key;
  int32_t value;
};
struct FloatCase {
  const char* key;
  float value;
};
struct StringCase {
  const char* key;
  std::string value;
};

const std::vector<IntCase> kInts = {{"zero", 0},
                                    {"minus", -1},
                                    {"min", std::numeric_limits<int32_t>::min()},
                                    {"max", std::numeric_limits<int32_t>::max()}};
// NaN and the infinities have no number form in JSON, and negative zero and the smallest denormal
// are easily lost in text, so these are the values most at risk in the file.
const std::vector<FloatCase> kFloats = {{"tenth", 0.1f},
                                        {"negZero", -0.0f},
                                        {"big", std::numeric_limits<float>::max()},
                                        {"tiny", std::numeric_limits<float>::denorm_min()},
                                        {"nan", std::numeric_limits<float>::quiet_NaN()},
                                        {"inf", kInf},
                                        {"negInf", -kInf}};
// The length 3 is given because a plain literal would end at the NUL. The last string looks like a
// stored entry and must still come back as text.
const std::vector<StringCase> kStrings = {{"empty", ""},
                                          {"unicode", "h\u00e9llo \u2713 \U0001F438 \u65e5\u672c"},
                                          {"escapes", "quote\" back\\slash\nnew\ttab"},
                                          {"nul", std::string("a\0b", 3)},
                                          {"looksTyped", "{\"t\":\"int\",\"v\":1}"}};

// The prefixes keep the three groups apart, since a key holds one value whatever its type.
void WriteAll(PreferenceStore& store) {
  for (const auto& c : kInts) store.SetInt(c.key, c.value);
  for (const auto& c : kFloats) store.SetFloat(std::string("f_") + c.key, c.value);
  for (const auto& c : kStrings) store.SetString(std::string("s_") + c.key, c.value);
}

// The fallbacks 7 and "?" are not among the stored values, so an entry that was lost cannot pass
// for one that was read.
void ExpectAll(const PreferenceStore& store) {
  for (const auto& c : kInts) EXPECT_EQ(store.GetInt(c.key, 7), c.value) << c.key;
  for (const auto& c : kFloats) {
    const float got = store.GetFloat(std::string("f_") + c.key, 7.f);
    // NaN is not equal to itself, so it needs its own check.
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(got)) << c.key;
    } else {
      EXPECT_EQ(got, c.value) << c.key;
      // -0 compares equal to 0; only the sign bit tells them apart.
      EXPECT_EQ(std::signbit(got), std::signbit(c.value)) << c.key;
    }
  }
  for (const auto& c : kStrings) EXPECT_EQ(store.GetString(std::string("s_") + c.key, "?"), c.value) << c.key;
}

// Memory and file stores must behave alike; the file one is checked after a reload from disk.
class PreferenceStoreKinds : public ::testing::TestWithParam<bool> {
 protected:
  bool IsFile() const { return GetParam(); }
  std::string PrefsPath() const { return dir_.File("prefs.json"); }
  // The store is made on first use, so a test can start its log capture before the constructor
  // runs.
  PreferenceStore& Store() {
    if (!store_) {
      if (IsFile()) {
        store_ = std::make_unique<FilePreferenceStore>(PrefsPath());
      } else {
        store_ = std::make_unique<MemoryPreferenceStore>();
      }
    }
    return *store_;
  }
  // Saves and, for the file store, reads everything back through a new store.
  PreferenceStore& SavedAndReloaded() {
    EXPECT_TRUE(Store().Save());
    // This destroys the store used so far. A reference taken from Store() earlier must not be used
    // after this call.
    if (IsFile()) store_ = std::make_unique<FilePreferenceStore>(PrefsPath());
    return *store_;
  }

  TempDir dir_;
  // Declared after dir_, so it is destroyed first, while its directory still exists.
  std::unique_ptr<PreferenceStore> store_;
};

TEST_P(PreferenceStoreKinds, RoundTripsEveryType) {
  ScopedLogCapture cap;
  WriteAll(Store());
  // Checked before the save as well, so a failure shows whether memory or the file lost the value.
  ExpectAll(Store());
  ExpectAll(SavedAndReloaded());
  EXPECT_EQ(cap->Count(LogLevel::Warning), 0u);
  EXPECT_EQ(cap->Count(LogLevel::Error), 0u);
}

TEST_P(PreferenceStoreKinds, MissingKeyOrOtherTypeGivesTheDefault) {
  Store().SetInt("i", 5);
  Store().SetFloat("f", 2.5f);
  Store().SetString("s", "text");
  for (const bool reload : {false, true}) {
    // The second pass runs on the reloaded store: the type of an entry must survive on disk, not
    // just its value.
    PreferenceStore* s = reload ? &SavedAndReloaded() : &Store();
    EXPECT_EQ(s->GetInt("missing"), 0);
    EXPECT_EQ(s->GetFloat("missing"), 0.f);
    EXPECT_EQ(s->GetString("missing"), "");
    EXPECT_EQ(s->GetInt("missing", -4), -4);

    // Nothing is converted between types. The int 5 asked for as a float gives the fallback 1.5
    // and not 5.
    EXPECT_EQ(s->GetInt("f", 11), 11);
    EXPECT_EQ(s->GetInt("s", 11), 11);
    EXPECT_EQ(s->GetFloat("i", 1.5f), 1.5f);
    EXPECT_EQ(s->GetFloat("s", 1.5f), 1.5f);
    EXPECT_EQ(s->GetString("i", "def"), "def");
    EXPECT_EQ(s->GetString("f", "def"), "def");
    EXPECT_TRUE(s->HasKey("i"));
    EXPECT_FALSE(s->HasKey("missing"));
  }
}

TEST_P(PreferenceStoreKinds, SetReplacesTypeAndDeletesPersist) {
  Store().SetInt("k", 1);
  Store().SetString("k", "now a string");
  Store().SetInt("gone", 3);
  Store().SetInt("kept", 4);
  Store().DeleteKey("gone");
  // Deleting a key that does not exist is allowed and changes nothing.
  Store().DeleteKey("never-there");
  PreferenceStore& s = SavedAndReloaded();
  EXPECT_EQ(s.GetInt("k", -1), -1);
  EXPECT_EQ(s.GetString("k"), "now a string");
  EXPECT_FALSE(s.HasKey("gone"));
  EXPECT_EQ(s.GetInt("kept"), 4);

  s.DeleteAll();
  EXPECT_FALSE(s.HasKey("kept"));
  // DeleteAll has to reach the file too: "k" was in the last save and must be gone after this one.
  EXPECT_FALSE(SavedAndReloaded().HasKey("k"));
}

TEST_P(PreferenceStoreKinds, InvalidUtf8IsRefusedAndKeepsTheOldValue) {
  ScopedLogCapture cap;
  Store().SetString("name", "good");
  // The byte ff never occurs in UTF-8. The next call uses c0 af, an overlong form of a slash, and
  // the one after it has the fault in the key.
  Store().SetString("name", "bad \xff\xfe");
  Store().SetString("overlong", "\xc0\xaf");
  Store().SetInt("key \xff", 1);
  EXPECT_EQ(Store().GetString("name"), "good");
  EXPECT_FALSE(Store().HasKey("overlong"));
  // One warning for each refused call: a value, an overlong value and a key.
  EXPECT_EQ(cap->Count(LogLevel::Warning), 3u);
  EXPECT_EQ(SavedAndReloaded().GetString("name"), "good");
}

INSTANTIATE_TEST_SUITE_P(MemoryAndFile, PreferenceStoreKinds, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST(MemoryPreferenceStore, CountsSaves) {
  MemoryPreferenceStore store;
  EXPECT_TRUE(store.Save());
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(store.SaveCount(), 2);
}

// ---- Interrupted saves ----

class InterruptedSave : public ::testing::TestWithParam<Step> {
 protected:
  std::string Path() const { return dir_.File("prefs.json"); }
  bool TempExists() const { return fs::exists(Path() + ".tmp"); }
  // The step name and the ending both matter: the message must say whether an older file is still
  // there to fall back on.
  std::string ExpectedError(bool previous) const {
    return "Prefs: saving " + Path() + " failed at " + std::string(SaveStepName(GetParam())) +
           ": injected failure; " + (previous ? "the previous file is kept" : "there is no previous file");
  }
  // The hook is asked before each step of a save, and false makes that step fail. It holds a
  // pointer to the fixture, so the store must not save through it after the test has ended.
  void FailAt(FilePreferenceStore& store) {
    store.SetFailureHook([this](Step s) {
      seen_.push_back(s);
      return s != GetParam();
    });
  }

  TempDir dir_;
  std::vector<Step> seen_;
};

TEST_P(InterruptedSave, LeavesTheOldFileAndTheValuesInMemory) {
  FilePreferenceStore store(Path());
  store.SetInt("coins", 10);
  store.SetString("name", "first");
  ASSERT_TRUE(store.Save());
  // This save runs without the hook, so there is a real earlier file to compare with byte by byte.
  const std::string before = ReadFile(Path());

  store.SetInt("coins", 99);
  store.SetFloat("volume", 0.25f);
  FailAt(store);
  ScopedLogCapture cap;
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(cap->Contains(ExpectedError(true)));
  // The failed step is the last one asked for: the save stops there and does not go on to the
  // rename.
  EXPECT_EQ(seen_.back(), GetParam());
  EXPECT_EQ(ReadFile(Path()), before);
  EXPECT_FALSE(TempExists());
  // The unsaved values stay in memory, while a fresh store on the line below still reads the old
  // 10 from disk.
  EXPECT_EQ(store.GetInt("coins"), 99);
  EXPECT_EQ(store.GetFloat("volume"), 0.25f);
  EXPECT_EQ(FilePreferenceStore(Path()).GetInt("coins"), 10);

  store.SetFailureHook(nullptr);
  // The same store can try again and writes everything it holds, with no need to set the values
  // anew.
  ASSERT_TRUE(store.Save());
  FilePreferenceStore reloaded(Path());
  EXPECT_EQ(reloaded.GetInt("coins"), 99);
  EXPECT_EQ(reloaded.GetFloat("volume"), 0.25f);
  EXPECT_EQ(reloaded.GetString("name"), "first");
}

TEST_P(InterruptedSave, FirstSaveLeavesNoFile) {
  FilePreferenceStore store(Path());
  store.SetInt("coins", 1);
  FailAt(store);
  ScopedLogCapture cap;
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(cap->Contains(ExpectedError(false))) << "nothing was there to keep";
  // With no earlier file, a failed save must leave neither a partial file nor a temporary one.
  EXPECT_FALSE(fs::exists(Path()));
  EXPECT_FALSE(TempExists());
  store.SetFailureHook(nullptr);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(FilePreferenceStore(Path()).GetInt("coins"), 1);
}

INSTANTIATE_TEST_SUITE_P(EachStep, InterruptedSave,
                         ::testing::Values(Step::OpenTemp, Step::WriteTemp, Step::FlushTemp, Step::Rename),
                         [](const auto& info) {
                           // Test names may not contain spaces, so "open temp" becomes
                           // "open_temp".
                           std::string name(SaveStepName(info.param));
                           for (char& c : name) {
                             if (c == ' ') c = '_';
                           }
                           return name;
                         });

TEST(FilePreferenceStore, StaleTempFileDoesNotBlockSave) {
  TempDir dir;
  const std::string path = dir.File("prefs.json");
  // Stands for the remains of a run that stopped in the middle of a save.
  WriteFile(path + ".tmp", "half a write");
  FilePreferenceStore store(path);
  store.SetInt("a", 1);
  EXPECT_TRUE(store.Save());
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  EXPECT_EQ(FilePreferenceStore(path).GetInt("a"), 1);
}

// A folder where the temporary file goes cannot be removed: said once, and every save of the
// run still lands, through a fresh temporary name that is gone afterwards.
TEST(FilePreferenceStore, AStaleTempFolderIsSaidOnceAndSavesGoAnotherWay) {
  TempDir dir;
  const std::string path = dir.File("prefs.json");
  // WriteFile creates missing parents, so the temporary name itself becomes a folder with a file
  // in it, which a plain remove cannot delete.
  WriteFile(path + ".tmp/left-inside", "x");
  FilePreferenceStore store(path);
  ScopedLogCapture cap;
  // The second save shows both that the detour works again and that the warning is not repeated.
  for (int coins : {1, 2}) {
    store.SetInt("coins", coins);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(FilePreferenceStore(path).GetInt("coins"), coins);
  }
  EXPECT_TRUE(cap->Contains("Prefs: cannot remove the stale " + path +
                            ".tmp (Is a directory); saving through a fresh temporary file"));
  EXPECT_EQ(cap->Lines().size(), 1u) << "said once for the run";
  EXPECT_TRUE(fs::is_regular_file(path + ".tmp/left-inside")) << "the folder is not ours to remove";
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  // Directory entries come in no fixed order, so they are sorted before the comparison.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"prefs.json", "prefs.json.tmp"})) << "no temporary left behind";
}

TEST(FilePreferenceStore, RealWriteFailureIsReported) {
  TempDir dir;
  // The store does not create the folder of its file, so opening the temporary file fails.
  const std::string path = dir.File("no-such-dir/prefs.json");
  FilePreferenceStore store(path);
  store.SetInt("a", 1);
  ScopedLogCapture cap;
  EXPECT_FALSE(store.Save());
  // Only the start is compared, because the reason given by the system follows it.
  EXPECT_TRUE(cap->ContainsSubstring("Prefs: saving " + path + " failed at open temp: "));
  EXPECT_EQ(store.GetInt("a"), 1);
}

TEST(FilePreferenceStore, CountsSavesAndStaysQuietOnAFolderAlreadyReported) {
  TempDir dir;
  const std::string path = dir.File("later/prefs.json");  // its folder is not there yet
  FilePreferenceStore store(path);
  // Tells the store that the user already knows about the folder, so failures are counted but not
  // logged until a save succeeds.
  store.SetFolderReported();
  store.SetInt("a", 1);
  ScopedLogCapture cap;
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(cap->Lines().empty()) << "the folder was already said";
  fs::create_directories(dir.File("later"));
  EXPECT_TRUE(store.Save());
  // The two silent failures count as well.
  EXPECT_EQ(store.SavesFailed(), 2);
  EXPECT_EQ(store.SavesSucceeded(), 1);
  // The success above ended the silence, so losing the folder now has to be logged.
  fs::remove_all(dir.File("later"));
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(cap->ContainsSubstring("Prefs: saving " + path + " failed at open temp: "))
      << "a failure after a save that worked is news again";
}

// ---- Damaged files ----

struct CorruptCase {
  const char* name;
  std::string bytes;
  const char* problem;
};

class CorruptFile : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptFile, IsMovedAsideAndTheStoreStartsEmpty) {
  TempDir dir;
  const std::string path = dir.File("prefs.json");
  WriteFile(path, GetParam().bytes);
  // Takes the plain .corrupt name in advance. The new copy must go to .corrupt-1 and leave this
  // one untouched.
  WriteFile(path + ".corrupt", "kept aside by an older version");

  ScopedLogCapture cap;
  FilePreferenceStore store(path);
  EXPECT_TRUE(cap->Contains("Prefs: cannot parse " + path + " (" + GetParam().problem + "); moved it to " +
                            path + ".corrupt-1; starting empty"));
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(fs::exists(path));
  // The damaged bytes are moved unchanged, so they can still be repaired by hand.
  EXPECT_EQ(ReadFile(path + ".corrupt-1"), GetParam().bytes);
  EXPECT_EQ(ReadFile(path + ".corrupt"), "kept aside by an older version");

  store.SetInt("a", 3);
  // Saving must work right after the move, since the path is free again.
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(FilePreferenceStore(path).GetInt("a"), 3);
}

// The deep case is one object plus 64 arrays, 65 levels and so one over the limit. The 100
// brackets inside a string must not count: that file lacks its closing brace and is reported as
// bad JSON. 1e999 overflows a double and fails while parsing, and 42 is valid JSON but no object.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptFile,
    ::testing::Values(
        CorruptCase{"Truncated", R"({"a": {"t": "int", "v": 1)", "bad JSON"},
        CorruptCase{"Empty", "", "bad JSON"},
        CorruptCase{"Garbage", std::string("\x00\x01\xff", 3), "bad JSON"},
        CorruptCase{"InvalidUtf8", "{\"a\": {\"t\": \"string\", \"v\": \"\xff\"}}", "bad JSON"},
        CorruptCase{"HugeNumber", R"({"a": {"t": "float", "v": 1e999}})", "bad JSON"},
        CorruptCase{"Array", R"([{"t": "int", "v": 1}])", "not a JSON object"},
        CorruptCase{"NestedTooDeep", "{\"a\": " + std::string(64, '[') + std::string(64, ']') + "}",
                    "nested deeper than 64 levels"},
        CorruptCase{"BracketsInStringsDoNotCount", "{\"a\": \"" + std::string(100, '[') + "\"", "bad JSON"},
        CorruptCase{"Number", "42", "not a JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

// The file goes bad, the player plays on and it goes bad again: each copy keeps its own name,
// the log names it, and the newest five stay.
TEST(FilePreferenceStore, EachBadFileIsKeptAsideUnderItsOwnName) {
  TempDir dir;
  const std::string path = dir.File("prefs.json");
  ScopedLogCapture cap;
  for (int n = 1; n <= 7; ++n) {
    // Each round writes a different number, so every copy can be told from the others by its
    // content.
    const std::string bytes = "{\"Cash\": {\"t\": \"int\", \"v\": " + std::to_string(n * 100);  // cut short
    WriteFile(path, bytes);
    FilePreferenceStore store(path);
    // A new store starts in each round, so the next number has to come from the files on disk and
    // not from memory.
    const std::string aside = path + ".corrupt-" + std::to_string(n);
    EXPECT_TRUE(cap->Contains("Prefs: cannot parse " + path + " (bad JSON); moved it to " + aside +
                              "; starting empty"));
    EXPECT_EQ(ReadFile(aside), bytes);
    store.SetInt("Cash", 1);
    EXPECT_TRUE(store.Save());  // played on
  }
  // After seven rounds copies 3 to 7 remain and 1 and 2 have been deleted. The numbers go on
  // rising and are not given out again.
  for (int n = 1; n <= 7; ++n)
    EXPECT_EQ(fs::exists(path + ".corrupt-" + std::to_string(n)), n > 2) << "copy " << n;
}

TEST(FilePreferenceStore, PartiallyBadFileKeepsTheGoodEntries) {
  TempDir dir;
  const std::string path = dir.File("prefs.json");
  WriteFile(path, R"({
    "coins":    {"t": "int", "v": -2147483648},
    "volume":   {"t": "float", "v": 0.5},
    "whole":    {"t": "float", "v": 3},
    "nan":      {"t": "float", "v": "nan"},
    "name":     {"t": "string", "v": "Bob"},
    "tooBig":   {"t": "int", "v": 2147483648},
    "tooSmall": {"t": "int", "v": -2147483649},
    "fraction": {"t": "int", "v": 1.5},
    "handEdit": {"t": "int", "v": 12345.0},
    "negWhole": {"t": "int", "v": -2e3},
    "bigWhole": {"t": "int", "v": 2147483648.0},
    "word":     {"t": "float", "v": "loud"},
    "huge":     {"t": "float", "v": 1e39},
    "number":   {"t": "string", "v": 5},
    "flag":     {"t": "bool", "v": true},
    "bare":     7,
    "noValue":  {"t": "int"},
    "noType":   {"v": 1}
  })");
  // Eleven of the 18 entries break a rule. 2147483648 is one above the int range and -2147483649
  // one below it, 1e39 is beyond the largest float of about 3.4e38, and the rest have a wrong type
  // or lack a part.
  const std::vector<std::string> bad = {"tooBig", "tooSmall", "fraction", "bigWhole", "word",  "huge",
                                        "number", "flag",     "bare",     "noValue",  "noType"};

  ScopedLogCapture cap;
  FilePreferenceStore store(path);
  // The lowest int is still accepted; only one less is refused.
  EXPECT_EQ(store.GetInt("coins"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store.GetFloat("volume"), 0.5f);
  EXPECT_EQ(store.GetFloat("whole"), 3.f);
  EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
  EXPECT_EQ(store.GetString("name"), "Bob");
  EXPECT_EQ(store.GetInt("handEdit", -1), 12345) << "a whole value written with a fraction of zero";
  // The value counts, not the way it is written: -2e3 is the whole number -2000, while 1.5 is
  // refused.
  EXPECT_EQ(store.GetInt("negWhole", -1), -2000);
  for (const auto& key : bad) EXPECT_FALSE(store.HasKey(key)) << key;
  // One warning per skipped entry, and no error, because the rest of the file is used.
  EXPECT_EQ(cap->Count(LogLevel::Warning), bad.size());
  EXPECT_EQ(cap->Count(LogLevel::Error), 0u);
  EXPECT_TRUE(cap->Contains("Prefs: " + path + ": skipped entry 'tooBig' (int out of 32-bit range)"));
  EXPECT_TRUE(cap->Contains("Prefs: " + path + ": skipped entry 'bigWhole' (int out of 32-bit range)"));
  EXPECT_TRUE(cap->Contains("Prefs: " + path + ": skipped entry 'fraction' (int value is not an integer)"));
  // A file with some good entries stays where it is and is not moved aside.
  EXPECT_TRUE(fs::exists(path));
  EXPECT_FALSE(fs::exists(path + ".corrupt"));
}

}  // namespace
}  // namespace engine

// Puts a folder where the preference file belongs, so the path exists but cannot be read as a
// file. It must be renamed as a whole, and saving must then work under the original name.
TEST(FilePreferenceStoreUnreadable, AnUnreadablePathIsMovedAsideNotWrittenOver) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("prefs_unreadable_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "prefs.json");  // something that is not a file
  // The subfolder makes the obstacle non-empty and later proves that its content moved along with
  // it.
  std::filesystem::create_directories(dir / "prefs.json" / "inside");
  engine::ScopedLogCapture cap;
  {
    // The inner block ends this store before the path is opened again, so the value read below
    // comes from the disk.
    engine::FilePreferenceStore store((dir / "prefs.json").string());
    EXPECT_FALSE(store.HasKey("Cash"));
    store.SetInt("Cash", 5);
    EXPECT_TRUE(store.Save());
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir / "prefs.json.unreadable-1" / "inside")) << "kept aside";
  EXPECT_TRUE(cap->ContainsSubstring("moved it to " + (dir / "prefs.json.unreadable-1").string() + ";"));
  engine::FilePreferenceStore again((dir / "prefs.json").string());
  EXPECT_EQ(again.GetInt("Cash"), 5);
  // This test makes its directory by hand, so it also has to remove it.
  std::filesystem::remove_all(dir);
}
