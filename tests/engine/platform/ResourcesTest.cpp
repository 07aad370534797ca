/*
 * Checks how JSON records are found, parsed, cached and refused. The Resources tests write files
 * under a temporary root and load them by a path without extension, while the RecordReader tests
 * parse text directly. In both, a record type's static Read pulls its fields from the reader and
 * returns whether the required ones were usable. The log is captured as well, because callers get
 * just a null pointer and the reason is in the log lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "tests/engine/platform/PlatformTempDir.h"

namespace engine {
namespace {

using platform_test::TempDir;
using platform_test::WriteFile;

// A record with both kinds of field: id, speed, name and tags are required, level and title fall
// back to defaults.
struct Creature {
  int32_t id = 0;
  float speed = 0.f;
  std::string name;
  std::vector<std::string> tags;
  int32_t level = 0;
  std::string title;

  static bool Read(RecordReader& r, Creature& out) {
    out.level = r.IntOr("level", 1);
    out.title = r.StringOr("title", "none");
    // The chain stops at the first field that fails, so one bad record logs one field error and
    // leaves the later fields untouched.
    return r.Int("id", out.id) && r.Float("speed", out.speed) && r.String("name", out.name) &&
           r.StringList("tags", out.tags);
  }
};

// A second type over the same files: cached apart from Creature.
struct NameOnly {
  std::string name;
  static bool Read(RecordReader& r, NameOnly& out) { return r.String("name", out.name); }
};

class ResourcesTest : public ::testing::Test {
 protected:
  // The root is static state shared with other tests, so it is saved here and put back in
  // TearDown, which also runs after a failed ASSERT.
  void SetUp() override {
    oldRoot_ = Resources::Root();
    Resources::SetRoot(Root());
  }
  void TearDown() override { Resources::SetRoot(oldRoot_); }
  // A subfolder rather than the temporary directory itself, so that a test can put a file beside
  // the root and check that it stays out of reach.
  std::string Root() const { return dir_.File("assets"); }
  // Takes the path as Load does and returns the full file name, which the log lines quote:
  // "BrainrotData/7" becomes assets/BrainrotData/7.json in the temporary directory.
  std::string Write(const std::string& path, const std::string& json) {
    const std::string file = Root() + "/" + path + ".json";
    WriteFile(file, json);
    return file;
  }

  TempDir dir_;
  std::string oldRoot_;
};

TEST_F(ResourcesTest, LoadsAndCachesPerPathAndType) {
  Write("BrainrotData/7", R"({"id": 7, "speed": 2.5, "name": "Sahur", "tags": ["a", "b"], "level": 3})");
  ScopedLogCapture cap;
  const auto first = Resources::Load<Creature>("BrainrotData/7");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->id, 7);
  EXPECT_EQ(first->speed, 2.5f);
  EXPECT_EQ(first->name, "Sahur");
  EXPECT_EQ(first->tags, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(first->level, 3);
  EXPECT_EQ(first->title, "none");
  EXPECT_EQ(cap->Lines().size(), 0u);

  Write("BrainrotData/7", R"({"id": 8, "speed": 1, "name": "Changed", "tags": []})");
  // The file now holds id 8, but the cached object comes back: this compares pointers, not
  // contents.
  EXPECT_EQ(Resources::Load<Creature>("BrainrotData/7"), first);
  // The first load of this type reads the disk and so sees the new name, which shows that the type
  // is part of the cache key.
  const auto other = Resources::Load<NameOnly>("BrainrotData/7");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->name, "Changed");

  Resources::ClearCache();
  const auto reloaded = Resources::Load<Creature>("BrainrotData/7");
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(reloaded->id, 8);
}

TEST_F(ResourcesTest, MissingFileGivesNothingSilently) {
  ScopedLogCapture cap;
  EXPECT_EQ(Resources::Load<Creature>("BrainrotData/404"), nullptr);
  EXPECT_EQ(cap->Lines().size(), 0u);
}

TEST_F(ResourcesTest, BadJsonNamesTheFile) {
  // The first text breaks off after "speed":, so parsing fails; the second is valid JSON but an
  // array, which is refused as a record.
  const std::string file = Write("BrainrotData/1", R"({"id": 1, "speed": )");
  const std::string notObject = Write("BrainrotData/2", "[1, 2]");
  ScopedLogCapture cap;
  EXPECT_EQ(Resources::Load<Creature>("BrainrotData/1"), nullptr);
  EXPECT_TRUE(cap->ContainsSubstring(file + ": bad JSON at byte "));
  EXPECT_EQ(Resources::Load<Creature>("BrainrotData/2"), nullptr);
  EXPECT_TRUE(cap->Contains(notObject + ": record is not a JSON object"));
}

TEST_F(ResourcesTest, MissingFieldNamesFileAndField) {
  const std::string file = Write("BrainrotData/3", R"({"id": 3, "name": "x", "tags": []})");
  ScopedLogCapture cap;
  EXPECT_EQ(Resources::Load<Creature>("BrainrotData/3"), nullptr);
  // Two lines are expected: the reader names the field, then the load reports the record as a
  // whole.
  EXPECT_TRUE(cap->Contains(file + ": field 'speed' is missing"));
  EXPECT_TRUE(cap->Contains(file + ": malformed record"));
}

TEST_F(ResourcesTest, UnsafePathsAreRefused) {
  // A record outside the root that the escaping paths would reach.
  WriteFile(dir_.File("secret.json"), R"({"name": "leaked"})");
  // Each pair holds the path to load and how the log shows it. The string with a zero byte needs
  // its length, 13, or the literal would end after "Brainrot"; the log prints that byte as '?'.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"../secret", "../secret"},
      {"BrainrotData/../../secret", "BrainrotData/../../secret"},
      {dir_.File("secret"), dir_.File("secret")},
      {"..\\secret", "..\\secret"},
      {"Brainrot\\Data", "Brainrot\\Data"},
      {std::string("Brainrot\0Data", 13), "Brainrot?Data"},
      {"", ""}};
  // A new capture per case keeps an earlier refusal from satisfying a later check.
  for (const auto& [path, shown] : cases) {
    ScopedLogCapture cap;
    EXPECT_EQ(Resources::Load<NameOnly>(path), nullptr) << shown;
    EXPECT_TRUE(cap->Contains("Resources: refused unsafe record path '" + shown + "'")) << shown;
  }
}

struct FieldCase {
  const char* json;
  const char* error;  // Empty: the reads succeed.
};

TEST(RecordReader, FieldErrorsNameFileAndField) {
  // The first two rows sit on the limits that still pass, such as 2147483647 for id; one more is
  // out of range. 1e38 fits a float and 1e39 does not. Each failing row spoils a single field, and
  // list items count from 0, so the 1 in ["a", 1] is item 1.
  const std::vector<FieldCase> cases = {
      {R"({"id": 2147483647, "speed": -1, "name": "", "tags": []})", ""},
      {R"({"id": -2147483648, "speed": 1e38, "name": "n", "tags": ["x"]})", ""},
      {R"({"id": "7", "speed": 1, "name": "n", "tags": []})", "r.json: field 'id' is not an integer"},
      {R"({"id": 1.5, "speed": 1, "name": "n", "tags": []})", "r.json: field 'id' is not an integer"},
      {R"({"id": 2147483648, "speed": 1, "name": "n", "tags": []})",
       "r.json: field 'id' is out of 32-bit range"},
      {R"({"id": -2147483649, "speed": 1, "name": "n", "tags": []})",
       "r.json: field 'id' is out of 32-bit range"},
      {R"({"id": 1, "speed": "fast", "name": "n", "tags": []})", "r.json: field 'speed' is not a number"},
      {R"({"id": 1, "speed": 1e39, "name": "n", "tags": []})", "r.json: field 'speed' is out of float range"},
      {R"({"id": 1, "speed": 1, "name": 5, "tags": []})", "r.json: field 'name' is not a string"},
      {R"({"id": 1, "speed": 1, "name": "n", "tags": "a"})", "r.json: field 'tags' is not a list"},
      {R"({"id": 1, "speed": 1, "name": "n", "tags": ["a", 1]})",
       "r.json: field 'tags' item 1 is not a string"},
  };
  for (const auto& c : cases) {
    ScopedLogCapture cap;
    // The file name is just a label for messages here; the text comes from the case.
    auto reader = RecordReader::Parse("r.json", c.json);
    ASSERT_NE(reader, nullptr) << c.json;
    Creature out;
    const bool ok = Creature::Read(*reader, out);
    EXPECT_EQ(ok, std::string(c.error).empty()) << c.json;
    if (!ok) {
      EXPECT_TRUE(cap->Contains(c.error)) << c.json;
    }
  }
}

TEST(RecordReader, OptionalFieldsFallBack) {
  ScopedLogCapture cap;
  auto reader = RecordReader::Parse("o.json", R"({"level": "high", "title": "Sir", "count": 4})");
  ASSERT_NE(reader, nullptr);
  EXPECT_TRUE(reader->Has("count"));
  EXPECT_FALSE(reader->Has("missing"));
  EXPECT_EQ(reader->IntOr("count", 0), 4);
  EXPECT_EQ(reader->StringOr("title", "none"), "Sir");
  EXPECT_EQ(reader->IntOr("missing", 5), 5);
  EXPECT_EQ(reader->StringOr("missing", "d"), "d");
  EXPECT_EQ(cap->Lines().size(), 0u);
  // An absent optional field is silent, but one of the wrong type is logged before the default is
  // used. This comes last because the check above needs an empty log.
  EXPECT_EQ(reader->IntOr("level", 6), 6);
  EXPECT_TRUE(cap->Contains("o.json: field 'level' is not an integer; using the default"));
}

}  // namespace
}  // namespace engine
