/*
 * Finds the value of one key ahead of the real read, then puts the parser back at its starting
 * position. In tolerant mode the search keeps to the dictionary's own keys; otherwise raw tokens
 * are compared until the key or "endobj".
 */
#include "resources/PDFTypeKey.h"

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "document/CPDFParserState.h"
#include "document/PDFNumbers.h"

bool PDFFindTypeKey(CPDFParser& parser, CPDFObject& owner, std::string_view key, int64_t& value, const char* reason) {
  CPDFParserState start;
  if (!parser.Save(start)) return owner.FailFrom(parser);
  bool found = false;
  if (parser.Tolerant()) {
    if (!PDFFindOwnKey(parser, owner, key, found)) return false;
    if (found) {
      const char* token = parser.NextToken();
      if (token == nullptr) return owner.FailFrom(parser);
      value = PDFParseInteger(token);
    }
  } else {
    for (;;) {
      const char* token = parser.NextToken();
      if (token == nullptr) return owner.FailFrom(parser);
      const std::string_view text(token);
      if (text == "endobj") break;
      if (text == key) {
        token = parser.NextToken();
        if (token == nullptr) return owner.FailFrom(parser);
        value = PDFParseInteger(token);
        found = true;
        break;
      }
    }
  }
  if (!parser.Restore(start)) return owner.FailFrom(parser);
  // Judged after the restore, so a missing key also leaves the parser at the start, with value
  // unchanged.
  return found || owner.Fail(PDFStatusSyntax, reason);
}

bool PDFFindOwnKey(CPDFParser& parser, CPDFObject& owner, std::string_view key, bool& found) {
  const CPDFDictionaryKey keys[] = {{key, 0}};
  CPDFDictionaryScanner scan(parser, owner, keys);
  const int next = scan.Next();
  // The key is the sole entry, at index 0, so 0 means a match.
  found = next == 0;
  return next != CPDFDictionaryScanner::kFailed;
}
