// A shading dictionary, from a page's /Shading resources or a shading
// pattern: /ShadingType chooses the subtype object that reads and holds it.
// The host receives a shading as a paint record (DescribePaint).
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "document/CPDFDictionary.h"
#include "resources/CPDFShadingSubtype.h"

class CPDFShading final : public CPDFDictionary {
 public:
  CPDFShading() = default;
  explicit CPDFShading(std::string name, const CPDFReference& reference = CPDFReference())
      : name_(std::move(name)), reference_(reference) {}

  // The body after "<<"; the subtype reads it whole.
  bool Parse(CPDFParser& parser) override;
  // Fills the paint record from the subtype; without one status 8. The record
  // points into this shading and stays valid while it lives.
  bool DescribePaint(PDFPaint* paint);

  const std::string& Name() const { return name_; }
  const CPDFReference& Reference() const { return reference_; }
  // Null until /ShadingType was read.
  CPDFShadingSubtype* Subtype() const { return subtype_.get(); }

 private:
  std::string name_;
  CPDFReference reference_;
  std::unique_ptr<CPDFShadingSubtype> subtype_;
};
