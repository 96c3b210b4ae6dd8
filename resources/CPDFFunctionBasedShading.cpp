/*
 * Reads a function-based shading's domain and matrix beside the common shading keys, and describes
 * it to the host as a solid paint. Parse drives the scan, and ReadOwnKey stores the two keys this
 * type adds.
 */
#include "resources/CPDFFunctionBasedShading.h"

#include "document/CPDFDictionaryScanner.h"
#include "resources/PDFRealArrays.h"

namespace {
// Numbering starts at 5 to stay clear of the common keys these are joined to.
enum Key { kDomain = 5, kMatrix };
}

bool CPDFFunctionBasedShading::Parse(CPDFParser& parser) {
  static constexpr auto kKeys = PDFJoinKeys(kCommonKeys, {{"/Domain", kDomain}, {"/Matrix", kMatrix}});
  CPDFDictionaryScanner scan(parser, *this, kKeys);
  if (!ScanKeys(parser, scan)) return false;
  // /Function is read only after /ColorSpace, so it implies one.
  if (!scan.Seen(kFunction)) return Fail(PDFStatusSyntax, "shading-missing-key");
  return true;
}

bool CPDFFunctionBasedShading::ReadOwnKey(CPDFParser& parser, int key) {
  if (key == kDomain) {
    std::vector<double> domain;
    if (!PDFReadRealsExactly(parser, *this, domain, 4, "shading-domain")) return false;
    for (size_t i = 0; i < 4; ++i) domain_[i] = domain[i];
    return true;
  }
  // /Matrix is the one own key left at this point.
  return PDFReadMatrix(parser, *this, matrix_, "shading-matrix");
}

bool CPDFFunctionBasedShading::DescribePaint(PDFPaint* paint) {
  paint->kind = PDFPaintKindSolid;
  paint->fillRule = 0;
  return DescribeColorSpace(&paint->color);
}
