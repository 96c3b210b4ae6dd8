/*
 * Turns a bracketed array of four tokens into integer box edges. Both public parsers share one
 * routine and differ only in whether a box of zero width or height is refused.
 */
#include "document/CPDFRectangle.h"

#include "document/CPDFParser.h"
#include "document/CPDFStringArray.h"
#include "document/PDFNumbers.h"

bool CPDFRectangle::Parse(CPDFParser& parser) { return ParseBox(parser, false); }

bool CPDFRectangle::ParseFontBox(CPDFParser& parser) { return ParseBox(parser, parser.Tolerant()); }

bool CPDFRectangle::ParseBox(CPDFParser& parser, bool emptyAllowed) {
  CPDFStringArray values;
  if (!values.ReadTokenArray(parser, "[", "]")) return FailFrom(values);
  if (values.Count() != 4) return Fail(PDFStatusSyntax, "rectangle-not-four-numbers");
  llx = PDFParseInt32(values.ItemString(0));
  lly = PDFParseInt32(values.ItemString(1));
  urx = PDFParseInt32(values.ItemString(2));
  ury = PDFParseInt32(values.ItemString(3));
  // Only equal edges are refused: 10 0 0 5 passes and gives Width() -10. The fields are already
  // overwritten when this fails.
  if (!emptyAllowed && (llx == urx || lly == ury)) return Fail(PDFStatusSyntax, "rectangle-empty");
  return true;
}
