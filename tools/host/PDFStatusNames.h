// Names of the status values, as the header spells them.
#pragma once

#include <cstdint>

// "PDFStatusSyntax" for 8; "PDFStatusUnknown" for values the library never gives.
const char* PDFStatusName(int32_t status);
