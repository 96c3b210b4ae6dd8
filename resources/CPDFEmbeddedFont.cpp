/*
 * Checks an embedded font program without keeping it. The base class's Parse runs the same steps
 * for each kind of program: read the keys, test the dictionary, decode the data, test the decoded
 * length. The derived classes choose which extra keys are read and supply the tests, working from
 * the values and seen marks gathered in Lengths.
 */
#include "resources/CPDFEmbeddedFont.h"

#include <cstring>

#include "document/CPDFBuffer.h"
#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "filters/CPDFStreamDictionary.h"

bool CPDFEmbeddedFont::Parse(CPDFParser& parser) {
  // The stream keys come first, with the numbers the stream dictionary uses.
  static constexpr auto kKeys =
      PDFJoinKeys(CPDFStreamDictionary::kStreamKeys,
                  {{"/Length1", kLength1}, {"/Length2", kLength2}, {"/Length3", kLength3}, {"/Subtype", kSubtype}});
  CPDFStreamDictionary stream;
  Lengths lengths;
  // Indexed by key number, so the order must follow the Key enum: /Length2 is key 4 and lands in
  // length2. The three stream keys have no target here, and /Subtype is handled before the table
  // is used.
  int32_t* const values[] = {nullptr, nullptr, nullptr, &lengths.length1, &lengths.length2, &lengths.length3};
  CPDFDictionaryScanner scan(parser, *this, kKeys);
  for (int key; (key = scan.Next()) >= 0;) {
    const Key which = static_cast<Key>(key);
    if (CPDFStreamDictionary::IsStreamKey(key)) {
      if (!stream.ReadKey(parser, key)) return FailFrom(stream);
    } else if (!ReadsKey(which)) {
      // A key this class does not read is not marked as seen, so the tests cannot mistake it for
      // one that was read.
      continue;
    } else if (which == kSubtype) {
      if (!ReadSubtype(parser)) return false;
    } else if (!parser.ReadInteger(values[which])) {
      return FailFrom(parser);
    }
    lengths.seen[which] = true;
  }
  if (scan.Failed()) return false;
  lengths.length = stream.Length();
  // Done before the data is loaded, so a dictionary without the needed keys is refused before
  // decoding.
  if (!CheckDictionary(lengths)) return false;
  // The program is decoded in full to prove it intact, then dropped.
  CPDFBuffer program;
  if (!stream.LoadData(parser, program)) return FailFrom(stream);
  decodedLength_ = program.Size();
  program.Release();
  return CheckDecoded(lengths, decodedLength_);
}

// /Length3 must be present but may be zero, unlike the other three lengths.
bool CPDFEmbeddedType1Font::CheckDictionary(const Lengths& lengths) {
  if (!lengths.seen[kLength] || !lengths.seen[kLength1] || !lengths.seen[kLength2] || !lengths.seen[kLength3]) {
    return Fail(PDFStatusSyntax, "font-file-length-missing");
  }
  if (lengths.length == 0 || lengths.length1 == 0 || lengths.length2 == 0)
    return Fail(PDFStatusSyntax, "font-file-length-zero");
  return true;
}

bool CPDFEmbeddedTrueTypeFont::CheckDictionary(const Lengths& lengths) {
  if (!lengths.seen[kLength] || !lengths.seen[kLength1]) return Fail(PDFStatusSyntax, "font-file-length-missing");
  if (lengths.length == 0 || lengths.length1 == 0) return Fail(PDFStatusSyntax, "font-file-length-zero");
  return true;
}

// With /Length1 1000, a program of 999 bytes is refused, while one of 1000 or more passes.
bool CPDFEmbeddedTrueTypeFont::CheckDecoded(const Lengths& lengths, uint64_t decodedLength) {
  // /Length1 is the program's length before encoding: a shorter result means
  // the data was cut off.
  if (lengths.length1 > 0 && decodedLength < static_cast<uint64_t>(lengths.length1))
    return Fail(PDFStatusSyntax, "font-file-cut-off");
  return true;
}

bool CPDFEmbeddedCustomFont::ReadSubtype(CPDFParser& parser) {
  const char* token = parser.NextToken();
  if (token == nullptr) return FailFrom(parser);
  if (std::strcmp(token, "/Type1C") == 0)
    kind_ = kType1C;
  else if (std::strcmp(token, "/CIDFontType0") == 0)
    kind_ = kCIDFontType0;
  else
    return Fail(PDFStatusSyntax, "font-file-subtype");
  return true;
}

bool CPDFEmbeddedCustomFont::CheckDictionary(const Lengths& lengths) {
  if (!lengths.seen[kLength] || !lengths.seen[kSubtype] || lengths.length == 0)
    return Fail(PDFStatusSyntax, "font-file-keys-missing");
  return true;
}
