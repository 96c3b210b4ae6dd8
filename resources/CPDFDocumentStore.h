// The resources shared by all pages of a document: one list per kind, each
// holding every object of that kind loaded through an indirect reference, so
// that pages naming the same object share it. The XObjects of a page live in
// the page's own list instead.
#pragma once

#include "resources/CPDFColorSpaceList.h"
#include "resources/CPDFPageResource.h"

class CPDFParser;

class CPDFDocumentStore : public CPDFObject {
 public:
  // Set once, after the document's parser has read the cross-reference table.
  bool SetParser(CPDFParser* parser);
  CPDFParser* Parser() const { return parser_; }

  // Font list: the font list (CPDFFontList) and the font registration of a
  // page's font entries (FindByName for fonts written in place, Append,
  // FindOrLoad for references) belong here, next to the colour spaces.

  CPDFColorSpaceList& ColorSpaces() { return colorSpaces_; }
  // Loads the entry's colour space on first use and writes its index into the
  // entry; an entry holding its own colour space needs nothing.
  bool RegisterColorSpace(CPDFColorSpaceResource& entry);

  // Graphics state, shading, property and pattern lists (CPDFExtGStateList,
  // CPDFShadingList, CPDFPropertyList, CPDFPatternList) and their register
  // operations follow the same form once their object classes exist.

 private:
  CPDFParser* parser_ = nullptr;
  CPDFColorSpaceList colorSpaces_;
};
