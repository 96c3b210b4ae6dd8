// The document's shadings loaded through references.
#pragma once

#include "resources/CPDFResourceList.h"
#include "resources/CPDFShading.h"

class CPDFShadingList final : public CPDFResourceList<CPDFShading> {};
