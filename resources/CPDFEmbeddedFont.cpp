#include "resources/CPDFEmbeddedFont.h"

#include <cstring>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"

bool CPDFEmbeddedFont::Parse(CPDFParser& parser) {
  Lengths lengths;
  int32_t* const values[] = {&lengths.length, nullptr, nullptr, &lengths.length1, &lengths.length2, &lengths.length3};
  CPDFDictionaryScanner scan(parser, *this,
                             {"/Length", "/Filter", "/DecodeParms", "/Length1", "/Length2", "/Length3", "/Subtype"});
  for (int key; (key = scan.Next()) >= 0;) {
    const Key which = static_cast<Key>(key);
    if (!ReadsKey(which)) continue;
    switch (which) {
      case kFilter:
      case kDecodeParms:
        // Filtered programs are decoded once the filter pipeline is wired in.
        return Fail(PDFStatusInternal);
      case kSubtype:
        if (!ReadSubtype(parser)) return false;
        break;
      default:
        if (!parser.ReadInteger(values[which])) return FailFrom(parser);
        break;
    }
    lengths.seen[which] = true;
  }
  if (scan.Failed()) return false;
  if (!CheckDictionary(lengths)) return false;
  const char* token = parser.NextToken();
  if (token == nullptr) return FailFrom(parser);
  if (std::strcmp(token, "stream") != 0) return Fail(PDFStatusSyntax);
  int64_t offset = 0;
  const uint8_t* bytes = nullptr;
  if (!parser.StreamDataOffset(offset) || !parser.ViewBytes(offset, lengths.length, bytes)) return FailFrom(parser);
  decodedLength_ = static_cast<uint64_t>(lengths.length);
  return CheckDecoded(lengths, decodedLength_);
}

bool CPDFEmbeddedType1Font::CheckDictionary(const Lengths& lengths) {
  if (!lengths.seen[kLength] || !lengths.seen[kLength1] || !lengths.seen[kLength2] || !lengths.seen[kLength3]) {
    return Fail(PDFStatusSyntax);
  }
  if (lengths.length == 0 || lengths.length1 == 0 || lengths.length2 == 0) return Fail(PDFStatusSyntax);
  return true;
}

bool CPDFEmbeddedTrueTypeFont::CheckDictionary(const Lengths& lengths) {
  if (!lengths.seen[kLength] || !lengths.seen[kLength1]) return Fail(PDFStatusSyntax);
  if (lengths.length == 0 || lengths.length1 == 0) return Fail(PDFStatusSyntax);
  return true;
}

bool CPDFEmbeddedTrueTypeFont::CheckDecoded(const Lengths& lengths, uint64_t decodedLength) {
  // /Length1 is the program's length before encoding: a shorter result means
  // the data was cut off.
  if (lengths.length1 > 0 && decodedLength < static_cast<uint64_t>(lengths.length1)) return Fail(PDFStatusSyntax);
  return true;
}

bool CPDFEmbeddedCustomFont::ReadSubtype(CPDFParser& parser) {
  const char* token = parser.NextToken();
  if (token == nullptr) return FailFrom(parser);
  if (std::strcmp(token, "/Type1C") == 0) kind_ = kType1C;
  else if (std::strcmp(token, "/CIDFontType0") == 0) kind_ = kCIDFontType0;
  else return Fail(PDFStatusSyntax);
  return true;
}

bool CPDFEmbeddedCustomFont::CheckDictionary(const Lengths& lengths) {
  if (!lengths.seen[kLength] || !lengths.seen[kSubtype] || lengths.length == 0) return Fail(PDFStatusSyntax);
  return true;
}
