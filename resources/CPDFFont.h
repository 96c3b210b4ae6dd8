// A font as a page resource names it: resource name, the reference it was
// loaded from and the subtype object that holds what the dictionary says.
#pragma once

#include <memory>
#include <string>

#include "document/CPDFDictionary.h"
#include "document/CPDFReference.h"
#include "resources/CPDFFontSubtype.h"

class CPDFFont final : public CPDFDictionary {
 public:
  // A font written inside a resource dictionary; a null name is refused (19).
  explicit CPDFFont(const char* name);
  // A font of a resource dictionary given by reference.
  CPDFFont(const char* name, const CPDFReference& reference);
  // A font without resource name (the /Font entry of a graphics state).
  explicit CPDFFont(const CPDFReference& reference);
  ~CPDFFont() = default;
  CPDFFont(const CPDFFont&) = delete;
  CPDFFont& operator=(const CPDFFont&) = delete;

  // Finds /Subtype, creates the subtype and lets it read the dictionary.
  bool Parse(CPDFParser& parser) override;
  // Fills the name and kind of the host's font record; the index is the
  // caller's.
  bool GetFontInfo(PDFFontInfo* info);

  bool HasName() const { return hasName_; }
  // The resource name with its slash ("/F1"); empty without one.
  const std::string& Name() const { return name_; }
  const CPDFReference& Reference() const { return reference_; }
  const CPDFFontSubtype* Subtype() const { return subtype_.get(); }

 private:
  bool CreateSubtype(CPDFParser& parser, const char* name);

  std::string name_;
  bool hasName_ = false;
  CPDFReference reference_;
  std::unique_ptr<CPDFFontSubtype> subtype_;
};
