#include "resources/CPDFSimpleFontSubtype.h"

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"

bool CPDFSimpleFontSubtype::Parse(CPDFParser& parser) {
  static constexpr auto kKeys = PDFJoinKeys(kCommonKeys, {{"/FontDescriptor", kCommonKeyCount}});
  CPDFDictionaryScanner scan(parser, *this, kKeys);
  for (int key; (key = scan.Next()) >= 0;) {
    if (key < kCommonKeyCount) {
      if (!ReadCommonKey(parser, key)) return false;
    } else {
      // /FontDescriptor, an indirect object (the tolerant mode also takes
      // one written in place).
      auto descriptor = std::make_unique<CPDFFontDescriptor>();
      if (!descriptor->Load(parser, LoadKind::Dictionary, !parser.Tolerant())) return FailFrom(*descriptor);
      descriptor_ = std::move(descriptor);
    }
  }
  if (scan.Failed()) return false;
  const Present present{scan.Seen(kBaseFont), scan.Seen(kFirstChar), scan.Seen(kLastChar), scan.Seen(kWidths),
                        scan.Seen(kCommonKeyCount)};
  if (!IsConsistent(present)) return Fail(PDFStatusSyntax, "font-keys-inconsistent");
  return true;
}

bool CPDFType1Font::IsConsistent(const Present& present) const {
  if (!present.baseFont) return false;
  if (IsStandardFont()) return true;
  return present.firstChar && present.lastChar && present.widths && present.descriptor && WidthCountMatches();
}

bool CPDFTrueTypeFont::IsConsistent(const Present& present) const {
  if (!present.baseFont) return false;
  if (present.firstChar) return present.lastChar && present.widths && WidthCountMatches();
  return !present.lastChar && !present.widths;
}
