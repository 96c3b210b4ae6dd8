// A flat list of token texts collected between an opening and a closing token.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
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
  // Reads as the first form does but hands each item to take(std::string_view),
  // valid during the call only, and keeps nothing: an array as long as the
  // file then costs no memory per item here.
  template <class Take>
  bool VisitTokenArray(CPDFParser& parser, const char* opening, const char* closing, Take&& take) {
    using Taker = std::remove_reference_t<Take>;
    return Read(parser, opening, closing,
                {&take, [](void* taker, std::string_view item) { (*static_cast<Taker*>(taker))(item); }});
  }

  size_t Count() const { return items_.size(); }
  // The item at index, or null beyond the count.
  const char* Item(size_t index) const { return index < items_.size() ? items_[index].c_str() : nullptr; }
  const std::string& ItemString(size_t index) const { return items_[index]; }
  void Release() {
    items_.clear();
    items_.shrink_to_fit();
  }

 private:
  // Where the items go.
  struct Sink {
    void* context;
    void (*take)(void* context, std::string_view item);
  };
  Sink Keep();
  bool Read(CPDFParser& parser, const char* opening, const char* closing, Sink sink);
  bool Collect(CPDFTokenSource& source, const char* opening, const char* closing, Sink sink);
  std::vector<std::string> items_;
};
