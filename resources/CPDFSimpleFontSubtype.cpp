/*
 * Reads the dictionary of a font that has a descriptor, then judges whether the keys found fit
 * together. Parse only records which keys were seen; the font kind's Inconsistency decides at the
 * end, so the order of keys does not affect that test.
 */
#include "resources/CPDFSimpleFontSubtype.h"

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"

bool CPDFSimpleFontSubtype::Parse(CPDFParser& parser) {
  // /FontDescriptor takes the first index after the common keys, so comparing with kCommonKeyCount
  // is enough to tell the two groups apart.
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
  // The loop stops on any negative key, at the end as well as on failure; this test separates the
  // two.
  if (scan.Failed()) return false;
  // The values must follow the field order of Present: all are bool, so a swapped pair would still
  // compile.
  const Present present{scan.Seen(kBaseFont), scan.Seen(kFirstChar), scan.Seen(kLastChar), scan.Seen(kWidths),
                        scan.Seen(kCommonKeyCount)};
  if (const char* reason = Inconsistency(present)) return Fail(PDFStatusSyntax, reason);
  return true;
}

const char* CPDFType1Font::Inconsistency(const Present& present) const {
  if (!present.baseFont) return "font-no-basefont";
  if (IsStandardFont()) return nullptr;
  if (!present.firstChar || !present.lastChar || !present.widths || !present.descriptor) return "font-keys-missing";
  return WidthCountMatches() ? nullptr : "widths-count";
}

// With none of the three width keys the font passes; /Widths alone fails, and all three go on to
// the count test. The descriptor is not consulted.
const char* CPDFTrueTypeFont::Inconsistency(const Present& present) const {
  if (!present.baseFont) return "font-no-basefont";
  if (!present.firstChar) return present.lastChar || present.widths ? "font-keys-missing" : nullptr;
  if (!present.lastChar || !present.widths) return "font-keys-missing";
  return WidthCountMatches() ? nullptr : "widths-count";
}
