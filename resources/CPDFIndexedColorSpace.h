// The Indexed family: colours given by an index into a lookup table whose
// entries are colours of a base space.
#pragma once

#include <cstdint>
#include <memory>

#include "resources/CPDFColorSpaceFamily.h"
#include "resources/CPDFColorTable.h"

class CPDFIndexedColorSpace final : public CPDFColorSpaceFamily {
 public:
  CPDFIndexedColorSpace() : CPDFColorSpaceFamily(0) {}

  bool Parse(CPDFParser& parser) override;
  // One operand: the index.
  int32_t GetComponentCount() const override { return 1; }
  bool DescribeColor(PDFColor* color) override;
  bool GetFamily(int32_t* family) override { return ReportFamily(family, PDFColorFamilyIndexed); }
  bool IsIndexed() const override { return true; }
  bool IsSpecial() const override { return true; }
  bool TookClosingBracket() const override { return table_ != nullptr && table_->TookClosingBracket(); }

  CPDFColorSpaceFamily* Base() const { return base_.get(); }
  int32_t HighValue() const { return hival_; }
  const CPDFColorTable* Table() const { return table_.get(); }

 private:
  std::unique_ptr<CPDFColorSpaceFamily> base_;
  int32_t hival_ = 0;
  std::unique_ptr<CPDFColorTable> table_;
};
