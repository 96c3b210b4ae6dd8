/*
 * Turns one binary cross-reference section into table entries. Read collects the dictionary,
 * decodes the data, undoes any PNG predictor, checks the subsections against /Size and the decoded
 * length, and only then touches the parser's table. Sections must be read newest first: the first
 * call allocates the table, and later calls fill only entries still undefined. Every failure ends
 * up in this object's own status, copied from whichever helper reported it.
 */
#include "document/CPDFXRefStream.h"

#include <cstring>
#include <vector>

#include "document/CPDFBuffer.h"
#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "document/PDFNumbers.h"
#include "filters/CPDFStreamDictionary.h"
#include "filters/PDFLoadStream.h"
#include "resources/PDFImageSamples.h"

namespace {

// Checks the form only: an optional sign, then at least one digit up to the end of the token. "-5"
// passes, so callers test the range themselves; a lone "+" does not.
bool IsInteger(const char* text) {
  if (*text == '+' || *text == '-') ++text;
  if (*text == '\0') return false;
  for (; *text != '\0'; ++text) {
    if (*text < '0' || *text > '9') return false;
  }
  return true;
}

// Reads "[" integers "]" into values; at most `limit` of them.
bool ReadIntegerArray(CPDFParser& parser, CPDFObject& owner, std::vector<int64_t>& values, size_t limit) {
  const char* token = parser.NextToken();
  if (token == nullptr) return owner.FailFrom(parser);
  if (std::strcmp(token, "[") != 0) return owner.Fail(PDFStatusSyntax, "xref-stream-array");
  for (;;) {
    token = parser.NextToken();
    if (token == nullptr) return owner.FailFrom(parser);
    if (std::strcmp(token, "]") == 0) return true;
    // Tested after the closing bracket, so exactly `limit` values are accepted: a /W of three
    // passes and a fourth value fails.
    if (values.size() >= limit) return owner.Fail(PDFStatusSyntax, "xref-stream-array-long");
    if (!IsInteger(token)) return owner.Fail(PDFStatusSyntax, "xref-stream-array-value");
    values.push_back(PDFParseInteger(token));
  }
}

// Big-endian: the bytes 01 2C give 1 * 256 + 44 = 300. A width of 0 reads nothing and gives 0;
// widths up to 8 fit the result without losing bits.
uint64_t Field(const uint8_t* bytes, int64_t width) {
  uint64_t value = 0;
  for (int64_t i = 0; i < width; ++i) value = value << 8 | bytes[i];
  return value;
}

}  // namespace

