// A colour space as a resource holds it: the resource name, the reference it
// was loaded through, and the family object that its parse creates from the
// family name. Families without a class yet (the CIE-based and special ones)
// are recognised and version-checked, their parameters passed over, and they
// are kept by name only until their classes exist.
#pragma once

#include <memory>
#include <string>

#include "document/CPDFDictionary.h"
#include "resources/CPDFColorSpaceFamily.h"

class CPDFColorSpace : public CPDFDictionary {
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
  // The family object; null for a family this build does not interpret yet.
  CPDFColorSpaceFamily* Family() const { return family_.get(); }

 private:
  std::string name_;
  CPDFReference reference_;
  std::string familyName_;
  std::unique_ptr<CPDFColorSpaceFamily> family_;
  bool consumedFirst_ = false;  // set by Load and LoadFrom for the Parse they call
};
