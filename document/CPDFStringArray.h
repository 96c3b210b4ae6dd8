// A flat list of token texts collected between an opening and a closing token.
#pragma once

#include <string>
#include <vector>

#include "document/CPDFObject.h"

class CPDFParser;
class CPDFTokenSource;

class CPDFStringArray : public CPDFObject {
 public:
  // Reads from the document parser; a reference ahead is followed to the
  // array's object and the position restored afterwards.
  bool ReadTokenArray(CPDFParser& parser, const char* opening, const char* closing);
  // Reads from any token source (the content stream scanner); no references.
  bool ReadTokenArray(CPDFTokenSource& source, const char* opening, const char* closing);

  size_t Count() const { return items_.size(); }
  // The item at index, or null beyond the count.
  const char* Item(size_t index) const { return index < items_.size() ? items_[index].c_str() : nullptr; }
  const std::string& ItemString(size_t index) const { return items_[index]; }
  void Release() {
    items_.clear();
    items_.shrink_to_fit();
  }

 private:
  bool Collect(CPDFTokenSource& source, const char* opening, const char* closing);
  std::vector<std::string> items_;
};
