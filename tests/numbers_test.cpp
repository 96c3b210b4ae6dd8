#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "content/CPDFOperandStack.h"
#include "document/PDFNumbers.h"

using namespace std::string_literals;

namespace {

// The short path for plain decimals must give the full conversion's value bit
// for bit (signed zeros included).
void ExpectSameReal(const std::string& text) {
  const double fast = PDFParseReal(text);
  const double standard = PDFParseRealStandard(text);
  // Comparing the doubles with == would take -0.0 for 0.0 and would fail on two identical NaNs;
  // their bytes as integers avoid both.
  uint64_t a = 0, b = 0;
  std::memcpy(&a, &fast, sizeof a);
  std::memcpy(&b, &standard, sizeof b);
  EXPECT_EQ(a, b) << "\"" << text << "\": " << fast << " vs " << standard;
}

TEST(Numbers, PlainDecimalsReadAsTheFullConversion) {
  const char* forms[] = {
      "0", "-0", "+0", "-0.0", "0.", "-.0", ".5", "-.5", "+.5", "5.", "-5.", "1", "12", "-12", "0.1", "0.2", "0.3",
      "1.1", "2.675", "-1.005", "0.125", "123.456", "3.14159265358979", "999999999999999", "9999999999999999",
      "99999999999999999999", "123456789012345.6", "0.000000000000000000001", "0.0000000000000000000001",
      "0.00000000000000000000001", "0.00000000000000000000000000000001", "000000000000000000000000001.5",
      "1.500000000000000", "1.5000000000000000000", "4503599627370497", "9007199254740993", ".", "-", "+", "", "-.",
      "..5", "1.2.3", "1e5", "1E-3", "1.5e", "0x10", " 1.5", "1.5 ", "1,5", "--1", "+-1", "inf", "nan", "1.5abc", "12a",
      "-", "1e400", "1e-400", "\t2", "00", "-00.000", "0000000000000000000000", "123456789012345", "-123456789012345",
      "1234567890123456", "12345678901234.5", "1.0000000000000000000000", "1.000000000000000000000",
      "0.000000000000000000000123456789012345", "0.1234567890123456789012", "4.35", "8589973000", "2147483647.9",
      "-2147483648.5", "1.7976931348623157", "0.30000000000000004",
      // White space around a number, as between the strings of an array.
      " -120 ", "  30\n", "\v.5\f", " 1 2", " 1.5e3 ", " \r\n", " ", "\t\v\f", " - 1", "1 .5", " 0.25\t\t",
      // Around the limits of the short path: 19 digits, an
      // integer of 2^53, 22 places.
      "9007199254740992", "-9007199254740992", "9007199.254740992", ".9007199254740992", "900719925474099.3",
      "9007199254740991.5", "4503599627370496.5", "1234567890123456789", "-123456789012345678.9", "0000000000000000001",
      "-0000000000000000000.5", "0.9999999999999999", "0.99999999999999999", "1.2345678901234567",
      "18446744073709551615", "18446744073709551616", "99999999999999999999.5", "0.0000000000000000000000",
      "-.0000000000000000000001"};
  for (const char* form : forms) {
    ExpectSameReal(form);
    double plain = 0.0;
    if (PDFParsePlainDecimal(form, &plain)) {
      EXPECT_EQ(plain, PDFParseRealStandard(form)) << form;
    }
  }
}

// Operands are converted when they are pushed, from the view of the token:
// the value must be the one the full conversion gives for the token's text up
// to its first NUL byte, as C code would read it, whether the operand is a
// view of the stream or a copy.
TEST(Numbers, OperandsReadAsTheFullConversionOfTheirText) {
  const std::string forms[] = {"1",
                               "-0",
                               "+.5",
                               ".",
                               "-",
                               "1e5",
                               "1.5.5",
                               "\f5",
                               "\t2",
                               "true",
                               "/F1",
                               "(1)",
                               "[1 2]",
                               "0x10",
                               "1\0"
                               "2"s,
                               "\0"
                               "1"s,
                               "-\0"
                               "1"s,
                               "12a",
                               "99999999999999999999",
                               "0.1000000000000000055511151231257827",
                               "2147483648",
                               "-2147483649",
                               "3.99",
                               "-3.99",
                               "1e400",
                               "1.5e",
                               "--3",
                               "+4",
                               "9007199254740993",
                               "1234567890123456789",
                               "-0.000",
                               "999999999",
                               "1234567890",
                               "0000000001",
                               "007",
                               "12345678a"};
  for (const std::string& form : forms) {
    const std::string cText = form.c_str();
    for (const bool view : {false, true}) {
      CPDFOperandStack stack;
      ASSERT_TRUE(view ? stack.PushStreamText(form) : stack.Push(std::string_view(form)));
      ASSERT_TRUE(stack.Push("x"));
      const double real = stack.Real(1);
      const double standard = PDFParseRealStandard(cText);
      uint64_t a = 0, b = 0;
      std::memcpy(&a, &real, sizeof a);
      std::memcpy(&b, &standard, sizeof b);
      EXPECT_EQ(a, b) << "\"" << form << "\"";
      EXPECT_EQ(stack.Integer(1), PDFParseInt32(cText)) << "\"" << form << "\"";
      stack.DetachFromStream();
      EXPECT_EQ(stack.Real(1), standard) << "\"" << form << "\"";
      EXPECT_EQ(stack.Peek(1), cText);
    }
  }
}

// Reals beyond the range of a double read as the C library reads them:
// too large gives an infinity of the same sign, too small (digits after a run
// of zeros) gives zero or the nearest subnormal, bit for bit. Signs read
// as they do there too.
TEST(Numbers, OutOfRangeRealsReadAsStrtod) {
  const std::string large = "1" + std::string(400, '0');
  const std::string tiny = "0." + std::string(400, '0') + "1";
  const std::string subnormal = "0." + std::string(310, '0') + "1";
  const std::string texts[] = {large, "-" + large, large + ".5", tiny, "-" + tiny, subnormal, "-" + subnormal, "1e400",
                               "-1e400", "1.8e308", "1e-310", "2e308", "1e-400", "-1e-400", "0.5e-330", "123.4e-340",
                               "0.001e311", "9e-99999999999999999999",
                               // A sign followed by no number: +0, as no conversion at all.
                               "--5", "+-7", "-+0", "-", "+", "-.", "- 1", "-e5", "-0", "-0.0e-5", ""};
  for (const std::string& text : texts) {
    const double value = PDFParseReal(text);
    const double expected = std::strtod(text.c_str(), nullptr);
    uint64_t a = 0, b = 0;
    std::memcpy(&a, &value, sizeof a);
    std::memcpy(&b, &expected, sizeof b);
    EXPECT_EQ(a, b) << text.substr(0, 12) << "... (" << text.size() << " characters): " << value << " vs " << expected;
  }
}

// Words the C library's strtod reads as an infinity or a NaN are no decimal
// numbers: they read as +0 like any other word without digits, whatever their
// case and sign. Only a decimal number beyond the range is an infinity.
TEST(Numbers, InfinityAndNanWordsReadAsZero) {
  for (const char* text : {"inf", "INF", "Inf", "-inf", "+inf", "infinity", "-Infinity", "nan", "-nan", "NaN", "nan(1)",
                           " inf", "infx", "in", "i", "n"}) {
    const double value = PDFParseRealStandard(text);
    uint64_t bits = 1;
    std::memcpy(&bits, &value, sizeof bits);
    EXPECT_EQ(bits, 0u) << "\"" << text << "\": " << value;
    ExpectSameReal(text);
  }
  EXPECT_EQ(PDFParseReal("1e400"), HUGE_VAL);
  EXPECT_EQ(PDFParseReal("-1e400"), -HUGE_VAL);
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
    // Nothing of this alphabet is read differently by the C library.
    const double value = PDFParseRealStandard(text);
    const double expected = std::strtod(text.c_str(), nullptr);
    uint64_t a = 0, b = 0;
    std::memcpy(&a, &value, sizeof a);
    std::memcpy(&b, &expected, sizeof b);
    ASSERT_EQ(a, b) << "\"" << text << "\": " << value << " vs " << expected;
  }
}

}  // namespace
