/*
 * Reads an encoding dictionary into an optional predefined base and a list of code and glyph name
 * pairs. Parse walks the keys and hands the array to ReadDifferences, which looks among the
 * parser's shared objects when the value is a reference and otherwise has TakeDifferences check
 * and convert the tokens. The finished list is held through a shared pointer to const, so
 * encodings that name the same array can use one copy.
 */
#include "resources/CPDFCustomFontEncoding.h"

#include <cstring>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "document/CPDFParserState.h"
#include "document/CPDFStringArray.h"
#include "document/PDFNumbers.h"

namespace {

enum Key { kType, kBaseEncoding, kDifferences };
constexpr CPDFDictionaryKey kKeys[] = {
    {"/Type", kType}, {"/BaseEncoding", kBaseEncoding}, {"/Differences", kDifferences}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool CPDFCustomFontEncoding::Parse(CPDFParser& parser) {
  CPDFDictionaryScanner scan(parser, *this, kKeys);
  for (int key; (key = scan.Next()) >= 0;) {
    switch (key) {
      case kType: {
        const char* token = parser.NextToken();
        if (token == nullptr) return FailFrom(parser);
        // The key may be absent, but a value other than /Encoding is refused.
        if (std::strcmp(token, "/Encoding") != 0) return Fail(PDFStatusSyntax, "encoding-type");
        break;
      }
      case kBaseEncoding: {
        const char* token = parser.NextToken();
        if (token == nullptr) return FailFrom(parser);
        base_ = CreatePredefined(token);
        if (base_ == nullptr) return Fail(PDFStatusSyntax, "encoding-base-unknown");
        break;
      }
      case kDifferences:
        if (!ReadDifferences(parser)) return false;
        break;
    }
  }
  return !scan.Failed();
}

const std::vector<CPDFEncodingDifference>& CPDFCustomFontEncoding::Differences() const {
  static const DifferenceList kNone;
  return differences_ ? *differences_ : kNone;
}

bool CPDFCustomFontEncoding::ReadDifferences(CPDFParser& parser) {
  // An array given by reference is read once per document.
  CPDFReference reference;
  // Reading the reference moves the parser past it. When the lookup finds nothing, the array has
  // to be read from the value's start, so that position is saved first.
  CPDFParserState atValue;
  const bool isReference = parser.IsReferenceAhead();
  if (!isReference && !parser.Ok()) return FailFrom(parser);
  if (isReference) {
    if (!parser.Save(atValue)) return FailFrom(parser);
    if (!reference.ReadReference(parser)) return FailFrom(reference);
    differences_ =
        parser.Shared().Find<DifferenceList>(PDFSharedKind::EncodingDifferences, reference, parser.Nesting());
    if (differences_ != nullptr) return true;
    if (!parser.Restore(atValue)) return FailFrom(parser);
  }
  CPDFStringArray items;
  if (!items.ReadTokenArray(parser, "[", "]")) return FailFrom(items);
  auto differences = std::make_shared<DifferenceList>();
  if (!TakeDifferences(items, *differences)) return false;
  if (isReference) {
    // Kept only once the conversion has succeeded, and before the move below empties the local
    // pointer. An array written in place has no reference to be found by.
    parser.Shared().Keep<DifferenceList>(PDFSharedKind::EncodingDifferences, reference, parser.Nesting(), differences);
  }
  differences_ = std::move(differences);
  return true;
}

// The first pass checks the items and counts the names; the second builds the pairs. A number sets
// the code of the next name, and a name without one takes the code after the previous name's: [39
// /quotesingle 96 /grave /a] gives 39, 96 and 97. An empty array is valid and gives no pairs.
bool CPDFCustomFontEncoding::TakeDifferences(const CPDFStringArray& items, DifferenceList& differences) {
  const size_t count = items.Count();
  if (count == 0) return true;
  size_t names = 0;
  for (size_t i = 0; i < count; ++i) {
    const char* item = items.Item(i);
    if (item[0] == '/')
      ++names;
    else if (!IsDigit(item[0]))
      return Fail(PDFStatusSyntax, "differences-item");
  }
  if (names == 0 || items.Item(0)[0] == '/') return Fail(PDFStatusSyntax, "differences-no-code");

  differences.reserve(names);
  // Codes are 8-bit: a larger number keeps its low byte and the code after
  // 255 wraps to 0.
  uint8_t code = 0;
  bool pending = false;
  for (size_t i = 0; i < count; ++i) {
    const std::string& item = items.ItemString(i);
    if (item[0] != '/') {
      if (pending) return Fail(PDFStatusSyntax, "differences-code-without-name");
      // The item starts with a digit here, as the first pass made sure. 300 is stored as 44.
      code = static_cast<uint8_t>(static_cast<uint64_t>(PDFParseInteger(item)) & 0xFFu);
      pending = true;
      continue;
    }
    if (!pending) code = static_cast<uint8_t>(code + 1);
    pending = false;
    differences.emplace_back(code, item);
  }
  return true;
}
