/*
 * Turns a colour space value into a family object and passes later questions on to it. Load and
 * LoadFrom note in consumedFirst_ whether the first token will already be taken when Parse runs;
 * Parse uses that to find the family name, then lets the family read its own parameters.
 */
#include "resources/CPDFColorSpace.h"

#include "document/CPDFParser.h"

bool CPDFColorSpace::Load(CPDFParser& parser, LoadKind kind, bool isReference) {
  consumedFirst_ = kind != LoadKind::Any;
  return CPDFDictionary::Load(parser, kind, isReference);
}

bool CPDFColorSpace::LoadFrom(CPDFParser& parser, LoadKind kind, const CPDFReference& reference) {
  consumedFirst_ = kind != LoadKind::Any;
  return CPDFDictionary::LoadFrom(parser, kind, reference);
}

bool CPDFColorSpace::Parse(CPDFParser& parser) {
  // Loading as a dictionary, non-dictionary or either consumed the value's
  // first token (the family name or "["); loading as any value, or parsing
  // directly, consumed at most a "[".
  const bool firstConsumed = consumedFirst_;
  // Cleared before anything can fail, so that a later direct Parse does not inherit it.
  consumedFirst_ = false;
  std::string_view first = parser.Token();
  if (!firstConsumed) {
    const char* token = parser.NextToken();
    if (token == nullptr) return FailFrom(parser);
    first = token;
  }
  if (first == "[") {
    const char* token = parser.NextToken();
    if (token == nullptr) return FailFrom(parser);
    first = token;
  }
  // Copied into a string before the family reads on, since first only views the parser's token.
  familyName_ = first;
  family_ = CPDFColorSpaceFamily::Create(familyName_, CPDFColorSpaceFamily::Place::TopLevel, parser, *this);
  // Create has already put its failure in this object; a failed family Parse leaves it in the
  // family, so that one is copied over.
  if (family_ == nullptr) return false;
  if (!family_->Parse(parser)) return FailFrom(*family_);
  return true;
}

bool CPDFColorSpace::DescribeColor(PDFColor* color) {
  if (family_ == nullptr) return Fail(PDFStatusInternal, "colorspace-no-family");
  if (!family_->DescribeColor(color)) return FailFrom(*family_);
  return true;
}

bool CPDFColorSpace::GetPaintKind(int32_t* kind, int32_t* fillRule) {
  if (family_ == nullptr) return Fail(PDFStatusSyntax, "colorspace-no-family");
  if (!family_->GetPaintKind(kind, fillRule)) return FailFrom(*family_);
  return true;
}
