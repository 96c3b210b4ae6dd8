#include "resources/CPDFType0Font.h"

#include <string_view>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "document/CPDFParserState.h"

bool CPDFType0Font::Parse(CPDFParser& parser) {
  enum Key { kBaseFontKey, kEncodingKey, kDescendantFontsKey };
  static constexpr CPDFDictionaryKey kKeys[] = {
      {"/BaseFont", kBaseFontKey}, {"/Encoding", kEncodingKey}, {"/DescendantFonts", kDescendantFontsKey}};
  CPDFDictionaryScanner scan(parser, *this, kKeys);
  for (int key; (key = scan.Next()) >= 0;) {
    if (key == kBaseFontKey && !ReadCommonKey(parser, kBaseFont)) return false;
    if (key == kEncodingKey && !ReadEncoding(parser)) return false;
    // /DescendantFonts only has to be there: its value is passed over token
    // by token, so a descendant dictionary written in place ends the scan at
    // its own ">>".
  }
  if (scan.Failed()) return false;
  if (!scan.Seen(kBaseFontKey)) return Fail(PDFStatusSyntax, "text-type0-no-basefont");
  if (!scan.Seen(kEncodingKey)) return Fail(PDFStatusSyntax, "text-type0-no-encoding");
  if (!scan.Seen(kDescendantFontsKey)) return Fail(PDFStatusSyntax, "text-type0-no-descendants");
  return true;
}

bool CPDFType0Font::ReadEncoding(CPDFParser& parser) {
  const bool isReference = parser.IsReferenceAhead();
  if (!isReference && !parser.Ok()) return FailFrom(parser);
  CPDFNestingGuard nesting(parser);
  if (!nesting.Entered()) return FailFrom(parser);
  CPDFParserState atValue;
  if (isReference) {
    CPDFReference reference;
    if (!reference.ReadReference(parser)) return FailFrom(reference);
    if (!parser.Save(atValue)) return FailFrom(parser);
    if (!parser.SeekToObject(reference)) return FailFrom(parser);
  }
  std::string_view rest;
  if (!parser.PeekToken(rest)) return FailFrom(parser);
  if (!rest.empty() && rest[0] == '/') {
    const char* name = parser.NextToken();
    if (name == nullptr) return FailFrom(parser);
    cmapCode_ = PDFLookupCMapCode(name);
  } else if (!FindCMapName(parser)) {
    return false;
  }
  if (isReference && !parser.Restore(atValue)) return FailFrom(parser);
  return true;
}

bool CPDFType0Font::FindCMapName(CPDFParser& parser) {
  // An embedded CMap names itself somewhere in its dictionary or program; the
  // object's tokens are searched once, up to its "endobj", and the latest
  // /CMapName counts. The position is restored so the font dictionary's scan
  // goes on after the value.
  CPDFParserState start;
  if (!parser.Save(start)) return FailFrom(parser);
  bool found = false;
  for (;;) {
    const char* token = parser.NextToken();
    if (token == nullptr) return FailFrom(parser);
    std::string_view text = token;
    if (text == "endobj") break;
    if (text != "/CMapName") continue;
    const char* name = parser.NextToken();
    if (name == nullptr) return FailFrom(parser);
    found = true;
    text = name;
    cmapCode_ = PDFLookupCMapCode(text);
    // A /CMapName with no value before "endobj" ends the search there.
    if (text == "endobj") break;
  }
  if (!parser.Restore(start)) return FailFrom(parser);
  if (!found) return Fail(PDFStatusSyntax, "text-cmap-no-name");
  return true;
}

bool CPDFType0Font::GetFontInfo(PDFFontInfo* info) {
  if (!CPDFFontSubtype::GetFontInfo(info)) return false;
  info->cmap = cmapCode_;
  return true;
}
