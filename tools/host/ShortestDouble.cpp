#include "host/ShortestDouble.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The decimal digits of n < 10^8, eight of them with leading zeros, as the
// numbers 0 to 9 in bytes, the first digit in the low byte: in memory order
// on a little-endian machine. Each step divides all lanes at once; the
// products stay inside their lanes (below 10^4 * 10486 and 100 * 103), and
// the multipliers divide exactly in those ranges.
inline uint64_t EightDigits(uint32_t n) {
  const uint64_t fours = n / 10000 | uint64_t{n % 10000} << 32;
  const uint64_t hundreds = (fours * 10486 >> 20) & 0x0000007F0000007Fu;
  const uint64_t twos = hundreds | (fours - hundreds * 100) << 16;
  const uint64_t tens = (twos * 103 >> 10) & 0x000F000F000F000Fu;
  return tens | (twos - tens * 10) << 8;
}

constexpr uint64_t kZeroCharacters = 0x3030303030303030u;

// Writes n < 10^8 without leading zeros, eight bytes at out; returns the end
// of the digits.
char* WriteInteger(uint32_t n, char* out) {
  const uint64_t digits = EightDigits(n);
  // Leading zero digits are the low bytes that are 0; the last digit stays.
  const int leading = std::countr_zero(digits | uint64_t{1} << 56) / 8;
  const uint64_t text = (digits >> (8 * leading)) + kZeroCharacters;
  std::memcpy(out, &text, 8);
  return out + 8 - leading;
}

// Writes "." and n < 10^8 as eight fraction digits, nine bytes at out;
// returns the end of the digits without trailing zeros, or out for 0.
char* WriteFraction(uint32_t n, char* out) {
  const uint64_t digits = EightDigits(n);
  const uint64_t text = digits + kZeroCharacters;
  out[0] = '.';
  std::memcpy(out + 1, &text, 8);
  // Trailing zero digits are the high bytes that are 0 (digits | 1 is never
  // 0 and has as many of them, at most seven, when n is not 0).
  const int trailing = std::countl_zero(digits | 1) / 8;
  // For 0, the "." and the digit kept go too; no branch.
  return out + 9 - trailing - (n == 0 ? 2 : 0);
}

// Writes value, below 10^4, that is m / 10^4 for an m from 10 (0.001) up,
// and returns the end: the same text as the general digits below, with one
// conversion of eight digits instead of two. The lengths come from value and
// m directly, not from the digits, so that the end is known early.
char* WriteFourFractionDigits(double value, double magnitude, uint32_t m, char* out) {
  const uint64_t text = EightDigits(m) + kZeroCharacters;
  *out = '-';
  out += std::signbit(value) ? 1 : 0;
  // The integer's four digits without leading zeros, but its last; value
  // reaches 10, 100, 1000 exactly when m / 10^4 does (rounding keeps order).
  const int count = 1 + (magnitude >= 10 ? 1 : 0) + (magnitude >= 100 ? 1 : 0) + (magnitude >= 1000 ? 1 : 0);
  const auto integer = static_cast<uint32_t>(text) >> (8 * (4 - count));
  std::memcpy(out, &integer, 4);
  out += count;
  // "." and the fraction's four digits without trailing zeros; for 0, the
  // "." and the digit kept go too.
  const uint32_t fraction = m % 10000;
  const int trailing = (fraction % 10 == 0 ? 1 : 0) + (fraction % 100 == 0 ? 1 : 0) + (fraction % 1000 == 0 ? 1 : 0) +
                       (fraction == 0 ? 2 : 0);
  const uint64_t point = '.' | (text >> 32) << 8;
  std::memcpy(out, &point, 8);
  return out + 5 - trailing;
}

}  // namespace

char* FormatShortestDoubleDigits(double value, char* first, char* last) {
  const double magnitude = std::fabs(value);
  // Values below 10^7 that are 0 or at least 0.001 and a decimal with at
  // most eight fraction digits: m / 10^8 with m below 10^15. No other decimal
  // of at most 15 significant digits reads as the same double, so those
  // digits without trailing zeros are the shortest form. In this range the
  // fixed form is never longer than the scientific one, except for some
  // integers from 100000 on ("1e+05"), which the general path writes. The
  // digits are written a word at a time, on little-endian machines, and only
  // the one test below branches on the value: a trace mixes coordinates of
  // every length, and mispredictions would cost more than the digits do.
  // Values below 10^4 with at most four fraction digits, most coordinates
  // and colour values, as in the general case below but with one
  // conversion of eight digits.
  if (std::endian::native == std::endian::little && magnitude < 1e4) {
    const auto m = static_cast<int32_t>(magnitude * 1e4 + 0.5);
    if ((static_cast<double>(m) / 1e4 == magnitude) & (m >= 10)) {
      return WriteFourFractionDigits(value, magnitude, static_cast<uint32_t>(m), first);
    }
  }
  if (std::endian::native == std::endian::little && magnitude < 1e7) {
    // Rounded to the nearest integer; a wrong m, whatever the rounding of the
    // product did, cannot pass the test below: the division is rounded once
    // and m and 10^8 are exact doubles.
    const auto m = static_cast<int64_t>(magnitude * 1e8 + 0.5);
    const bool decimal = static_cast<double>(m) / 1e8 == magnitude;
    const bool notTiny = m == 0 || m >= 100000;
    // When m / 10^8 reads as magnitude, magnitude lies between the same
    // integers as m / 10^8 (rounding keeps the order of doubles).
    const auto integer = static_cast<uint32_t>(magnitude);
    const auto fraction = static_cast<uint32_t>(m - int64_t{integer} * 100000000);
    const bool fixed = integer < 100000 || fraction != 0 || integer % 100000 != 0;
    if (decimal & notTiny & fixed) {
      char* out = first;
      *out = '-';
      out += std::signbit(value) ? 1 : 0;
      return WriteFraction(fraction, WriteInteger(integer, out));
    }
  }
  return std::to_chars(first, last, value).ptr;
}
