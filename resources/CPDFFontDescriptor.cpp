/*
 * Reads a font descriptor key by key: a scanner matches each key against a table and returns its
 * number, and a switch reads the value that follows. Plain metrics share one path through a table
 * of field pointers, while flags, box, name and font program have their own readers. The scanner
 * also remembers which keys occurred, and strict reading checks that record at the end. Any
 * failure ends the parse at once and leaves the fields filled so far as they are.
 */
#include "resources/CPDFFontDescriptor.h"

#include <cstring>
#include <string_view>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "document/PDFNumbers.h"

namespace {

// The values double as indexes into the metrics table in Parse, so the order up to kXHeight must
// match that table.
enum Key {
  kType,
  kAscent,
  kCapHeight,
  kDescent,
  kFlags,
  kFontBBox,
  kItalicAngle,
  kStemV,
  kAvgWidth,
  kLeading,
  kMaxWidth,
  kMissingWidth,
  kStemH,
  kXHeight,
  kFontName,
  kCharSet,
  kFontFile,
  kFontFile2,
  kFontFile3,
};

constexpr CPDFDictionaryKey kKeys[] = {
    {"/Type", kType},
    {"/Ascent", kAscent},
    {"/CapHeight", kCapHeight},
    {"/Descent", kDescent},
    {"/Flags", kFlags},
    {"/FontBBox", kFontBBox},
    {"/ItalicAngle", kItalicAngle},
    {"/StemV", kStemV},
    {"/AvgWidth", kAvgWidth},
    {"/Leading", kLeading},
    {"/MaxWidth", kMaxWidth},
    {"/MissingWidth", kMissingWidth},
    {"/StemH", kStemH},
    {"/XHeight", kXHeight},
    {"/FontName", kFontName},
    {"/CharSet", kCharSet},
    {"/FontFile", kFontFile},
    {"/FontFile2", kFontFile2},
    {"/FontFile3", kFontFile3},
};

}  // namespace

bool CPDFFontDescriptor::Parse(CPDFParser& parser) {
  CPDFDictionaryScanner scan(parser, *this, kKeys);
  // Indexed by Key: kStemV is 7 and slot 7 points to stemV_. The null slots belong to kType,
  // kFlags and kFontBBox, which have their own cases and must not reach the default. The table
  // ends at kXHeight, so a key numbered after it needs its own case as well.
  int32_t* const metrics[] = {nullptr, &ascent_,   &capHeight_, &descent_,  nullptr,        nullptr, &italicAngle_,
                              &stemV_, &avgWidth_, &leading_,   &maxWidth_, &missingWidth_, &stemH_, &xHeight_};
  for (int key; (key = scan.Next()) >= 0;) {
    switch (key) {
      case kType: {
        const char* token = parser.NextToken();
        if (token == nullptr) return FailFrom(parser);
        if (std::strcmp(token, "/FontDescriptor") != 0) return Fail(PDFStatusSyntax, "font-descriptor-type");
        break;
      }
      case kFlags:
        if (!ReadFlags(parser)) return false;
        break;
      case kFontBBox:
        if (!fontBBox_.ParseFontBox(parser)) return FailFrom(fontBBox_);
        break;
      case kFontName:
        if (!ReadFontName(parser)) return false;
        break;
      // The value is stepped over as one token and not kept.
      case kCharSet:
        if (parser.NextToken() == nullptr) return FailFrom(parser);
        break;
      // Only the first font file key that the file's version admits is used;
      // the others are passed over like unknown keys.
      case kFontFile:
        if (embeddedFont_ == nullptr && !ReadEmbeddedFont(parser, std::make_unique<CPDFEmbeddedType1Font>())) {
          return false;
        }
        break;
      case kFontFile2:
        // When a font is already held or the version is below 1.1, the reader is not called and
        // the value is left for the scanner to pass over.
        if (embeddedFont_ == nullptr && parser.VersionAtLeast(1, 1) &&
            !ReadEmbeddedFont(parser, std::make_unique<CPDFEmbeddedTrueTypeFont>())) {
          return false;
        }
        break;
      case kFontFile3:
        if (embeddedFont_ == nullptr && parser.VersionAtLeast(1, 2) &&
            !ReadEmbeddedFont(parser, std::make_unique<CPDFEmbeddedCustomFont>())) {
          return false;
        }
        break;
      default: {
        const char* token = parser.NextToken();
        if (token == nullptr) return FailFrom(parser);
        *metrics[key] = PDFParseInt32(token);
        break;
      }
    }
  }
  // A negative key ends the loop both at the end of the dictionary and on an error; only this test
  // tells them apart. It comes before the tolerant return, so that tolerance covers missing keys
  // but not a failed scan.
  if (scan.Failed()) return false;
  // The tolerant reader takes a descriptor with keys missing, as renderers
  // do (pdfTeX of old left out /Type): the metrics stay 0.
  if (parser.Tolerant()) return true;
  // /FontName is not among the eight required keys; without it FontName() stays empty.
  for (int key : {kType, kAscent, kCapHeight, kDescent, kFlags, kFontBBox, kItalicAngle, kStemV}) {
    if (!scan.Seen(key)) return Fail(PDFStatusSyntax, "font-descriptor-key-missing");
  }
  return true;
}

bool CPDFFontDescriptor::ReadFlags(CPDFParser& parser) {
  const char* token = parser.NextToken();
  if (token == nullptr) return FailFrom(parser);
  const int32_t flags = PDFParseInt32(token);
  fixedPitch_ = flags & PDFFontFlagFixedPitch;
  serif_ = flags & PDFFontFlagSerif;
  symbolic_ = flags & PDFFontFlagSymbolic;
  script_ = flags & PDFFontFlagScript;
  nonsymbolic_ = flags & PDFFontFlagNonsymbolic;
  italic_ = flags & PDFFontFlagItalic;
  allCap_ = flags & PDFFontFlagAllCap;
  smallCap_ = flags & PDFFontFlagSmallCap;
  forceBold_ = flags & PDFFontFlagForceBold;
  // A font must declare at least one of the two. Flags of 34 (0x22) give serif 2 and nonsymbolic
  // 32 and pass; flags of 2 are refused, in tolerant reading too.
  if (symbolic_ == 0 && nonsymbolic_ == 0) return Fail(PDFStatusSyntax, "font-descriptor-flags");
  return true;
}

bool CPDFFontDescriptor::ReadFontName(CPDFParser& parser) {
  const char* token = parser.NextToken();
  if (token == nullptr) return FailFrom(parser);
  std::string_view name = token;
  if (name.size() < 2 || name[0] != '/') return Fail(PDFStatusSyntax, "font-descriptor-name");
  // A subset prefix ("ABCDEF+") is not part of the font's name.
  const size_t plus = name.find('+');
  // In "/ABCDEF+Times" the plus is at index 7, so the copy starts at 8 and gives "Times"; "/Times"
  // has none and starts at 1, behind the slash.
  fontName_ = name.substr(plus == std::string_view::npos ? 1 : plus + 1);
  return true;
}

bool CPDFFontDescriptor::ReadEmbeddedFont(CPDFParser& parser, std::unique_ptr<CPDFEmbeddedFont> font) {
  if (!font->Load(parser, LoadKind::Dictionary, false)) return FailFrom(*font);
  // Ownership passes to the descriptor only after a successful load, so a font that failed never
  // blocks or replaces anything in embeddedFont_.
  embeddedFont_ = std::move(font);
  return true;
}
