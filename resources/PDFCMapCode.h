// The predefined CMaps a composite font can name, as the numbers the host
// receives in the fourth word of its font record. The number is all that is
// derived from a CMap: the host decides byte widths and writing mode.
#pragma once

#include <cstdint>
#include <string_view>

// 0 for a CMap that is none of the predefined ones; 1 to 47 run by character
// collection (simplified and traditional Chinese, Japanese, Korean, identity),
// each horizontal CMap before its vertical partner.
using PDFCMapCode = int32_t;

inline constexpr PDFCMapCode kPDFCMapUnlisted = 0;
inline constexpr PDFCMapCode kPDFCMapCount = 47;

// The code of a CMap name compared byte for byte, slash included ("/Identity-H"
// gives 46); 0 when the name is not listed.
PDFCMapCode PDFLookupCMapCode(std::string_view name);

// The name of a code (with its slash), or an empty view outside 1 to 47.
std::string_view PDFCMapName(PDFCMapCode code);
