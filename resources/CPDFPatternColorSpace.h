// The Pattern family: fills with a pattern, with or without an underlying
// space that gives the colour of an uncoloured tiling pattern.
#pragma once

#include <memory>

#include "resources/CPDFColorSpaceFamily.h"

class CPDFPatternColorSpace final : public CPDFColorSpaceFamily {
 public:
  CPDFPatternColorSpace() : CPDFColorSpaceFamily(0) {}

  bool Parse(CPDFParser& parser) override;
  bool DescribeColor(PDFColor* color) override;
  // A pattern is no colour: kind 0, rule 0.
  bool GetPaintKind(int32_t* kind, int32_t* fillRule) override;
  // A pattern space has no family code: status 8.
  bool GetFamily(int32_t* family) override;
  bool IsPattern() const override { return true; }
  bool IsSpecial() const override { return true; }

  bool HasUnderlying() const { return hasUnderlying_ != 0; }
  CPDFColorSpaceFamily* Underlying() const { return underlying_.get(); }

 private:
  int32_t hasUnderlying_ = 0;
  std::unique_ptr<CPDFColorSpaceFamily> underlying_;
};
