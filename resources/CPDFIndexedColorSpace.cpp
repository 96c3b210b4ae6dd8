/*
 * Reads the base space, the highest index and the lookup table in that order, then describes the
 * finished table to the host. The order matters: the table is sized from the base's component
 * count and the highest index before its content is read. DescribeColor fails until Parse has
 * filled the table.
 */
#include "resources/CPDFIndexedColorSpace.h"

#include <string_view>

#include "document/CPDFParser.h"

bool CPDFIndexedColorSpace::Parse(CPDFParser& parser) {
  if (!ReadNested(parser, Place::IndexedBase, *this, base_)) return false;
  SetComponentCount(base_->ComponentCount());
  if (!parser.ReadInteger(&hival_)) return FailFrom(parser);
  // Both ends are legal: 0 gives one entry, 255 gives 256.
  if (hival_ < 0 || hival_ > 255) return Fail(PDFStatusSyntax, "colorspace-indexed-hival");
  // The table checks its own counts (a base of two components has none).
  table_ = std::make_unique<CPDFColorTable>(hival_ + 1, base_->ComponentCount());
  std::string_view rest;
  if (!parser.PeekToken(rest)) return FailFrom(parser);
  // A single '<' opens a hex string; "<<" goes on to Load at the end.
  if (rest.size() >= 1 && rest[0] == '<' && (rest.size() < 2 || rest[1] != '<')) {
    if (!table_->ParseHexString(parser)) return FailFrom(*table_);
    return true;
  }
  if (!rest.empty() && rest[0] == '(') {
    // The tolerant reader takes the literal string matplotlib writes.
    if (!parser.Tolerant()) return Fail(PDFStatusSyntax, "colorspace-table-form");
    if (!table_->ParseLiteralString(parser)) return FailFrom(*table_);
    return true;
  }
  if (!table_->Load(parser, LoadKind::Dictionary, false)) return FailFrom(*table_);
  return true;
}

bool CPDFIndexedColorSpace::DescribeColor(PDFColor* color) {
  if (color == nullptr) return Fail(PDFStatusInternal, "colorspace-null-argument");
  if (table_ == nullptr || table_->Bytes().empty()) return Fail(PDFStatusInternal, "colorspace-indexed-incomplete");
  color->family = PDFColorFamilyIndexed;
  color->indexed.index = 0;
  color->indexed.entryCount = table_->EntryCount();
  color->indexed.baseComponents = table_->ComponentCount();
  color->indexed.table = table_->Bytes().data();
  return true;
}
