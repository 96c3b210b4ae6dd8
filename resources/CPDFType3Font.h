// A Type 3 font: glyphs drawn by content procedures. Its procedures are never
// run; the dictionary must still be complete.
#pragma once

#include "document/CPDFRectangle.h"
#include "resources/CPDFFontSubtype.h"

class CPDFType3Font final : public CPDFFontSubtype {
 public:
  bool Parse(CPDFParser& parser) override;
  // A Type 3 font without /BaseFont is offered to the host as "Times-Roman".
  bool GetFontInfo(PDFFontInfo* info) override;
  PDFFontKind Kind() const override { return PDFFontKindType3; }
  const CPDFRectangle& FontBBox() const { return fontBBox_; }

 private:
  CPDFRectangle fontBBox_;
};
