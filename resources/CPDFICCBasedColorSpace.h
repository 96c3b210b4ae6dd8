// The ICCBased family: an embedded ICC profile stream with its component
// count, component ranges and an alternate space for hosts without colour
// management. The profile bytes reach the host as they are.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "resources/CPDFColorSpaceFamily.h"

class CPDFICCBasedColorSpace final : public CPDFColorSpaceFamily {
 public:
  CPDFICCBasedColorSpace() : CPDFColorSpaceFamily(0) {}

  // Reads the reference to the profile stream and the stream itself.
  bool Parse(CPDFParser& parser) override;
  bool DescribeColor(PDFColor* color) override;
  bool GetFamily(int32_t* family) override { return ReportFamily(family, PDFColorFamilyICCBased); }
  bool IsCIEBased() const override { return true; }

  CPDFColorSpaceFamily* Alternate() const { return alternate_.get(); }
  const std::vector<double>& Range() const { return range_; }
  const std::vector<uint8_t>& Profile() const { return profile_; }

 private:
  bool ParseStream(CPDFParser& parser);

  std::unique_ptr<CPDFColorSpaceFamily> alternate_;
  std::vector<double> range_;  // minimum, maximum per component
  std::vector<uint8_t> profile_;
};
