// The document's marked-content property lists loaded through references.
#pragma once

#include "resources/CPDFProperty.h"
#include "resources/CPDFResourceList.h"

class CPDFPropertyList final : public CPDFResourceList<CPDFProperty> {};
