/*
 * Turns a stream's /Filter value into a list of filter codes kept in the order written. Parse
 * peeks at the value to tell a single name from an array, and both forms go through Add, which
 * maps the name with CodeOf and refuses unknown ones.
 */
#include "filters/CPDFFilterList.h"

#include <algorithm>

#include "document/CPDFParser.h"
#include "document/CPDFStringArray.h"

PDFFilterCode CPDFFilterList::CodeOf(std::string_view name) {
  if (name == "/FlateDecode") return PDFFilterFlate;
  if (name == "/ASCII85Decode") return PDFFilterASCII85;
  if (name == "/LZWDecode") return PDFFilterLZW;
  if (name == "/DCTDecode") return PDFFilterDCT;
  if (name == "/CCITTFaxDecode") return PDFFilterCCITTFax;
  if (name == "/RunLengthDecode") return PDFFilterRunLength;
  return PDFFilterNone;
}

bool CPDFFilterList::Contains(PDFFilterCode code) const {
  return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

bool CPDFFilterList::Add(std::string_view name) {
  const PDFFilterCode code = CodeOf(name);
  if (code == PDFFilterNone) return Fail(PDFStatusSyntax, "filter-unknown");
  codes_.push_back(code);
  return true;
}

bool CPDFFilterList::Parse(CPDFParser& parser) {
  // Parsing again replaces the old list. A failure at a later name leaves the codes added before
  // it.
  codes_.clear();
  std::string_view rest;
  // Only a peek, so the opening "[" is still unread when ReadTokenArray asks for it.
  if (!parser.PeekToken(rest)) return FailFrom(parser);
  if (!rest.empty() && rest[0] == '/') {
    const char* token = parser.NextToken();
    if (token == nullptr) return FailFrom(parser);
    return Add(token);
  }
  // A reference is refused like any other value: the list must be written here.
  if (rest.empty() || rest[0] != '[') return Fail(PDFStatusSyntax, "filter-list-not-array");
  CPDFStringArray names;
  if (!names.ReadTokenArray(parser, "[", "]")) return FailFrom(names);
  if (names.Count() == 0) return Fail(PDFStatusSyntax, "filter-list-empty");
  codes_.reserve(names.Count());
  for (size_t i = 0; i < names.Count(); ++i) {
    // Add has already recorded the failure on this object, so there is no status to copy.
    if (!Add(names.ItemString(i))) return false;
  }
  return true;
}
