/*
 * Checks FormatShortestDouble against std::to_chars, character for character, over a fixed table
 * and 300000 generated doubles. Both tests pass single values to one helper, which formats the
 * value twice and compares the texts. No expected strings are needed, since the library's output
 * is the reference.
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
void ExpectSameText(double value) {
  char expected[64];
  char actual[64];
  // std::to_chars writes no terminating null, so the string is cut at the end pointer it returns.
  // The second string relies on FormatShortestDouble returning its end in the same way.
  const std::string a(expected, std::to_chars(expected, expected + sizeof expected, value).ptr);
  const std::string b(actual, FormatShortestDouble(value, actual, actual + sizeof actual));
  EXPECT_EQ(a, b) << a;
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
                           10.0,
                           100.0,
                           1000.0,
                           10000.0,
                           100000.0,
                           1e6,
                           1.5e6,
                           123456.0,
                           1234567.0,
                           1e14,
                           9e14,
                           1e15,
                           1e16,
                           123456789012345.0,
                           99999999999999.9,
                           0.5e-9,
                           1e300,
                           -1e-300,
                           5e-324,
                           std::numeric_limits<double>::max(),
                           72.000000000000014,
                           0.299999999999999989,
                           1.7976931348623157e308,
                           4503599627370497.0,
                           2.675,
                           595.276};
  for (double value : values) ExpectSameText(value);
}

TEST(ShortestDouble, RandomValuesMatchToChars) {
  // The seed is fixed, so a run can be repeated and a failing value turns up again.
  std::mt19937_64 random(5);
  for (int n = 0; n < 300000; ++n) {
    double value = 0;
    switch (n % 4) {
      case 0: {  // short decimals, as content streams write them
        const double scale[] = {1, 10, 100, 1000, 1e4, 1e5};
        // The signed cast comes before the subtraction, because an unsigned remainder below
        // 10000000 would wrap. A remainder of 9999985 gives -15, and with scale 10000 the value is
        // -0.0015.
        value = static_cast<double>(static_cast<int64_t>(random() % 20000000) - 10000000) / scale[random() % 6];
        break;
      }
      case 1:  // results of arithmetic on them
        value = static_cast<double>(random() % 100000) / 100.0 * (static_cast<double>(random() % 1000) / 7.0);
        break;
      case 2: {  // any bit pattern that is a number
        const uint64_t bits = random();
        std::memcpy(&value, &bits, sizeof value);
        // Bits with the whole exponent set are an infinity or a NaN; 1.0 takes their place.
        if (!std::isfinite(value)) value = 1.0;
        break;
      }
      default:  // powers of ten and their neighbours
        // Exponents run from -20 to 19. The step towards 0.0 or 1e300 lands one double below or
        // above the power: for 1000 that is 999.9999999999999 or 1000.0000000000001.
        value = std::nextafter(std::pow(10.0, static_cast<double>(random() % 40) - 20), (random() % 2) ? 0.0 : 1e300);
        break;
    }
    ExpectSameText(value);
  }
}

}  // namespace
