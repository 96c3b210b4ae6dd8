// A colour space as a resource holds it: the resource name, the reference it
// was loaded through, and the family object that its parse creates from the
// family name. Images and shadings hold an unnamed one for the /ColorSpace
// of their own dictionaries.
#pragma once

#include <memory>
#include <string>

#include "document/CPDFDictionary.h"
#include "resources/CPDFColorSpaceFamily.h"

class CPDFColorSpace final : public CPDFDictionary {
 public:
  CPDFColorSpace() = default;
  explicit CPDFColorSpace(std::string name, const CPDFReference& reference = CPDFReference())
      : name_(std::move(name)), reference_(reference) {}

  // Reached through Load or LoadFrom, which may have consumed the family name
  // or an opening "[" already. The closing "]" of an array form stays in the
  // token stream.
  bool Parse(CPDFParser& parser) override;
  bool Load(CPDFParser& parser, LoadKind kind, bool isReference) override;
  bool LoadFrom(CPDFParser& parser, LoadKind kind, const CPDFReference& reference) override;

  const std::string& Name() const { return name_; }
  const CPDFReference& Reference() const { return reference_; }
  // The family name as written, with its "/".
  const std::string& FamilyName() const { return familyName_; }
  // The family object; null until a parse created it.
  CPDFColorSpaceFamily* Family() const { return family_.get(); }

  // The family's answers, 0 without a family. The base count is the stored
  // one: the base space's for Indexed (bytes per table entry), the underlying
  // space's for Pattern; GetComponentCount is the operands of one colour.
  int32_t GetBaseComponentCount() const { return family_ == nullptr ? 0 : family_->ComponentCount(); }
  int32_t GetComponentCount() const { return family_ == nullptr ? 0 : family_->GetComponentCount(); }
  bool IsPattern() const { return family_ != nullptr && family_->IsPattern(); }
  bool IsIndexed() const { return family_ != nullptr && family_->IsIndexed(); }
  // Status 19 without a family; otherwise the family's status on failure.
  bool DescribeColor(PDFColor* color);
  // Status 8 without a family.
  bool GetPaintKind(int32_t* kind, int32_t* fillRule);

 private:
  std::string name_;
  CPDFReference reference_;
  std::string familyName_;
  std::unique_ptr<CPDFColorSpaceFamily> family_;
  bool consumedFirst_ = false;  // set by Load and LoadFrom for the Parse they call
};
