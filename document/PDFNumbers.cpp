#include "document/PDFNumbers.h"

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

bool PDFParsePlainDecimal(std::string_view text, double* value) {
  const char* end = text.data() + text.size();
  bool exact = false;
  return PDFScanPlainDecimal(text.data(), end, value, &exact) == end && exact;
}

double PDFParseReal(std::string_view text) {
  double value = 0.0;
  if (PDFParsePlainDecimal(text, &value)) return value;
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
