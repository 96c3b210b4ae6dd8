// The document's colour spaces loaded through references.
#pragma once

#include "resources/CPDFColorSpace.h"
#include "resources/CPDFResourceList.h"

class CPDFColorSpaceList final : public CPDFResourceList<CPDFColorSpace> {};
