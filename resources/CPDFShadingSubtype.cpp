/*
 * Reads the keys that shading dictionaries share and hands the others to the concrete type. That
 * type's Parse runs ScanKeys, which takes key indices from the scanner and sends each to a reader
 * here or to ReadOwnKey. /ColorSpace has to come before /Function, because its component count
 * decides how many functions an array holds. A failure inside a part, such as the colour space, is
 * passed to this object with FailFrom, so callers need only look at the shading.
 */
#include "resources/CPDFShadingSubtype.h"

#include <cstring>
#include <string_view>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "resources/CPDFColorSpace.h"
#include "resources/CPDFStandardFunction.h"
#include "resources/PDFRealArrays.h"

// Defined here because the header only forward-declares the colour space and function classes, and
// unique_ptr needs the complete types to delete them.
CPDFShadingSubtype::CPDFShadingSubtype() = default;
CPDFShadingSubtype::~CPDFShadingSubtype() = default;

bool CPDFShadingSubtype::ScanKeys(CPDFParser& parser, CPDFDictionaryScanner& scan) {
  scan.ReportOthers();
  // Only kEnd leaves the loop normally; a scanner failure arrives as kFailed and returns from
  // inside the switch.
  for (int key; (key = scan.Next()) != CPDFDictionaryScanner::kEnd;) {
    bool ok = true;
    switch (key) {
      case CPDFDictionaryScanner::kFailed:
        return false;
      case CPDFDictionaryScanner::kOther:
        // Unlike the other keys, /AntiAlias is honoured at every occurrence.
        if (scan.Token() == "/AntiAlias") ok = ReadAntiAlias(parser);
        break;
      case kColorSpace:
        ok = ReadColorSpace(parser);
        break;
      case kBackground:
        ok = PDFReadReals(parser, *this, background_);
        break;
      case kBBox:
        bbox_ = std::make_unique<CPDFRectangle>();
        if (!bbox_->Parse(parser)) ok = FailFrom(*bbox_);
        break;
      case kAntiAlias:
        ok = ReadAntiAlias(parser);
        break;
      case kFunction:
        if (ReadsFunction()) ok = ReadFunctions(parser);
        break;
      default:
        ok = ReadOwnKey(parser, key);
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// AcceptColorSpace runs only after a successful load, so an override can rely on ColorSpace()
// being non-null. An override that refuses must set the status itself, since ScanKeys just passes
// the false on.
bool CPDFShadingSubtype::ReadColorSpace(CPDFParser& parser) {
  colorSpace_ = std::make_unique<CPDFColorSpace>();
  if (!colorSpace_->Load(parser, LoadKind::Any, false)) return FailFrom(*colorSpace_);
  return AcceptColorSpace();
}

bool CPDFShadingSubtype::ReadAntiAlias(CPDFParser& parser) {
  const char* token = parser.NextToken();
  if (token == nullptr) return FailFrom(parser);
  if (std::strcmp(token, "true") == 0)
    antiAlias_ = 1;
  else if (std::strcmp(token, "false") == 0)
    antiAlias_ = 0;
  else
    return Fail(PDFStatusSyntax, "shading-antialias");
  return true;
}

bool CPDFShadingSubtype::ReadFunctions(CPDFParser& parser) {
  // How many functions an array holds follows from the colour space.
  if (colorSpace_ == nullptr) return Fail(PDFStatusSyntax, "shading-function-before-colorspace");
  std::string_view rest;
  if (!parser.PeekToken(rest)) return FailFrom(parser);
  // Peeking leaves the token in place, so a function without a bracket is still whole when Load
  // reads it.
  const bool array = !rest.empty() && rest[0] == '[';
  uint32_t count = 1;
  if (array) {
    if (parser.NextToken() == nullptr) return FailFrom(parser);
    // With a three-component colour space, "[" leads to three loads; without the bracket there is
    // one, whatever the colour space.
    count = ComponentCount();
    if (count == 0) return Fail(PDFStatusSyntax, "shading-function-count");
  }
  functions_ = std::make_unique<CPDFStandardFunction[]>(count);
  functionCount_ = count;
  for (uint32_t i = 0; i < count; ++i) {
    if (!functions_[i].Load(parser, LoadKind::Dictionary, false)) return FailFrom(functions_[i]);
  }
  if (array && parser.NextToken() == nullptr) return FailFrom(parser);
  return true;
}

// A missing colour space and a count of zero or less both give 0; casting -1 directly would give
// 4294967295 and a huge allocation in ReadFunctions.
uint32_t CPDFShadingSubtype::ComponentCount() const {
  const int32_t count = colorSpace_ == nullptr ? 0 : colorSpace_->GetComponentCount();
  return count > 0 ? static_cast<uint32_t>(count) : 0;
}

uint32_t CPDFShadingSubtype::BaseComponentCount() const {
  const int32_t count = colorSpace_ == nullptr ? 0 : colorSpace_->GetBaseComponentCount();
  return count > 0 ? static_cast<uint32_t>(count) : 0;
}

bool CPDFShadingSubtype::DescribeColorSpace(PDFColor* color) {
  if (colorSpace_ == nullptr) return Fail(PDFStatusInternal, "shading-no-colorspace");
  if (!colorSpace_->DescribeColor(color)) return FailFrom(*colorSpace_);
  return true;
}
