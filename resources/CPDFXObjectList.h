// The XObjects of one page, loaded when the page is played. Unlike the other
// resource kinds they are not shared between pages: an image named by several
// pages is decoded once per page.
#pragma once

#include "resources/CPDFPageResource.h"
#include "resources/CPDFResourceList.h"
#include "resources/CPDFXObject.h"

class CPDFXObjectList final : public CPDFResourceList<CPDFXObject> {
 public:
  // Loads the entry's XObject on first use of its reference and writes its
  // index into the entry.
  bool FindOrLoad(CPDFXObjectResource& entry, CPDFParser& parser);
};
