#include "document/CPDFCatalog.h"

#include <cstring>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"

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
    CPDFReference pages;
    if (!pages.ReadReference(parser)) return FailFrom(pages);
    if (!root_.WalkPageTree(pages, parser, true, nullptr, nullptr, false)) return FailFrom(root_);
  }
  if (scan.Failed()) return false;
  if (!scan.Seen(kPages)) return Fail(PDFStatusSyntax, "catalog-no-pages");
  return true;
}
