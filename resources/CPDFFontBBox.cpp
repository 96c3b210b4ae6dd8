/*
 * Turns an array of exactly four items into box edges and refuses a box whose opposite edges
 * coincide.
 */
#include "resources/CPDFFontBBox.h"

#include "document/CPDFStringArray.h"
#include "document/PDFNumbers.h"

bool CPDFFontBBox::Parse(CPDFParser& parser) {
  CPDFStringArray items;
  if (!items.ReadTokenArray(parser, "[", "]")) return FailFrom(items);
  if (items.Count() != 4) return Fail(PDFStatusSyntax);
  llx_ = PDFParseInt32(items.ItemString(0));
  lly_ = PDFParseInt32(items.ItemString(1));
  urx_ = PDFParseInt32(items.ItemString(2));
  ury_ = PDFParseInt32(items.ItemString(3));
  // [0 -200 0 900] fails because left and right are both 0; the edges stay stored even then.
  if (urx_ == llx_ || ury_ == lly_) return Fail(PDFStatusSyntax);
  return true;
}
