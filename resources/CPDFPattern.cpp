/*
 * Finds a pattern's type number, creates the matching subtype object and lets it parse the body;
 * later paint requests go to that object, and its failures are copied up to this one.
 */
#include "resources/CPDFPattern.h"

#include <cstdint>

#include "resources/PDFTypeKey.h"

bool CPDFPattern::Parse(CPDFParser& parser) {
  int64_t type = 0;
  if (!PDFFindTypeKey(parser, *this, "/PatternType", type, "pattern-missing-type")) return false;
  if (type == 1)
    subtype_ = std::make_unique<CPDFTilingPattern>();
  else if (type == 2)
    subtype_ = std::make_unique<CPDFGradientPattern>();
  else
    return Fail(PDFStatusSyntax, "pattern-type");
  if (!subtype_->Parse(parser)) return FailFrom(*subtype_);
  return true;
}

bool CPDFPattern::DescribePaint(PDFPaint* paint) {
  if (paint == nullptr) return Fail(PDFStatusInternal, "null-argument");
  // Parse has not run, or it failed before choosing a type.
  if (subtype_ == nullptr) return Fail(PDFStatusSyntax, "pattern-no-subtype");
  if (!subtype_->DescribePaint(paint)) return FailFrom(*subtype_);
  return true;
}
