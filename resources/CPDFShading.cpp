/*
 * Looks up the shading type, creates one of seven subtype objects and lets it parse the body, then
 * passes paint requests to it. Failures are copied up from the subtype, so callers find the status
 * on this object.
 */
#include "resources/CPDFShading.h"

#include <cstdint>

#include "resources/CPDFFunctionBasedShading.h"
#include "resources/CPDFGradientShading.h"
#include "resources/CPDFMeshShading.h"
#include "resources/PDFTypeKey.h"

bool CPDFShading::Parse(CPDFParser& parser) {
  int64_t type = 0;
  if (!PDFFindTypeKey(parser, *this, "/ShadingType", type, "shading-missing-type")) return false;
  switch (type) {
    case 1:
      subtype_ = std::make_unique<CPDFFunctionBasedShading>();
      break;
    case 2:
      subtype_ = std::make_unique<CPDFAxialShading>();
      break;
    case 3:
      subtype_ = std::make_unique<CPDFRadialShading>();
      break;
    case 4:
      subtype_ = std::make_unique<CPDFFreeFormShading>();
      break;
    case 5:
      subtype_ = std::make_unique<CPDFLatticeFormShading>();
      break;
    case 6:
      subtype_ = std::make_unique<CPDFCoonsPatchShading>();
      break;
    case 7:
      subtype_ = std::make_unique<CPDFTensorPatchShading>();
      break;
    default:
      return Fail(PDFStatusSyntax, "shading-type");
  }
  // The subtype is already stored, so after a failure here Subtype() is not null although its
  // content may be incomplete.
  if (!subtype_->Parse(parser)) return FailFrom(*subtype_);
  return true;
}

bool CPDFShading::DescribePaint(PDFPaint* paint) {
  if (paint == nullptr) return Fail(PDFStatusInternal, "null-argument");
  // Reached when Parse has not run or stopped before a known type was found.
  if (subtype_ == nullptr) return Fail(PDFStatusSyntax, "shading-no-subtype");
  if (!subtype_->DescribePaint(paint)) return FailFrom(*subtype_);
  return true;
}
