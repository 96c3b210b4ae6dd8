#include "resources/CPDFColorTable.h"

#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "document/PDFNumbers.h"
#include "document/PDFStringBytes.h"
#include "filters/CPDFStreamDictionary.h"

bool CPDFColorTable::TableSize(size_t& size) {
  if (entryCount_ < 1 || entryCount_ > 256) return Fail(PDFStatusInternal, "colorspace-table-entries");
  if (componentCount_ != 1 && componentCount_ != 3 && componentCount_ != 4) {
    return Fail(PDFStatusInternal, "colorspace-table-components");
  }
  size = static_cast<size_t>(entryCount_) * static_cast<size_t>(componentCount_);
  return true;
}

bool CPDFColorTable::Parse(CPDFParser& parser) {
  size_t size = 0;
  if (!TableSize(size)) return false;
  // Reached through the load protocol, which took the value's first token:
  // anything but a stream dictionary is no lookup table.
  if (parser.Token() != "<<") return Fail(PDFStatusSyntax, "colorspace-table-form");
  CPDFStreamDictionary stream;
  CPDFDictionaryScanner scan(parser, *this, CPDFStreamDictionary::kStreamKeys);
  for (int key; (key = scan.Next()) >= 0;) {
    if (!stream.ReadKey(parser, key)) return FailFrom(stream);
  }
  if (scan.Failed()) return false;
  if (!stream.LoadData(parser, stream.Data())) return FailFrom(stream);
  if (stream.Data().Size() < size) return Fail(PDFStatusSyntax, "colorspace-table-short");
  bytes_ = stream.Data().Detach();
  return true;
}

bool CPDFColorTable::ParseHexString(CPDFParser& parser) {
  size_t size = 0;
  if (!TableSize(size)) return false;
  const char* token = parser.NextToken();
  if (token == nullptr) return FailFrom(parser);
  if (token[0] != '<') return Fail(PDFStatusSyntax, "colorspace-table-form");
  std::string_view text(token + 1);
  if (text.empty()) {
    if ((token = parser.NextToken()) == nullptr) return FailFrom(parser);
    text = token;
  }
  // Exactly two digits per byte, across as many tokens as they take.
  std::vector<uint8_t> bytes(size);
  const size_t digits = 2 * size;
  for (size_t gathered = 0; gathered < digits;) {
    if (text.empty()) {
      if ((token = parser.NextToken()) == nullptr) return FailFrom(parser);
      text = token;
      continue;
    }
    const int value = PDFHexDigitValue(text[0]);
    if (value < 0) return Fail(PDFStatusSyntax, "colorspace-table-digit");
    text.remove_prefix(1);
    uint8_t& byte = bytes[gathered / 2];
    byte = static_cast<uint8_t>(gathered % 2 == 0 ? value << 4 : byte | value);
    ++gathered;
  }
  if (text.empty()) {
    if ((token = parser.NextToken()) == nullptr) return FailFrom(parser);
    text = token;
  }
  // A string that closes its array keeps the "]" in its own token: the "]"
  // is taken here, and the array's reader is told.
  if (text == ">]") {
    tookClosingBracket_ = true;
  } else if (text != ">") {
    return Fail(PDFStatusSyntax, "colorspace-table-end");
  }
  bytes_ = std::move(bytes);
  return true;
}

bool CPDFColorTable::ParseLiteralString(CPDFParser& parser) {
  size_t size = 0;
  if (!TableSize(size)) return false;
  if (parser.NextToken() == nullptr) return FailFrom(parser);
  // The token holds the whole string, escapes and NUL bytes included.
  std::optional<std::string> bytes = PDFStringBytes(parser.Token());
  if (!bytes || parser.Token().front() != '(') return Fail(PDFStatusSyntax, "colorspace-table-form");
  if (bytes->size() < size) return Fail(PDFStatusSyntax, "colorspace-table-short");
  bytes_.assign(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(size));
  return true;
}
