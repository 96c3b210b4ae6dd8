// Decimal conversions of token and line text, with the semantics of the C
// library's strtol/strtod (leading white space skipped, optional sign, stop at
// the first character that cannot belong to the number, no digits gives 0) but
// bounded by the text's length and independent of the process locale.
#pragma once

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Integer value of the text; a fractional part is dropped. Saturates at the
// int64 range.
int64_t PDFParseInteger(std::string_view text);

// Integer value clamped to the int32 range, as the library's 32-bit fields hold it.
int32_t PDFParseInt32(std::string_view text);

// Real value of the text. Plain decimal forms, with any white space around
// them, take a short path; the value is always the one PDFParseRealStandard
// gives.
double PDFParseReal(std::string_view text);

// The short path alone: the plain decimal forms content streams are made of
// ("12", "-0.5", ".25", "3.") when their digits fit in a double exactly. False
// for anything else (space, exponents, trailing text, long digit runs), which
// is left to PDFParseRealStandard.
bool PDFParsePlainDecimal(std::string_view text, double* value);

namespace pdf_numbers_detail {
// Powers of ten that a double holds exactly.
inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
}  // namespace pdf_numbers_detail

// Reads an optional sign and a run of digits with at most one point from
// [p, end) and returns where the run stops, so a tokenizer can read a number
// on its way through the token. *exact tells whether the run is a plain
// decimal whose digits fit in a double exactly (at most 19 digits, the
// integer they make at most 2^53, at most 22 after the point); then *value is
// its value, the one the full conversion gives: the quotient of two exact
// doubles is correctly rounded.
inline const char* PDFScanPlainDecimal(const char* p, const char* end, double* value, bool* exact) {
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  const char* const body = p;
  uint64_t mantissa = 0;
  for (; p != end; ++p) {
    const uint32_t digit = static_cast<uint32_t>(static_cast<unsigned char>(*p)) - uint32_t{'0'};
    if (digit >= 10) break;
    mantissa = mantissa * 10 + digit;
  }
  size_t digits = static_cast<size_t>(p - body);
  size_t fraction = 0;
  if (p != end && *p == '.') {
    const char* const first = ++p;
    for (; p != end; ++p) {
      const uint32_t digit = static_cast<uint32_t>(static_cast<unsigned char>(*p)) - uint32_t{'0'};
      if (digit >= 10) break;
      mantissa = mantissa * 10 + digit;
    }
    fraction = static_cast<size_t>(p - first);
    digits += fraction;
  }
  // "", "-" and "." are no numbers; 19 digits cannot overflow the mantissa.
  *exact = digits > 0 && digits <= 19 && mantissa <= (uint64_t{1} << 53) && fraction <= 22;
#if FLT_EVAL_METHOD != 0
  // With excess precision (x87) the quotient is rounded twice and may miss
  // the correctly rounded value by one unit.
  *exact = false;
#endif
  if (*exact) {
    double result = static_cast<double>(mantissa);
    if (fraction > 0) result /= pdf_numbers_detail::kExactPowersOfTen[fraction];
    *value = negative ? -result : result;
  }
  return p;
}

// Real value of the text by the full conversion, for every form.
double PDFParseRealStandard(std::string_view text);

// True when the text, after an optional sign, begins with a digit or a "."
// followed by a digit.
bool PDFLooksNumeric(std::string_view text);

// Value of one hexadecimal digit ("0" to "9", "A" to "F", "a" to "f"), or -1.
int PDFHexDigitValue(char c);
