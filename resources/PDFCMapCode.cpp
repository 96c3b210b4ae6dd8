/*
 * Translates between CMap names and their numeric codes through one table, in which position alone
 * sets the code. Inserting or reordering a name would therefore change the codes that follow it.
 */
#include "resources/PDFCMapCode.h"

namespace {

// Index i holds the name of code i + 1.
constexpr std::string_view kNames[kPDFCMapCount] = {
    // Simplified Chinese.
    "/GB-EUC-H", "/GB-EUC-V", "/GBpc-EUC-H", "/GBpc-EUC-V", "/GBK-EUC-H", "/GBK-EUC-V", "/UniGB-UCS2-H",
    "/UniGB-UCS2-V",
    // Traditional Chinese.
    "/B5pc-H", "/B5pc-V", "/ETen-B5-H", "/ETen-B5-V", "/ETenms-B5-H", "/ETenms-B5-V", "/CNS-EUC-H", "/CNS-EUC-V",
    "/UniCNS-UCS2-H", "/UniCNS-UCS2-V",
    // Japanese.
    "/83pv-RKSJ-H", "/90ms-RKSJ-H", "/90ms-RKSJ-V", "/90msp-RKSJ-H", "/90msp-RKSJ-V", "/90pv-RKSJ-H", "/Add-RKSJ-H",
    "/Add-RKSJ-V", "/EUC-H", "/EUC-V", "/Ext-RKSJ-H", "/Ext-RKSJ-V", "/H", "/V", "/UniJIS-UCS2-H", "/UniJIS-UCS2-V",
    "/UniJIS-UCS2-HW-H", "/UniJIS-UCS2-HW-V",
    // Korean.
    "/KSC-EUC-H", "/KSC-EUC-V", "/KSCms-UHC-H", "/KSCms-UHC-V", "/KSCms-UHC-HW-H", "/KSCms-UHC-HW-V", "/KSCpc-EUC-H",
    "/UniKS-UCS2-H", "/UniKS-UCS2-V",
    // Identity.
    "/Identity-H", "/Identity-V"};

}  // namespace

PDFCMapCode PDFLookupCMapCode(std::string_view name) {
  for (PDFCMapCode i = 0; i < kPDFCMapCount; ++i) {
    // The first name sits at index 0 and gives 1, which leaves 0 free for unlisted names.
    if (kNames[i] == name) return i + 1;
  }
  return kPDFCMapUnlisted;
}

// The range test comes before the subtraction: 47 reads index 46, "/Identity-V", while 0 and 48
// give an empty view.
std::string_view PDFCMapName(PDFCMapCode code) {
  return code >= 1 && code <= kPDFCMapCount ? kNames[code - 1] : std::string_view();
}
