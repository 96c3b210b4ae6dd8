// The document's patterns loaded through references.
#pragma once

#include "resources/CPDFPattern.h"
#include "resources/CPDFResourceList.h"

class CPDFPatternList final : public CPDFResourceList<CPDFPattern> {};
