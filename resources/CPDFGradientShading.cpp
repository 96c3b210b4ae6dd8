/*
 * Reads axial and radial shadings and describes them to the host as gradients. The base class
 * parses the shared keys, calls the subclass to check coordinates and dictionary, and computes the
 * colour stops last. DescribeGradient fills the part of the paint common to both kinds; the radial
 * kind adds a focal point or reports no paint at all.
 */
#include "resources/CPDFGradientShading.h"

#include <string_view>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFStringArray.h"
#include "resources/CPDFColorSpace.h"
#include "resources/PDFRealArrays.h"

namespace {
enum Key { kCoords = 5, kDomain, kExtend };
}

bool CPDFGradientShading::Parse(CPDFParser& parser) {
  static constexpr auto kKeys =
      PDFJoinKeys(kCommonKeys, {{"/Coords", kCoords}, {"/Domain", kDomain}, {"/Extend", kExtend}});
  CPDFDictionaryScanner scan(parser, *this, kKeys);
  if (!ScanKeys(parser, scan)) return false;
  // AcceptDictionary uses the colour space without a null check, so the required keys are
  // confirmed before it is called.
  if (!scan.Seen(kColorSpace) || !scan.Seen(kCoords) || !scan.Seen(kFunction)) {
    return Fail(PDFStatusSyntax, "shading-missing-key");
  }
  if (!AcceptDictionary()) return false;
  // The stops are computed from this shading and its functions, so this waits until the dictionary
  // is read and accepted.
  return stops_.Compute(*this, Functions(), FunctionCount(), BaseComponentCount());
}

bool CPDFGradientShading::ReadOwnKey(CPDFParser& parser, int key) {
  switch (key) {
    case kCoords:
      // AcceptCoords checks the count as soon as the numbers are read: 4 for axial, 6 for radial.
      // Later code can index coords_ without testing its size.
      return PDFReadReals(parser, *this, coords_) && AcceptCoords();
    case kDomain: {
      std::vector<double> domain;
      if (!PDFReadRealsExactly(parser, *this, domain, 2, "shading-domain")) return false;
      domain_[0] = domain[0];
      domain_[1] = domain[1];
      return true;
    }
    case kExtend: {
      CPDFStringArray values;
      if (!values.ReadTokenArray(parser, "[", "]")) return FailFrom(values);
      if (values.Count() != 2) return Fail(PDFStatusSyntax, "shading-extend");
      for (size_t i = 0; i < 2; ++i) {
        const std::string_view value = values.ItemString(i);
        if (value != "true" && value != "false") return Fail(PDFStatusSyntax, "shading-extend");
        extend_[i] = value == "true" ? 1 : 0;
      }
      return true;
    }
  }
  return true;
}

bool CPDFGradientShading::DescribeGradient(PDFPaint* paint, int32_t kind) {
  paint->kind = kind;
  paint->fillRule = 0;
  stops_.Describe(paint->gradient);
  paint->gradient.matrix = nullptr;
  return DescribeColorSpace(&paint->gradient.space);
}

bool CPDFAxialShading::AcceptCoords() { return coords_.size() == 4 || Fail(PDFStatusSyntax, "shading-coords"); }

bool CPDFAxialShading::AcceptDictionary() {
  if (ColorSpace()->IsIndexed()) return Fail(PDFStatusSyntax, "shading-axial-indexed");
  return true;
}

bool CPDFAxialShading::DescribePaint(PDFPaint* paint) { return DescribeGradient(paint, PDFPaintKindAxial); }

bool CPDFRadialShading::AcceptCoords() {
  if (coords_.size() != 6) return Fail(PDFStatusSyntax, "shading-coords");
  // The order is x0 y0 r0 x1 y1 r1, so the radii are at 2 and 5.
  const double r0 = coords_[2], r1 = coords_[5];
  if (r0 < 0.0 || r1 < 0.0) return Fail(PDFStatusSyntax, "shading-negative-radius");
  // Two circles of radius 0 leave nothing to paint. The shading is still accepted, and
  // DescribePaint reports it as no paint.
  degenerate_ = r0 == 0.0 && r1 == 0.0 ? 1 : 0;
  return true;
}

bool CPDFRadialShading::AcceptColorSpace() {
  if (ColorSpace()->IsPattern() || ColorSpace()->IsIndexed()) return Fail(PDFStatusSyntax, "shading-radial-colorspace");
  return true;
}

bool CPDFRadialShading::DescribePaint(PDFPaint* paint) {
  if (degenerate_ != 0) {
    paint->kind = PDFPaintKindNone;
    paint->fillRule = 0;
    return true;
  }
  if (!DescribeGradient(paint, PDFPaintKindRadial)) return false;
  // The focal point is the centre of a circle of radius 0, if there is one.
  PDFPoint focal{0.0, 0.0};
  // [10 20 0 50 60 30] gives (10, 20), and [10 20 5 50 60 0] gives (50, 60). With two positive
  // radii the point stays (0, 0). Both being 0 was handled above.
  if (coords_[2] == 0.0)
    focal = {coords_[0], coords_[1]};
  else if (coords_[5] == 0.0)
    focal = {coords_[3], coords_[4]};
  paint->gradient.focal = focal;
  return true;
}
