#include "game/gameplay/PriceFormat.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int64_t Pow10(int n) {
  int64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// "0.#" of a non-negative float: the float is read at its 7 significant digits (what the
// number shows as a decimal), then rounded half away from zero to one decimal, so 1.05 gives
// 1.1 even though its binary value lies just below.
std::string OneDecimal(float q) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(q));  // d.dddddde+XX
  int64_t mantissa = buf[0] - '0';
  for (int i = 2; i < 8; ++i) mantissa = mantissa * 10 + (buf[i] - '0');
  const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
  // q = mantissa * 10^(exponent - 6); tenths = q * 10.
  const int shift = exponent - 5;
  int64_t tenths;
  if (shift >= 0) {
    tenths = mantissa * Pow10(shift);
  } else {
    const int64_t div = Pow10(-shift);
    tenths = (mantissa + div / 2) / div;
  }
  std::string out = std::to_string(tenths / 10);
  if (tenths % 10 != 0) out += "." + std::to_string(tenths % 10);
  return out;
}

}  // namespace

std::string FormatPriceText(int value) {
  if (value >= 1000000) return OneDecimal(static_cast<float>(value) / 1000000.f) + "M$";
  if (value >= 1000) return OneDecimal(static_cast<float>(value) / 1000.f) + "K$";
  return std::to_string(value) + "$";
}
