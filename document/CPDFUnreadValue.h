// Passing over one value whose kind this build does not interpret yet. The
// load protocol has already consumed the value's first token; a "[" or "<<"
// opening is balanced by its closing token, any other first token is the
// whole value.
#pragma once

#include <cstdint>
#include <string_view>

#include "document/CPDFDictionary.h"

class CPDFUnreadValue final : public CPDFDictionary {
 public:
  bool Parse(CPDFParser& parser) override { return PassOver(parser, *this); }

  // Passes over the rest of the value that begins with the parser's last
  // token; failures are left in owner.
  static bool PassOver(CPDFParser& parser, CPDFObject& owner);
  // Reads tokens until `depth` open arrays (or dictionaries) are closed.
  static bool PassOverNested(CPDFParser& parser, CPDFObject& owner, bool array, uint64_t depth);
  // How a token changes the nesting of an array: "[" opens one, a token
  // ending in "]" closes one (the tokenizer hands "2]]" out as "2]" and "]").
  static int64_t ArrayDepthChange(std::string_view token) {
    if (token == "[") return 1;
    return !token.empty() && token.back() == ']' ? -1 : 0;
  }
};
