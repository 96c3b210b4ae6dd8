#include "document/PDFNumbers.h"

#include <algorithm>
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
    // Up to this bound, value * 10 + 9 still fits in 64 bits, so the accumulator never wraps. A
    // value beyond it would pass the int64 maximum with one more digit anyway, so the loop merely
    // consumes the remaining digits.
    if (value > (std::numeric_limits<uint64_t>::max() - 9) / 10) overflow = true;
    if (!overflow) value = value * 10 + static_cast<uint64_t>(text[i] - '0');
  }
  constexpr uint64_t kMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  // "-9223372036854775808" also lands here, since its magnitude is one above kMax, and gets
  // exactly the int64 minimum. The negation below therefore only sees magnitudes that fit in
  // int64_t.
  if (overflow || value > kMax)
    return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  return negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
}

int32_t PDFParseInt32(std::string_view text) {
  int64_t value = PDFParseInteger(text);
  // Clamping instead of casting keeps the sign: "4294967295" gives 2147483647, where a plain cast
  // would give -1.
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

bool PDFParsePlainDecimal(std::string_view text, double* value) {
  const char* end = text.data() + text.size();
  bool exact = false;
  // Reaching the end rules out trailing text. The scan may store a value even when this returns
  // false, as "12x" stores 12, so callers must go by the result.
  return PDFScanPlainDecimal(text.data(), end, value, &exact) == end && exact;
}

double PDFParseReal(std::string_view text) {
  // White space around a plain decimal (the numbers between the strings of a
  // "TJ" array) changes nothing: the full conversion skips it before the
  // number and stops at it after.
  std::string_view number = SkipLeadingSpace(text);
  // Nothing but white space (before the first string of an array) is no
  // number: 0, as the full conversion reads it.
  if (number.empty()) return 0.0;
  while (!number.empty() && IsCSpace(number.back())) number.remove_suffix(1);
  double value = 0.0;
  if (PDFParsePlainDecimal(number, &value)) return value;
  return PDFParseRealStandard(text);
}

namespace {

// For a number out of the double range: whether it is too large rather than
// too small, from the decimal place of its first significant digit plus its
// exponent ("1e-400" and "0.000…1" are tiny, "1e400" and "1000…0" huge).
bool IsBeyondLargest(std::string_view number) {
  const size_t e = number.find_first_of("eE");
  const std::string_view mantissa = number.substr(0, e);
  int64_t exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view digits = number.substr(e + 1);
    bool negative = false;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
      negative = digits[0] == '-';
      digits.remove_prefix(1);
    }
    // Saturates far beyond any double's exponent.
    for (char c : digits) exponent = std::min<int64_t>(exponent * 10 + (c - '0'), int64_t{1} << 40);
    if (negative) exponent = -exponent;
  }
  const size_t point = std::min(mantissa.find('.'), mantissa.size());
  // Zeros and the point are skipped together, so leading zeros on either side of the point do not
  // count as significant.
  const size_t first = mantissa.find_first_not_of("0.");
  if (first == std::string_view::npos) return false;
  // The first significant digit stands for 10^place.
  const int64_t place = first < point ? static_cast<int64_t>(point - first) - 1 : -static_cast<int64_t>(first - point);
  // "1000" has its point at 4 and first digit at 0, giving place 3; "0.001" has them at 1 and 4,
  // giving -3. The sign of the sum is enough because the caller asks only after a range error,
  // when the number is far from 1.
  return place + exponent > 0;
}

}  // namespace

double PDFParseRealStandard(std::string_view text) {
  text = SkipLeadingSpace(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // One sign only: from_chars would take a second one itself, where the C
  // conversion finds no number. A hexadecimal prefix, unusual in PDF, reads
  // as 0 too, and so do "inf", "infinity" and "nan", which are no decimal
  // numbers. No number at all is +0, whatever sign came before.
  if (text.empty() || !((text[0] >= '0' && text[0] <= '9') || text[0] == '.')) return 0.0;
  double value = 0.0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Overflow gives HUGE_VAL as strtod does; underflow gives 0.
    value =
        IsBeyondLargest(std::string_view(text.data(), static_cast<size_t>(result.ptr - text.data()))) ? HUGE_VAL : 0.0;
  } else if (result.ec != std::errc()) {
    return 0.0;
  }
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
