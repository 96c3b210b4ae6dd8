// A pattern dictionary from a page's /Pattern resources: /PatternType chooses
// the subtype object that reads and holds it. Selected by "scn", a pattern
// describes itself as the fill paint.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "document/CPDFDictionary.h"
#include "resources/CPDFPatternSubtype.h"

class CPDFPattern final : public CPDFDictionary {
 public:
  CPDFPattern() = default;
  explicit CPDFPattern(std::string name, const CPDFReference& reference = CPDFReference())
      : name_(std::move(name)), reference_(reference) {}

  // The body after "<<"; the subtype reads it whole.
  bool Parse(CPDFParser& parser) override;
  // Fills the paint record from the subtype; without one status 8.
  bool DescribePaint(PDFPaint* paint);

  const std::string& Name() const { return name_; }
  const CPDFReference& Reference() const { return reference_; }
  CPDFPatternSubtype* Subtype() const { return subtype_.get(); }

 private:
  std::string name_;
  CPDFReference reference_;
  std::unique_ptr<CPDFPatternSubtype> subtype_;
};
