#include "resources/CPDFType3Font.h"

#include <initializer_list>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"

namespace {

// After the common keys.
enum Key { kFontBBox = 5, kCharProcs, kFontMatrix, kResources };

}  // namespace

bool CPDFType3Font::Parse(CPDFParser& parser) {
  static constexpr auto kKeys = PDFJoinKeys(
      kCommonKeys,
      {{"/FontBBox", kFontBBox}, {"/CharProcs", kCharProcs}, {"/FontMatrix", kFontMatrix}, {"/Resources", kResources}});
  CPDFDictionaryScanner scan(parser, *this, kKeys);
  for (int key; (key = scan.Next()) >= 0;) {
    if (key < kCommonKeyCount) {
      if (!ReadCommonKey(parser, key)) return false;
      continue;
    }
    // /CharProcs, /FontMatrix and /Resources only have to be there; their
    // values are passed over token by token, so a direct dictionary value
    // ends the scan at its own ">>".
    if (key == kFontBBox && !fontBBox_.ParseFontBox(parser)) return FailFrom(fontBBox_);
  }
  if (scan.Failed()) return false;
  for (int key :
       std::initializer_list<int>{kFirstChar, kLastChar, kWidths, kCharProcs, kFontBBox, kFontMatrix, kEncoding}) {
    if (!scan.Seen(key)) return Fail(PDFStatusSyntax, "type3-key-missing");
  }
  if (!WidthCountMatches()) return Fail(PDFStatusSyntax, "widths-count");
  return true;
}

bool CPDFType3Font::GetFontInfo(PDFFontInfo* info) {
  if (!baseFont_) baseFont_.emplace("Times-Roman");
  return CPDFFontSubtype::GetFontInfo(info);
}
