// The special families with colorants: Separation (one colorant, described by
// its name and its colour at full tint in the alternate space) and DeviceN
// (several colorants, whose values the colour operators write in place).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "resources/CPDFColorSpaceFamily.h"
#include "resources/CPDFStandardFunction.h"

// A colorant name token ("/Spot#20Blue") without its slash and with its "#"
// escapes decoded ("Spot Blue"); failures are left in owner.
bool PDFDecodeColorantName(std::string_view token, std::string& name, CPDFObject& owner);

class CPDFSeparationColorSpace final : public CPDFColorSpaceFamily {
 public:
  CPDFSeparationColorSpace() : CPDFColorSpaceFamily(1) {}

  bool Parse(CPDFParser& parser) override;
  bool DescribeColor(PDFColor* color) override;
  bool GetFamily(int32_t* family) override { return ReportFamily(family, PDFColorFamilySeparation); }
  bool IsSpecial() const override { return true; }

  const std::string& Colorant() const { return colorant_; }
  CPDFColorSpaceFamily* Alternate() const { return alternate_.get(); }
  const CPDFStandardFunction& TintTransform() const { return tintTransform_; }
  int32_t AlternateFamily() const { return alternateFamily_; }
  const double* FullTint() const { return fullTint_; }

 private:
  std::string colorant_;
  bool named_ = false;
  std::unique_ptr<CPDFColorSpaceFamily> alternate_;
  CPDFStandardFunction tintTransform_;
  int32_t alternateFamily_ = PDFColorFamilyDeviceCMYK;
  double fullTint_[4] = {0.0, 0.0, 0.0, 0.0};
};
