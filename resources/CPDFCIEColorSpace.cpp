/*
 * Reads the parameter dictionaries of CalGray, CalRGB and Lab, checks them and copies the stored
 * numbers into a PDFColor record. Each Parse hands its own key table to ParseDictionary, which
 * reads the two points itself and passes the other keys to the family's ReadKey. Check runs last,
 * once the whole dictionary is read and the points are valid. An absent optional key leaves the
 * member's initial value in place, so DescribeColor should follow a Parse that returned true.
 */
#include "resources/CPDFCIEColorSpace.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "document/CPDFStringArray.h"
#include "document/PDFNumbers.h"

namespace {

// The values must stay non-negative: ParseDictionary takes a negative result from the scanner as
// the end of its loop, and 0 is a real key.
enum Key { kWhitePoint, kBlackPoint, kGamma, kMatrix, kRange };
constexpr CPDFDictionaryKey kPointKeys[] = {{"/WhitePoint", kWhitePoint}, {"/BlackPoint", kBlackPoint}};
constexpr auto kCalGrayKeys = PDFJoinKeys(kPointKeys, {{"/Gamma", kGamma}});
constexpr auto kCalRGBKeys = PDFJoinKeys(kPointKeys, {{"/Gamma", kGamma}, {"/Matrix", kMatrix}});
constexpr auto kLabKeys = PDFJoinKeys(kPointKeys, {{"/Range", kRange}});

// N comes from the destination, and the array is taken by reference so that sizeof gives its full
// size, not a pointer's. The source must hold at least N doubles; for the matrix that is nine.
template <size_t N>
void Copy(double (&to)[N], const double* from) {
  std::memcpy(to, from, sizeof to);
}

}  // namespace

bool CPDFCIEColorSpace::ReadNumbers(CPDFParser& parser, CPDFObject& owner, double* out, size_t count) {
  CPDFStringArray items;
  if (!items.ReadTokenArray(parser, "[", "]")) return owner.FailFrom(items);
  // The length is checked before the first write, so a wrong count leaves out as it was and the
  // loop cannot run past it.
  if (items.Count() != count) return owner.Fail(PDFStatusSyntax, "colorspace-array-length");
  for (size_t i = 0; i < count; ++i) out[i] = PDFParseReal(items.ItemString(i));
  return true;
}

bool CPDFCIEColorSpace::ParseDictionary(CPDFParser& parser, std::span<const CPDFDictionaryKey> keys) {
  // The opening "<<", repeated keys and every other token are passed over
  // one at a time.
  CPDFDictionaryScanner scan(parser, *this, keys);
  for (int key; (key = scan.Next()) >= 0;) {
    if (key == kWhitePoint) {
      if (!ReadNumbers(parser, *this, whitePoint_, 3)) return false;
      whitePointSeen_ = true;
    } else if (key == kBlackPoint) {
      if (!ReadNumbers(parser, *this, blackPoint_, 3)) return false;
    } else if (!ReadKey(parser, key)) {
      return false;
    }
  }
  // A negative key ends the loop both at the end of the dictionary and on an error; only this test
  // tells them apart.
  if (scan.Failed()) return false;
  // The white point is the diffuse white: Y is 1 by definition.
  if (!whitePointSeen_ || !(whitePoint_[0] > 0.0) || whitePoint_[1] != 1.0 || !(whitePoint_[2] > 0.0)) {
    // The comparisons are negated so that a NaN fails as well. A point of 0.95, 1.0, 1.09 passes;
    // 0.95, 0.99, 1.09 does not, because Y must equal 1.0 exactly.
    return Fail(PDFStatusSyntax, "colorspace-whitepoint");
  }
  for (double value : blackPoint_) {
    if (!(value >= 0.0)) return Fail(PDFStatusSyntax, "colorspace-blackpoint");
  }
  return Check();
}

// CalGray.