bool CPDFXRefStream::Read(CPDFParser& parser, int64_t offset, bool first, int64_t& prev) {
  prev = 0;
  if (!parser.SeekTo(offset)) return FailFrom(parser);
  if (!parser.NextLine()) return FailFrom(parser);
  const int64_t headerOffset = parser.LineOffset();
  // "N G obj" and the dictionary's "<<".
  const char* token = nullptr;
  for (int i = 0; i < 4; ++i) {
    token = parser.NextToken();
    if (token == nullptr) return FailFrom(parser);
    const bool ok = i < 2 ? IsInteger(token) : std::strcmp(token, i == 2 ? "obj" : "<<") == 0;
    if (!ok) return Fail(PDFStatusSyntax, "xref-stream-header");
  }

  // Numbering starts at kKeyCount so these keys cannot collide with the stream dictionary's own,
  // which share the same scan.
  enum { kType = CPDFStreamDictionary::kKeyCount, kSize, kW, kIndex, kPrev };
  static constexpr auto kKeys =
      PDFJoinKeys(CPDFStreamDictionary::kStreamKeys,
                  {{"/Type", kType}, {"/Size", kSize}, {"/W", kW}, {"/Index", kIndex}, {"/Prev", kPrev}});
  CPDFStreamDictionary stream;
  CPDFDictionaryScanner scan(parser, *this, kKeys);
  int64_t size = 0;
  std::vector<int64_t> widths;
  std::vector<int64_t> index;
  bool isXRef = false;
  for (int key; (key = scan.Next()) >= 0;) {
    if (CPDFStreamDictionary::IsStreamKey(key)) {
      if (!stream.ReadKey(parser, key)) return FailFrom(stream);
      continue;
    }
    if (key == kW) {
      if (!ReadIntegerArray(parser, *this, widths, 3)) return false;
      continue;
    }
    if (key == kIndex) {
      if (!ReadIntegerArray(parser, *this, index, 2 * kMaxSubsections)) return false;
      continue;
    }
    token = parser.NextToken();
    if (token == nullptr) return FailFrom(parser);
    if (key == kType) {
      isXRef = std::strcmp(token, "/XRef") == 0;
    } else {
      if (!IsInteger(token)) return Fail(PDFStatusSyntax, key == kSize ? "xref-stream-size" : "xref-stream-prev");
      (key == kSize ? size : prev) = PDFParseInteger(token);
    }
  }
  // A negative key ends the loop both at the end of the dictionary and on an error; this tells the
  // two apart.
  if (scan.Failed()) return false;
  if (!isXRef) return Fail(PDFStatusSyntax, "xref-stream-type");
  if (size <= 0) return Fail(PDFStatusSyntax, "xref-stream-size");
  if (prev < 0) return Fail(PDFStatusSyntax, "xref-stream-prev");
  if (widths.size() != 3) return Fail(PDFStatusSyntax, "xref-stream-w");
  int64_t entryWidth = 0;
  for (int64_t width : widths) {
    if (width < 0 || width > kMaxFieldWidth) return Fail(PDFStatusSyntax, "xref-stream-w");
    entryWidth += width;
  }
  // Only the type field has a default when its width is 0. Requiring the second field also keeps
  // entryWidth at 1 or more, which the division for capacity relies on.
  if (widths[1] == 0) return Fail(PDFStatusSyntax, "xref-stream-w");
  if (index.empty()) index = {0, size};
  // The loops below read index[i + 1], which an odd count would put past the end.
  if (index.size() % 2 != 0) return Fail(PDFStatusSyntax, "xref-stream-index");

  CPDFBuffer data;
  if (!stream.LoadData(parser, data)) return FailFrom(stream);
  const CPDFDecodeParms& parms = stream.DecodeParms();
  // Each PNG row is stored with one leading tag byte. With 5 columns, 1 color and 8 bits, rowSize
  // is 5 and a stored row 6 bytes, so 60 bytes are 10 rows and 50 bytes are expected back.
  if (parms.Predictor() >= 10) {
    if (parms.Colors() <= 0 || parms.BitsPerComponent() <= 0 || parms.Columns() <= 0) {
      return Fail(PDFStatusSyntax, "xref-stream-predictor");
    }
    const uint64_t pixelBits = static_cast<uint64_t>(parms.Colors()) * static_cast<uint64_t>(parms.BitsPerComponent());
    PDFPredictedRows rows;
    rows.bytesPerPixel = (pixelBits + 7) / 8;
    rows.rowSize = (static_cast<uint64_t>(parms.Columns()) * pixelBits + 7) / 8;
    const uint64_t rowCount = data.Size() / (rows.rowSize + 1);
    if (data.Size() % (rows.rowSize + 1) != 0) return Fail(PDFStatusSyntax, "xref-stream-predictor-rows");
    rows.expected = rowCount * rows.rowSize;
    if (!PDFUndoPNGPredictors(data.Bytes(), rows, *this)) return false;
  } else if (parms.Predictor() != 1) {
    return Fail(PDFStatusSyntax, "xref-stream-predictor");
  }
  // Every subsection inside /Size, and all their entries inside the decoded
  // data, before the table is sized or filled.
  const uint64_t capacity = data.Size() / static_cast<uint64_t>(entryWidth);
  uint64_t total = 0;
  for (size_t i = 0; i < index.size(); i += 2) {
    const int64_t start = index[i];
    const int64_t count = index[i + 1];
    // Comparing with size - start avoids the sum start + count, which could overflow.
    if (start < 0 || count < 0 || start > size || count > size - start) {
      return Fail(PDFStatusSyntax, "xref-stream-index-range");
    }
    // total never exceeds capacity, so the subtraction cannot wrap. With /W [1 2 1] and 40 bytes,
    // capacity is 10, and /Index [0 3 7 5] uses 8 of it.
    if (static_cast<uint64_t>(count) > capacity - total) return Fail(PDFStatusSyntax, "xref-stream-short");
    total += static_cast<uint64_t>(count);
  }

  CPDFXRefTable& table = parser.XRefTable();
  if (first) {
    if (!table.Allocate(size, parser.ViewSize())) return FailFrom(table);
    parser.SetNewestTrailer(headerOffset, true);
  }
  const uint64_t maxOffset = static_cast<uint64_t>(parser.DataLimit() + 1);
  const int64_t entryCount = table.EntryCount();
  const uint8_t* bytes = data.Data();
  for (size_t i = 0; i < index.size(); i += 2) {
    // bytes advances in the loop header so that every `continue` below still steps over one whole
    // entry.
    for (int64_t number = index[i]; number < index[i] + index[i + 1]; ++number, bytes += entryWidth) {
      // An older section may list objects past the newest /Size: they are
      // not in the document.
      if (number >= entryCount) continue;
      CPDFXRefEntry* entry = table.GetEntry(number);
      if (entry == nullptr) return FailFrom(table);
      if (entry->IsDefined()) continue;  // newest definition wins
      // Without a type field every entry is type 1. With /W [1 2 1], the bytes 01 01 2C 00 read as
      // type 1, offset 300, generation 0.
      const uint64_t type = widths[0] == 0 ? 1 : Field(bytes, widths[0]);
      const uint64_t second = Field(bytes + widths[0], widths[1]);
      const uint64_t third = Field(bytes + widths[0] + widths[1], widths[2]);
      if (type > 2) continue;  // an unknown kind of entry is a null object
      // The field may be eight bytes wide, but the table keeps 32 bits of it.
      if (third > UINT32_MAX) return Fail(PDFStatusSyntax, "xref-stream-generation");
      if (type == 2) {
        // The containing stream must itself have a number in the table; the bound also makes the
        // cast to 32 bits lossless.
        if (second >= static_cast<uint64_t>(entryCount))
          return Fail(PDFStatusSyntax, "xref-stream-object-stream-number");
        if (!table.DefineStored(*entry, static_cast<uint32_t>(second), static_cast<uint32_t>(third))) {
          return FailFrom(table);
        }
        continue;
      }
      if (type == 1 && second > maxOffset) return Fail(PDFStatusSyntax, "xref-entry-offset-past-end");
      // Offset 0 marks a type 1 entry free as well. A free entry still counts as defined, so an
      // older section cannot bring the object back.
      const char kind = type == 0 || second == 0 ? 'f' : 'n';
      const int64_t where = type == 0 ? 0 : static_cast<int64_t>(second);
      if (!table.Define(*entry, where, static_cast<uint32_t>(third), kind)) return FailFrom(table);
    }
  }
  return true;
}
