#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Bytes that are not UTF-8 are written as \xHH; well-formed text passes unchanged.
TEST(Log, LinesAreUtf8WhateverTheTextHolds) {
  struct Case {
    std::string text;
    std::string logged;
  };
  const Case cases[] = {
      {"plain /tmp/data", "plain /tmp/data"},
      {"caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x90\xb8", "caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x90\xb8"},
      {"/tmp/caf\xe9/data", "/tmp/caf\\xe9/data"},   // Latin-1
      {"\xc0\xaf", "\\xc0\\xaf"},                    // overlong "/"
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
      {"cut \xe2\x9c", "cut \\xe2\\x9c"},            // a sequence cut short
      {"\x80tail", "\\x80tail"},                     // a stray continuation byte
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    EXPECT_EQ(IsValidUtf8(c.text), c.text == c.logged);
    EXPECT_EQ(EscapeNonUtf8(c.text), c.logged);
    EXPECT_TRUE(IsValidUtf8(EscapeNonUtf8(c.text)));
    ScopedLogCapture cap;
    Log::Error(c.text);
    EXPECT_TRUE(cap->Contains(c.logged));
  }
}

}  // namespace
}  // namespace engine
