/*
 * Skips a value by counting brackets instead of building anything from it. PassOver looks at the
 * token the parser already holds and calls PassOverNested only for an opening "[" or "<<", leaving
 * the parser on the value's last token.
 */
#include "document/CPDFUnreadValue.h"

#include "document/CPDFParser.h"

bool CPDFUnreadValue::PassOver(CPDFParser& parser, CPDFObject& owner) {
  const std::string_view opening = parser.Token();
  const bool array = opening == "[";
  if (!array && opening != "<<") return true;
  return PassOverNested(parser, owner, array, 1);
}

bool CPDFUnreadValue::PassOverNested(CPDFParser& parser, CPDFObject& owner, bool array, uint64_t depth) {
  // Nesting a file drives through brackets costs no stack here, only a counter.
  while (depth > 0) {
    const char* next = parser.NextToken();
    if (next == nullptr) return owner.FailFrom(parser);
    const std::string_view token = next;
    // Only the kind of bracket that opened the value is counted. In "[ << /A [1] >> ]" the depth
    // goes 1, 2, 1, 0, and the "<<" and ">>" change nothing.
    if (array) {
      depth += static_cast<uint64_t>(ArrayDepthChange(token));
    } else if (token == "<<") {
      ++depth;
    } else if (token == ">>") {
      --depth;
    }
  }
  return true;
}
