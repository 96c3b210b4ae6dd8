#include "document/PDFNumbers.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool IsCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view SkipLeadingSpace(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  return text.substr(i);
}

}  // namespace

int64_t PDFParseInteger(std::string_view text) {
  text = SkipLeadingSpace(text);
  bool negative = false;
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  uint64_t value = 0;
  bool overflow = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (value > (std::numeric_limits<uint64_t>::max() - 9) / 10) overflow = true;
    if (!overflow) value = value * 10 + static_cast<uint64_t>(text[i] - '0');
  }
  constexpr uint64_t kMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  if (overflow || value > kMax)
    return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  return negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
}

int32_t PDFParseInt32(std::string_view text) {
  int64_t value = PDFParseInteger(text);
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

namespace {

// Powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Reads the plain decimal forms content streams are made of ("12", "-0.5",
// ".25", "3.") when the digits fit in a double exactly: the quotient of two
// exact doubles is correctly rounded, so the value equals the full
// conversion's. Anything else (space, exponents, trailing text, long digit
// runs) returns false and is left to PDFParseRealStandard.
bool ParsePlainDecimal(std::string_view text, double* value) {
#if FLT_EVAL_METHOD != 0
  // With excess precision (x87) the quotient is rounded twice and may miss
  // the correctly rounded value by one unit.
  (void)text;
  (void)value;
  return false;
#endif
  const char* p = text.data();
  const char* end = p + text.size();
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  uint64_t mantissa = 0;
  int digits = 0;
  int fraction = -1;  // digits after the point; -1 before any point
  for (; p != end; ++p) {
    const char c = *p;
    if (c >= '0' && c <= '9') {
      if (mantissa != 0 || c != '0') ++digits;
      if (digits > 15) return false;
      mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
      if (fraction >= 0) ++fraction;
    } else if (c == '.' && fraction < 0) {
      fraction = 0;
    } else {
      return false;
    }
  }
  const size_t signLength = text.size() > 0 && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  const size_t bodyLength = text.size() - signLength;
  if (bodyLength == 0 || (fraction >= 0 && bodyLength == 1)) return false;  // "", "-", "."
  if (fraction > 22) return false;
  double result = static_cast<double>(mantissa);
  if (fraction > 0) result /= kExactPowersOfTen[fraction];
  *value = negative ? -result : result;
  return true;
}

}  // namespace

double PDFParseReal(std::string_view text) {
  double value = 0.0;
  if (ParsePlainDecimal(text, &value)) return value;
  return PDFParseRealStandard(text);
}

double PDFParseRealStandard(std::string_view text) {
  text = SkipLeadingSpace(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // from_chars takes no sign and no hexadecimal prefix; both would be unusual
  // in PDF and simply read as 0 here.
  double value = 0.0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Overflow gives HUGE_VAL as strtod does; underflow gives 0.
    size_t digits = 0;
    while (digits < text.size() && text[digits] == '0') ++digits;
    bool tiny = digits < text.size() && text[digits] == '.';
    value = tiny ? 0.0 : HUGE_VAL;
  } else if (result.ec != std::errc()) {
    value = 0.0;
  }
  if (std::isnan(value)) value = 0.0;
  return negative ? -value : value;
}

bool PDFLooksNumeric(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (i < text.size() && text[i] >= '0' && text[i] <= '9') return true;
  return i + 1 < text.size() && text[i] == '.' && text[i + 1] >= '0' && text[i + 1] <= '9';
}

int PDFHexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
