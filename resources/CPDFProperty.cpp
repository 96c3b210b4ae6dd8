#include "resources/CPDFProperty.h"

#include <cstdint>
#include <string_view>

#include "document/CPDFParser.h"

bool CPDFProperty::Parse(CPDFParser& parser) {
  // Nesting is counted, not recursed into, so a file that opens dictionaries
  // without end only runs out of tokens.
  uint64_t depth = 0;
  for (;;) {
    const char* token = parser.NextToken();
    if (token == nullptr) return FailFrom(parser);
    const std::string_view text(token);
    if (text == "<<") {
      ++depth;
    } else if (text == ">>") {
      if (depth == 0) return true;
      --depth;
    }
  }
}
