// The CIE-based families with numeric parameters: CalGray, CalRGB and Lab.
// Their parameter dictionaries are checked and handed to the host as read
// (the Lab range normalised); nothing is converted.
#pragma once

#include <cstddef>
#include <span>

#include "document/CPDFDictionaryScanner.h"
#include "resources/CPDFColorSpaceFamily.h"

class CPDFStringArray;

// What the three share: the white and black points, and the dictionary walk
// that reads them with the family's own keys.
class CPDFCIEColorSpace : public CPDFColorSpaceFamily {
 public:
  bool IsCIEBased() const override { return true; }

  const double* WhitePoint() const { return whitePoint_; }
  const double* BlackPoint() const { return blackPoint_; }

  // Reads the array value of a key into exactly count numbers; another
  // length is status 8.
  static bool ReadNumbers(CPDFParser& parser, CPDFObject& owner, double* out, size_t count);

 protected:
  explicit CPDFCIEColorSpace(int32_t componentCount) : CPDFColorSpaceFamily(componentCount) {}
  // Reads the dictionary through ">>": /WhitePoint and /BlackPoint here, the
  // family's own rows of keys through ReadKey; then checks the points and,
  // through Check, the family's values.
  bool ParseDictionary(CPDFParser& parser, std::span<const CPDFDictionaryKey> keys);
  virtual bool ReadKey(CPDFParser& parser, int key) = 0;
  virtual bool Check() { return true; }

  double whitePoint_[3] = {0.0, 0.0, 0.0};
  double blackPoint_[3] = {0.0, 0.0, 0.0};

 private:
  bool whitePointSeen_ = false;
};

class CPDFCalGrayColorSpace final : public CPDFCIEColorSpace {
 public:
  CPDFCalGrayColorSpace() : CPDFCIEColorSpace(1) {}
  bool Parse(CPDFParser& parser) override;
  bool DescribeColor(PDFColor* color) override;
  bool GetFamily(int32_t* family) override { return ReportFamily(family, PDFColorFamilyCalGray); }
  double Gamma() const { return gamma_; }

 private:
  bool ReadKey(CPDFParser& parser, int key) override;
  bool Check() override;
  double gamma_ = 1.0;
};

class CPDFCalRGBColorSpace final : public CPDFCIEColorSpace {
 public:
  CPDFCalRGBColorSpace() : CPDFCIEColorSpace(3) {}
  bool Parse(CPDFParser& parser) override;
  bool DescribeColor(PDFColor* color) override;
  bool GetFamily(int32_t* family) override { return ReportFamily(family, PDFColorFamilyCalRGB); }

 private:
  bool ReadKey(CPDFParser& parser, int key) override;
  bool Check() override;
  double gamma_[3] = {1.0, 1.0, 1.0};
  double matrix_[9] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};
};

class CPDFLabColorSpace final : public CPDFCIEColorSpace {
 public:
  CPDFLabColorSpace() : CPDFCIEColorSpace(3) {}
  bool Parse(CPDFParser& parser) override;
  bool DescribeColor(PDFColor* color) override;
  bool GetFamily(int32_t* family) override { return ReportFamily(family, PDFColorFamilyLab); }
  // a* minimum, a* maximum, b* minimum, b* maximum.
  const double* Range() const { return range_; }

 private:
  bool ReadKey(CPDFParser& parser, int key) override;
  bool Check() override;
  double range_[4] = {-100.0, 100.0, -100.0, 100.0};
};
