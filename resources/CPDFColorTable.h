// The lookup table of an indexed space: entry-major bytes, one byte per
// component of the base space, read from a hexadecimal string or a stream
// (or, when tolerant, a literal string).
#pragma once

#include <cstdint>
#include <vector>

#include "document/CPDFDictionary.h"

class CPDFColorTable final : public CPDFDictionary {
 public:
  CPDFColorTable(int32_t entryCount, int32_t componentCount)
      : entryCount_(entryCount), componentCount_(componentCount) {}

  // The stream form, reached through Load: its dictionary and data.
  bool Parse(CPDFParser& parser) override;
  // The hexadecimal string form: exactly two digits per table byte.
  bool ParseHexString(CPDFParser& parser);
  // Tolerant mode: a literal string with at least the table's bytes.
  bool ParseLiteralString(CPDFParser& parser);

  int32_t EntryCount() const { return entryCount_; }
  int32_t ComponentCount() const { return componentCount_; }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  // Whether the string's token also held the "]" of the enclosing array.
  bool TookClosingBracket() const { return tookClosingBracket_; }

 private:
  // Entries times components, once the counts are known to be a table's.
  bool TableSize(size_t& size);

  int32_t entryCount_;
  int32_t componentCount_;
  std::vector<uint8_t> bytes_;
  bool tookClosingBracket_ = false;
};
