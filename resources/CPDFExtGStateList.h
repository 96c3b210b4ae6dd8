// The document's graphics state parameter dictionaries loaded through
// references: resources naming the same object share one CPDFExtGState.
#pragma once

#include "resources/CPDFExtGState.h"
#include "resources/CPDFPageResource.h"
#include "resources/CPDFResourceList.h"

class CPDFExtGStateList final : public CPDFResourceList<CPDFExtGState> {
 public:
  // Writes into the entry the index of the dictionary its reference names,
  // loading it on first use.
  bool FindOrLoad(CPDFExtGStateResource& resource, CPDFParser& parser) {
    int32_t index = 0;
    if (!CPDFResourceList::FindOrLoad(parser, LoadKind::Dictionary, resource.Reference(), index)) return false;
    resource.SetIndex(index);
    return true;
  }
  using CPDFResourceList::FindOrLoad;
};
