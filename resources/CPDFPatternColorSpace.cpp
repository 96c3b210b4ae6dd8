/*
 * Reads what follows the Pattern name in a colour space array and forwards colour requests to the
 * underlying space, if one was read.
 */
#include "resources/CPDFPatternColorSpace.h"

#include "document/CPDFParser.h"

bool CPDFPatternColorSpace::Parse(CPDFParser& parser) {
  std::string_view rest;
  if (!parser.PeekToken(rest)) return FailFrom(parser);
  // The bracket is only peeked at, so it is left for the caller to read.
  if (!rest.empty() && rest[0] == ']') return true;
  // Set before the read, so that a missing object later fails in DescribeColor instead of passing
  // as a plain pattern space.
  hasUnderlying_ = 1;
  if (!ReadNested(parser, Place::PatternUnderlying, *this, underlying_)) return false;
  SetComponentCount(underlying_->ComponentCount());
  return true;
}

bool CPDFPatternColorSpace::DescribeColor(PDFColor* color) {
  // Without an underlying space there is no colour to describe.
  if (hasUnderlying_ == 0) return true;
  if (underlying_ == nullptr) return Fail(PDFStatusInternal, "colorspace-pattern-underlying");
  if (!underlying_->DescribeColor(color)) return FailFrom(*underlying_);
  return true;
}

bool CPDFPatternColorSpace::GetPaintKind(int32_t* kind, int32_t* fillRule) {
  if (kind == nullptr || fillRule == nullptr) return Fail(PDFStatusInternal, "colorspace-null-argument");
  *kind = PDFPaintKindNone;
  *fillRule = 0;
  return true;
}

bool CPDFPatternColorSpace::GetFamily(int32_t*) { return Fail(PDFStatusSyntax, "colorspace-pattern-family"); }
