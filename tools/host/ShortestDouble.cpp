#include "host/ShortestDouble.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr uint64_t kIntegerPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
constexpr uint64_t kMaxMantissa = 999999999999999;  // 15 digits: every such decimal is its own double

int DigitCount(uint64_t n) {
  int count = 1;
  for (uint64_t bound = 10; n >= bound && count < 19; bound *= 10) ++count;
  return count;
}

char* WriteDigits(uint64_t n, int width, char* out) {
  for (int i = width - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  return out + width;
}

}  // namespace

char* FormatShortestDouble(double value, char* first, char* last) {
  const double magnitude = std::fabs(value);
  if (magnitude == 0.0) {
    if (std::signbit(value)) *first++ = '-';
    *first++ = '0';
    return first;
  }
  // The fewest decimals f for which value is the double nearest to m / 10^f.
  // With at most 15 significant digits no other decimal of as few digits reads
  // as the same double, so those digits are the shortest form.
  if (magnitude < 1e15 && magnitude >= 1e-3) {
    for (int f = 0; f < 10; ++f) {
      const double scaled = magnitude * kPowersOfTen[f];
      if (scaled > static_cast<double>(kMaxMantissa)) break;
      // Rounded to the nearest integer; a tie or an error in the last bit
      // cannot pass the exact test below, whichever way it goes.
      const uint64_t m = static_cast<uint64_t>(scaled + 0.5);
      if (m == 0 || static_cast<double>(m) / kPowersOfTen[f] != magnitude) continue;
      const int digits = DigitCount(m);
      const int exponent = digits - 1 - f;
      // Significant digits without the integer's trailing zeros.
      int significant = digits;
      for (uint64_t t = m; t % 10 == 0; t /= 10) --significant;
      const int fixedLength = (exponent >= 0 ? exponent + 1 : 1) + (f > 0 ? 1 + f : 0);
      const int absExponent = exponent < 0 ? -exponent : exponent;
      const int scientificLength = significant + (significant > 1 ? 1 : 0) + 2 + (absExponent >= 100 ? 3 : 2);
      // The scientific form wins only when strictly shorter; the general path writes it.
      if (scientificLength < fixedLength) break;
      char* out = first;
      if (value < 0) *out++ = '-';
      const uint64_t integer = m / kIntegerPowersOfTen[f];
      out = WriteDigits(integer, DigitCount(integer), out);
      if (f > 0) {
        *out++ = '.';
        out = WriteDigits(m % kIntegerPowersOfTen[f], f, out);
      }
      return out;
    }
  }
  return std::to_chars(first, last, value).ptr;
}
