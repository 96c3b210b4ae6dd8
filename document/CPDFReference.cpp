/*
 * Builds a reference from three tokens, either pulled from the parser or handed over as text. Both
 * ways refuse object number 0 and a keyword other than "R", and they store number and generation
 * only after those checks, so a failure leaves the earlier pair in place.
 */
#include "document/CPDFReference.h"

#include <cstring>

#include "document/CPDFParser.h"
#include "document/PDFNumbers.h"

bool CPDFReference::ReadReference(CPDFParser& parser) {
  const char* token = parser.NextToken();
  if (token == nullptr) return FailFrom(parser);
  const int64_t number = PDFParseInteger(token);
  token = parser.NextToken();
  if (token == nullptr) return FailFrom(parser);
  const int64_t generation = PDFParseInteger(token);
  token = parser.NextToken();
  if (token == nullptr) return FailFrom(parser);
  // All three tokens are consumed by now; a failure here does not move the parser back.
  if (number == 0 || std::strcmp(token, "R") != 0) return Fail(PDFStatusSyntax, "reference-malformed");
  number_ = static_cast<uint32_t>(number);
  generation_ = static_cast<uint32_t>(generation);
  return true;
}

bool CPDFReference::SetFromText(const char* number, const char* generation, const char* keyword) {
  if (number == nullptr || generation == nullptr || keyword == nullptr)
    return Fail(PDFStatusInternal, "reference-text-missing");
  const int64_t value = PDFParseInteger(number);
  if (std::strcmp(keyword, "R") != 0 || value == 0) return Fail(PDFStatusSyntax, "reference-malformed");
  number_ = static_cast<uint32_t>(value);
  generation_ = static_cast<uint32_t>(PDFParseInteger(generation));
  return true;
}
