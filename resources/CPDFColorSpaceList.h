// The document's colour spaces loaded through references, shared by every
// page that names the same object.
#pragma once

#include "resources/CPDFColorSpace.h"
#include "resources/CPDFPageResource.h"
#include "resources/CPDFResourceList.h"

class CPDFColorSpaceList final : public CPDFResourceList<CPDFColorSpace> {
 public:
  using CPDFResourceList<CPDFColorSpace>::FindOrLoad;
  // The index of the entry's colour space, written into the entry; the space
  // is created with the entry's name and reference and loaded on first use.
  // A missing entry is status 19.
  bool FindOrLoad(CPDFColorSpaceResource* entry, CPDFParser& parser);
};
