// A composite font. The host receives its base font name, the kind and the
// code of its predefined CMap; the descendant CIDFont is not read.
#pragma once

#include "resources/CPDFFontSubtype.h"
#include "resources/PDFCMapCode.h"

class CPDFType0Font final : public CPDFFontSubtype {
 public:
  // /BaseFont, /Encoding and /DescendantFonts are all required.
  bool Parse(CPDFParser& parser) override;
  // Also writes the CMap code at +12.
  bool GetFontInfo(PDFFontInfo* info) override;
  PDFFontKind Kind() const override { return PDFFontKindType0; }
  PDFCMapCode CMapCode() const { return cmapCode_; }

 private:
  // The /Encoding value: a CMap name, or a CMap dictionary or stream (in
  // place or by reference) that names itself with /CMapName.
  bool ReadEncoding(CPDFParser& parser);
  // Looks for /CMapName from the parser's position to the object's "endobj".
  bool FindCMapName(CPDFParser& parser);

  PDFCMapCode cmapCode_ = kPDFCMapUnlisted;
};
