// The resources shared by all pages of a document: one list per kind, each
// holding every object of that kind loaded through an indirect reference, so
// that pages naming the same object share it. The XObjects of a page live in
// the page's own list instead.
#pragma once

#include "resources/CPDFColorSpaceList.h"
#include "resources/CPDFExtGStateList.h"
#include "resources/CPDFFontList.h"
#include "resources/CPDFPageResource.h"
#include "resources/CPDFPatternList.h"
#include "resources/CPDFPropertyList.h"
#include "resources/CPDFShadingList.h"

class CPDFPageResources;
class CPDFParser;

class CPDFDocumentStore : public CPDFObject {
 public:
  // Set once, after the document's parser has read the cross-reference table.
  bool SetParser(CPDFParser* parser);
  CPDFParser* Parser() const { return parser_; }

  // The document font table, in the order fonts were first registered.
  CPDFFontList& Fonts() { return fonts_; }
  // Registers one font entry of a page (see CPDFFontList::Register).
  bool RegisterFont(CPDFFontResource& entry);
  // Registers every font entry of a page's resources, in dictionary order;
  // afterwards each entry refers to the font table by index. A dictionary
  // already registered (shared with an earlier page) needs nothing.
  bool RegisterFonts(CPDFPageResources& resources);

  CPDFColorSpaceList& ColorSpaces() { return colorSpaces_; }
  // Loads the entry's colour space on first use and writes its index into the
  // entry; an entry holding its own colour space needs nothing.
  bool RegisterColorSpace(CPDFColorSpaceResource& entry);

  CPDFExtGStateList& ExtGStates() { return extGStates_; }
  bool RegisterExtGState(CPDFExtGStateResource& entry);

  CPDFShadingList& Shadings() { return shadings_; }
  bool RegisterShading(CPDFShadingResource& entry);
  CPDFPropertyList& Properties() { return properties_; }
  bool RegisterProperty(CPDFPropertyResource& entry);
  CPDFPatternList& Patterns() { return patterns_; }
  bool RegisterPattern(CPDFPatternResource& entry);

 private:
  // Loads the entry's object into the list on first use and writes its index
  // into the entry; an entry holding its own object needs nothing.
  template <class List, class Entry>
  bool RegisterIn(List& list, Entry& entry, LoadKind kind);

  CPDFParser* parser_ = nullptr;
  CPDFFontList fonts_;
  CPDFColorSpaceList colorSpaces_;
  CPDFExtGStateList extGStates_;
  CPDFShadingList shadings_;
  CPDFPropertyList properties_;
  CPDFPatternList patterns_;
};
