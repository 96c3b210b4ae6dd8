#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "document/PDFNumbers.h"

namespace {

// The short path for plain decimals must give the full conversion's value bit
// for bit (signed zeros included).
void ExpectSameReal(const std::string& text) {
  const double fast = PDFParseReal(text);
  const double standard = PDFParseRealStandard(text);
  uint64_t a = 0, b = 0;
  std::memcpy(&a, &fast, sizeof a);
  std::memcpy(&b, &standard, sizeof b);
  EXPECT_EQ(a, b) << "\"" << text << "\": " << fast << " vs " << standard;
}

TEST(Numbers, PlainDecimalsReadAsTheFullConversion) {
  const char* forms[] = {"0",
                         "-0",
                         "+0",
                         "-0.0",
                         "0.",
                         "-.0",
                         ".5",
                         "-.5",
                         "+.5",
                         "5.",
                         "-5.",
                         "1",
                         "12",
                         "-12",
                         "0.1",
                         "0.2",
                         "0.3",
                         "1.1",
                         "2.675",
                         "-1.005",
                         "0.125",
                         "123.456",
                         "3.14159265358979",
                         "999999999999999",
                         "9999999999999999",
                         "99999999999999999999",
                         "123456789012345.6",
                         "0.000000000000000000001",
                         "0.0000000000000000000001",
                         "0.00000000000000000000001",
                         "0.00000000000000000000000000000001",
                         "000000000000000000000000001.5",
                         "1.500000000000000",
                         "1.5000000000000000000",
                         "4503599627370497",
                         "9007199254740993",
                         ".",
                         "-",
                         "+",
                         "",
                         "-.",
                         "..5",
                         "1.2.3",
                         "1e5",
                         "1E-3",
                         "1.5e",
                         "0x10",
                         " 1.5",
                         "1.5 ",
                         "1,5",
                         "--1",
                         "+-1",
                         "inf",
                         "nan",
                         "1.5abc",
                         "12a",
                         "-",
                         "1e400",
                         "1e-400",
                         "\t2"};
  for (const char* form : forms) ExpectSameReal(form);
}

// Reals beyond the range of a double read as the C library reads them:
// too large gives an infinity of the same sign, too small (digits after a run
// of zeros) gives zero or the nearest subnormal, bit for bit.
TEST(Numbers, OutOfRangeRealsReadAsStrtod) {
  const std::string large = "1" + std::string(400, '0');
  const std::string tiny = "0." + std::string(400, '0') + "1";
  const std::string subnormal = "0." + std::string(310, '0') + "1";
  const std::string texts[] = {large,           "-" + large, large + ".5", tiny,      "-" + tiny, subnormal,
                               "-" + subnormal, "1e400",     "-1e400",     "1.8e308", "1e-310",   "2e308"};
  for (const std::string& text : texts) {
    const double value = PDFParseReal(text);
    const double expected = std::strtod(text.c_str(), nullptr);
    uint64_t a = 0, b = 0;
    std::memcpy(&a, &value, sizeof a);
    std::memcpy(&b, &expected, sizeof b);
    EXPECT_EQ(a, b) << text.substr(0, 12) << "... (" << text.size() << " characters): " << value << " vs " << expected;
  }
}

TEST(Numbers, RandomDecimalsReadAsTheFullConversion) {
  std::mt19937_64 random(17);
  const char alphabet[] = "0123456789.-+e ";
  for (int n = 0; n < 200000; ++n) {
    std::string text;
    const int length = static_cast<int>(random() % 24);
    const bool plain = random() % 4 != 0;
    if (plain) {
      if (random() % 3 == 0) text += random() % 2 ? '-' : '+';
      const int point = static_cast<int>(random() % static_cast<uint64_t>(length + 2)) - 1;
      for (int i = 0; i < length; ++i) {
        if (i == point) text += '.';
        text += static_cast<char>('0' + random() % 10);
      }
    } else {
      for (int i = 0; i < length; ++i) text += alphabet[random() % (sizeof alphabet - 1)];
    }
    ExpectSameReal(text);
  }
}

}  // namespace
