// A marked-content property list named in a page's /Properties resources. No
// content operator looks into it, so only its bracketing is checked and
// nothing of its body is kept.
#pragma once

#include <string>
#include <utility>

#include "document/CPDFDictionary.h"

class CPDFProperty final : public CPDFDictionary {
 public:
  CPDFProperty() = default;
  explicit CPDFProperty(std::string name, const CPDFReference& reference = CPDFReference())
      : name_(std::move(name)), reference_(reference) {}

  // The body after "<<", through the ">>" that closes it; dictionaries nested
  // inside are passed over whole.
  bool Parse(CPDFParser& parser) override;

  const std::string& Name() const { return name_; }
  const CPDFReference& Reference() const { return reference_; }

 private:
  std::string name_;
  CPDFReference reference_;
};
