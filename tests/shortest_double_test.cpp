/*
 * Compares the text FormatShortestDouble writes with that of std::to_chars, over listed values,
 * short and long decimals, powers of ten, subnormals and random bit patterns. SameText judges one
 * value, and SameTextAround widens that to its neighbours and its negation. The sweeps built on
 * SameTextAround return at the first mismatch, so a broken formatter gives one failure and not a
 * flood; the listed and the random values go to SameText directly and report each mismatch. The
 * random generators have fixed seeds and give the same numbers on each run.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "host/ShortestDouble.h"

namespace {

// Trace numbers must keep the exact text std::to_chars gives.
::testing::AssertionResult SameText(double value) {
  char expected[64];
  char actual[64];
  // to_chars writes no terminating zero, so each string is built from the start of its buffer and
  // the end pointer returned. The longest shortest form of a double has 24 characters, as in
  // -2.2250738585072014e-308, and fits well.
  const std::string a(expected, std::to_chars(expected, expected + sizeof expected, value).ptr);
  const std::string b(actual, FormatShortestDouble(value, actual, actual + 32));
  if (a == b) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "to_chars " << a << ", formatter " << b;
}

// Checks value, its neighbours and its negation; stops at the first mismatch.
bool SameTextAround(double value) {
  // For 0 the step up is the smallest subnormal and the negation is -0.0, whose text "-0" differs
  // from "0" although the two compare equal as numbers.
  for (double v : {value, std::nextafter(value, 0.0), std::nextafter(value, INFINITY), -value}) {
    if (!SameText(v)) {
      // Formats the value a second time, on the failure path only, to get the message with both
      // texts.
      ADD_FAILURE() << SameText(v);
      return false;
    }
  }
  return true;
}

TEST(ShortestDouble, WritesWhatToCharsWrites) {
  const double values[] = {0.0,
                           -0.0,
                           1.0,
                           -1.0,
                           0.1,
                           0.2,
                           0.3,
                           0.1 + 0.2,
                           1.0 / 3,
                           2.5,
                           612.0,
                           792.0,
                           0.001,
                           0.0001,
                           0.00012,
                           0.0015,
                           1e-3,
                           9.999e-4,
                           0.00099999999999999991,
                           0.0010000000000000002,
                           10.0,
                           100.0,
                           1000.0,
                           10000.0,
                           99999.0,
                           100000.0,
                           100000.5,
                           110000.0,
                           200000.0,
                           900000.0,
                           1e6,
                           1.2e6,
                           1.5e6,
                           123456.0,
                           1234567.0,
                           9999.9999,
                           9999.99995,
                           9999.999999999998,
                           1e4,
                           999.9999,
                           1000.5,
                           0.0011,
                           0.9999,
                           9999999.0,
                           9999999.99999999,
                           9999999.999999999,
                           1e7,
                           1e14,
                           9e14,
                           1e15,
                           1e16,
                           123456789012345.0,
                           99999999999999.9,
                           0.12345678,
                           0.123456789,
                           0.5e-9,
                           1e300,
                           -1e-300,
                           5e-324,
                           2.2250738585072014e-308,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::denorm_min(),
                           72.000000000000014,
                           0.299999999999999989,
                           1.7976931348623157e308,
                           4503599627370497.0,
                           2.675,
                           595.276};
  for (double value : values) EXPECT_TRUE(SameText(value));
}

// Every decimal n / 10^f with n below 50000 and f up to 9 (the
// numbers content streams write), and the doubles next to each.
TEST(ShortestDouble, ShortDecimalsAndTheirNeighbours) {
  // n and these powers of ten are exact as doubles, so the single division rounds once and gives
  // the double nearest to the decimal: 12345 / 1e3 is what parsing 12.345 gives.
  const double scale[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  for (double s : scale) {
    for (int64_t n = 0; n < 50000; ++n) {
      if (!SameTextAround(static_cast<double>(n) / s)) return;
    }
  }
}

// Decimals of more digits than the short forms take, and values halfway
// between two of those that do.
TEST(ShortestDouble, LongDecimalsAndHalfwayValues) {
  std::mt19937_64 random(17);
  for (int i = 0; i < 200000; ++i) {
    const uint64_t digits = random() % 10000000000000000u;
    const double value = static_cast<double>(digits) / std::pow(10.0, static_cast<double>(random() % 17));
    // The last digit is a 5 in the tenth decimal place, midway between two nine-place decimals: a
    // draw of 123 gives 0.0000001235, between 0.000000123 and 0.000000124.
    const double halfway = static_cast<double>((random() % 1000000000000u) * 10 + 5) / 1e10;
    if (!SameTextAround(value) || !SameTextAround(halfway)) return;
  }
}

TEST(ShortestDouble, PowersOfTenSubnormalsAndBoundaries) {
  for (int e = -324; e <= 308; ++e) {
    const double power = std::pow(10.0, e);
    // Both ends leave the normal range: the smallest power rounds to zero, and from 2 * 1e308 on
    // the product overflows, so infinity has to match as well.
    for (int d = 1; d <= 9; ++d) {
      if (!SameTextAround(d * power)) return;
    }
  }
  // to_chars takes the shorter of fixed and scientific form, and fixed on a tie: 100000 becomes
  // 1e+05 (5 characters against 6), while 1200000 stays fixed (7 against 7).
  for (int64_t k = 1; k <= 100; ++k) {
    if (!SameTextAround(static_cast<double>(k) * 100000.0)) return;
  }
  // Small bit patterns are subnormals, each the pattern's value times the smallest one.
  for (uint64_t bits = 1; bits < 100000; bits += 7) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (!SameTextAround(value)) return;
  }
}

TEST(ShortestDouble, RandomValuesMatchToChars) {
  std::mt19937_64 random(5);
  for (int n = 0; n < 300000; ++n) {
    double value = 0;
    switch (n % 4) {
      case 0: {  // short decimals, as content streams write them
        const double scale[] = {1, 10, 100, 1000, 1e4, 1e5};
        value = static_cast<double>(static_cast<int64_t>(random() % 20000000) - 10000000) / scale[random() % 6];
        break;
      }
      case 1:  // results of arithmetic on them
        value = static_cast<double>(random() % 100000) / 100.0 * (static_cast<double>(random() % 1000) / 7.0);
        break;
      case 2: {  // any bit pattern that is a number
        const uint64_t bits = random();
        std::memcpy(&value, &bits, sizeof value);
        // A pattern with all exponent bits set is an infinity or a NaN; 1.0 takes its place.
        if (!std::isfinite(value)) value = 1.0;
        break;
      }
      default:  // powers of ten and their neighbours
        // Exponents run from -20 to 19, and the result is one step below or above the power.
        value = std::nextafter(std::pow(10.0, static_cast<double>(random() % 40) - 20), (random() % 2) ? 0.0 : 1e300);
        break;
    }
    EXPECT_TRUE(SameText(value));
  }
}

}  // namespace
