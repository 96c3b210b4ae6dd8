// The document information dictionary: only located (it must exist and must
// not open as an array); its entries are not read.
#pragma once

#include "document/CPDFDictionary.h"

class CPDFInfo final : public CPDFDictionary {
 public:
  explicit CPDFInfo(const CPDFReference& reference) : reference_(reference) {}

  bool Parse(CPDFParser&) override { return true; }
  const CPDFReference& Reference() const { return reference_; }

 private:
  CPDFReference reference_;
};
