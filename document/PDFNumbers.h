// Decimal conversions of token and line text, with the semantics of the C
// library's strtol/strtod (leading white space skipped, optional sign, stop at
// the first character that cannot belong to the number, no digits gives 0) but
// bounded by the text's length and independent of the process locale.
#pragma once

#include <cstdint>
#include <string_view>

// Integer value of the text; a fractional part is dropped. Saturates at the
// int64 range.
int64_t PDFParseInteger(std::string_view text);

// Integer value clamped to the int32 range, as the library's 32-bit fields hold it.
int32_t PDFParseInt32(std::string_view text);

// Real value of the text. Plain decimal forms take a short path; the value is
// always the one PDFParseRealStandard gives.
double PDFParseReal(std::string_view text);

// Real value of the text by the full conversion, for every form.
double PDFParseRealStandard(std::string_view text);

// True when the text, after an optional sign, begins with a digit or a "."
// followed by a digit.
bool PDFLooksNumeric(std::string_view text);

// Value of one hexadecimal digit ("0" to "9", "A" to "F", "a" to "f"), or -1.
int PDFHexDigitValue(char c);
