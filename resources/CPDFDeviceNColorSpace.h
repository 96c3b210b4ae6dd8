// The DeviceN family: several colorants, an alternate space and a tint
// transform that is loaded but never evaluated. The colour operators write
// the component values into this object's own array, which the colour
// records point at.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resources/CPDFColorSpaceFamily.h"
#include "resources/CPDFStandardFunction.h"

class CPDFDeviceNColorSpace final : public CPDFColorSpaceFamily {
 public:
  CPDFDeviceNColorSpace() : CPDFColorSpaceFamily(0) {}

  bool Parse(CPDFParser& parser) override;
  bool DescribeColor(PDFColor* color) override;
  bool GetFamily(int32_t* family) override { return ReportFamily(family, PDFColorFamilyDeviceN); }
  bool IsSpecial() const override { return true; }

  const std::vector<std::string>& Colorants() const { return names_; }
  CPDFColorSpaceFamily* Alternate() const { return alternate_.get(); }
  const CPDFStandardFunction& TintTransform() const { return tintTransform_; }
  const std::vector<double>& Values() const { return values_; }

 private:
  std::vector<std::string> names_;
  std::vector<const char*> namePointers_;  // what the record points at
  std::vector<double> values_;
  std::unique_ptr<CPDFColorSpaceFamily> alternate_;
  CPDFStandardFunction tintTransform_;
};