bool CPDFCalGrayColorSpace::Parse(CPDFParser& parser) { return ParseDictionary(parser, kCalGrayKeys); }

// The key is ignored because /Gamma is the one row CalGray adds to the points. Its value is a
// single number here, not an array as in CalRGB.
bool CPDFCalGrayColorSpace::ReadKey(CPDFParser& parser, int) {
  const char* token = parser.NextToken();
  if (token == nullptr) return FailFrom(parser);
  gamma_ = PDFParseReal(token);
  return true;
}

bool CPDFCalGrayColorSpace::Check() { return gamma_ >= 0.0 || Fail(PDFStatusSyntax, "colorspace-gamma"); }

bool CPDFCalGrayColorSpace::DescribeColor(PDFColor* color) {
  if (color == nullptr) return Fail(PDFStatusInternal, "colorspace-null-argument");
  color->family = PDFColorFamilyCalGray;
  color->calGray.a = 0.0;
  Copy(color->calGray.whitePoint, whitePoint_);
  Copy(color->calGray.blackPoint, blackPoint_);
  color->calGray.gamma = gamma_;
  return true;
}

// CalRGB.

bool CPDFCalRGBColorSpace::Parse(CPDFParser& parser) { return ParseDictionary(parser, kCalRGBKeys); }

bool CPDFCalRGBColorSpace::ReadKey(CPDFParser& parser, int key) {
  if (key == kGamma) return ReadNumbers(parser, *this, gamma_, 3);
  // Whatever is not /Gamma is read as the matrix, which holds only while kCalRGBKeys adds just
  // these two rows. Another row needs its own branch here.
  return ReadNumbers(parser, *this, matrix_, 9);
}

bool CPDFCalRGBColorSpace::Check() {
  for (double value : gamma_) {
    if (!(value >= 0.0)) return Fail(PDFStatusSyntax, "colorspace-gamma");
  }
  return true;
}

bool CPDFCalRGBColorSpace::DescribeColor(PDFColor* color) {
  if (color == nullptr) return Fail(PDFStatusInternal, "colorspace-null-argument");
  color->family = PDFColorFamilyCalRGB;
  color->calRGB.a = 0.0;
  color->calRGB.b = 0.0;
  color->calRGB.c = 0.0;
  Copy(color->calRGB.whitePoint, whitePoint_);
  Copy(color->calRGB.blackPoint, blackPoint_);
  Copy(color->calRGB.gamma, gamma_);
  Copy(color->calRGB.matrix, matrix_);
  return true;
}

// Lab.

bool CPDFLabColorSpace::Parse(CPDFParser& parser) { return ParseDictionary(parser, kLabKeys); }

bool CPDFLabColorSpace::ReadKey(CPDFParser& parser, int) { return ReadNumbers(parser, *this, range_, 4); }

bool CPDFLabColorSpace::Check() {
  // The a* and b* ranges are kept within what the host can represent, each
  // as a minimum and a maximum (the default range is already so).
  for (double& value : range_) value = std::clamp(value, -128.0, 127.0);
  // Clamping comes first, then ordering. A range of 200, -200, -50, 50 is clamped to 127, -128,
  // -50, 50, and the swap makes the first pair -128, 127.
  if (range_[0] > range_[1]) std::swap(range_[0], range_[1]);
  if (range_[2] > range_[3]) std::swap(range_[2], range_[3]);
  return true;
}

bool CPDFLabColorSpace::DescribeColor(PDFColor* color) {
  if (color == nullptr) return Fail(PDFStatusInternal, "colorspace-null-argument");
  color->family = PDFColorFamilyLab;
  color->lab.lStar = 0.0;
  color->lab.aStar = 0.0;
  color->lab.bStar = 0.0;
  Copy(color->lab.whitePoint, whitePoint_);
  Copy(color->lab.blackPoint, blackPoint_);
  Copy(color->lab.range, range_);
  return true;
}
