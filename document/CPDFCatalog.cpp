#include "document/CPDFCatalog.h"

#include <cstring>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "document/CPDFParserState.h"
#include "document/CPDFUnreadValue.h"

bool CPDFCatalog::Parse(CPDFParser& parser) {
  // Every other catalog key (/Outlines, /ViewerPreferences, ...) is passed
  // over token by token, so a dictionary value ends the catalog at its ">>".
  enum { kType, kPages };
  static constexpr CPDFDictionaryKey kKeys[] = {{"/Type", kType}, {"/Pages", kPages}};
  CPDFDictionaryScanner scan(parser, *this, kKeys);
  for (int key; (key = scan.Next()) >= 0;) {
    if (key == kType) {
      const char* token = parser.NextToken();
      if (token == nullptr) return FailFrom(parser);
      if (std::strcmp(token, "/Catalog") != 0) return Fail(PDFStatusSyntax, "catalog-type");
      continue;
    }
    bool inPlace = false;
    if (parser.Tolerant() && !parser.IsDictionaryAhead(inPlace)) return FailFrom(parser);
    if (inPlace) {
      // The root node written in place: read there, then passed over.
      CPDFParserState at;
      if (!parser.Save(at)) return FailFrom(parser);
      if (!root_.WalkPageTree(CPDFReference(), parser, true, nullptr, nullptr, false, &at)) return FailFrom(root_);
      if (parser.NextToken() == nullptr) return FailFrom(parser);
      if (!CPDFUnreadValue::PassOverNested(parser, *this, false, 1)) return false;
      continue;
    }
    CPDFReference pages;
    if (!pages.ReadReference(parser)) return FailFrom(pages);
    if (!root_.WalkPageTree(pages, parser, true, nullptr, nullptr, false)) return FailFrom(root_);
  }
  if (scan.Failed()) return false;
  if (!scan.Seen(kPages)) return Fail(PDFStatusSyntax, "catalog-no-pages");
  return true;
}
