/*
 * Checks GameManagerSteal::FormatPrice against a table of amounts and exact texts, including
 * rounding, negative amounts and both ends of the int range.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/gameplay/GameManagerSteal.h"

TEST(FormatPrice, TableOfValues) {
  struct Case {
    int value;
    const char* text;
  };
  // The unit goes by the amount before rounding: 999999 is 999.999 thousand, which rounds to
  // 1000K$ and not to 1M$.
  const Case cases[] = {
      {0, "0$"},           {999, "999$"},         {1000, "1K$"},         {1500, "1.5K$"},
      {12340, "12.3K$"},   {999999, "1000K$"},    {1000000, "1M$"},      {2500000, "2.5M$"},
      {-250, "-250$"},     {-5000, "-5000$"},     {1050, "1.1K$"},       {1049, "1K$"},
      {1250, "1.3K$"},     {15, "15$"},           {2500, "2.5K$"},       {999950, "1000K$"},
      {std::numeric_limits<int>::max(), "2147.5M$"}, {std::numeric_limits<int>::min(), "-2147483648$"},
  };
  for (const auto& c : cases) EXPECT_EQ(GameManagerSteal::FormatPrice(c.value), c.text) << c.value;
}
