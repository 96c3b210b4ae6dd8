// The shared loop of every dictionary Parse: read tokens up to ">>", act on
// each recognised key at its first occurrence only, pass every other token
// over one at a time. In the tolerant mode keys and values alternate: the
// value of a key nobody reads (or of a recognised key whose caller takes
// nothing) is passed over whole, nested dictionaries and arrays included, and
// a name value is never taken for a key.
//
// A parser names its keys in one table of rows, each a name and the key the
// parser calls it by, so that no list depends on the order of another:
//
//   enum Key { kType, kCount };
//   constexpr CPDFDictionaryKey kKeys[] = {{"/Type", kType}, {"/Count", kCount}};
//   CPDFDictionaryScanner scan(parser, *this, kKeys);
//   for (int key; (key = scan.Next()) >= 0;) {
//     switch (key) { ... }   // read the value; on failure set status, return false
//   }
//   if (scan.Failed()) return false;      // status already copied into *this
//   if (!scan.Seen(kCount)) return Fail(PDFStatusSyntax, "count-missing");
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "document/CPDFObject.h"

class CPDFParser;
class CPDFTokenSource;

// One recognised key: its name in the file and the parser's number for it
// (0 to 63). Each row is taken at its first occurrence; rows that share a
// number are spellings of one key, each still taken once.
struct CPDFDictionaryKey {
  std::string_view name;
  int key;
};

// Rows shared by several parsers (the stream keys, the common keys of a
// family) followed by a parser's own, as one table.
template <size_t N, size_t M>
constexpr std::array<CPDFDictionaryKey, N + M> PDFJoinKeys(const CPDFDictionaryKey (&first)[N],
                                                           const CPDFDictionaryKey (&second)[M]) {
  std::array<CPDFDictionaryKey, N + M> rows{};
  for (size_t i = 0; i < N; ++i) rows[i] = first[i];
  for (size_t i = 0; i < M; ++i) rows[N + i] = second[i];
  return rows;
}

class CPDFDictionaryScanner {
 public:
  static constexpr int kEnd = -1;     // ">>" reached
  static constexpr int kFailed = -2;  // token read failed; owner's status set
  static constexpr int kOther = -3;   // only with ReportOthers(): an unrecognised token

  // The table is borrowed: it must outlive the scanner (a static table does).
  CPDFDictionaryScanner(CPDFParser& parser, CPDFObject& owner, std::span<const CPDFDictionaryKey> keys);
  // Any token source: the content stream scanner reads inline image
  // dictionaries with the same loop.
  CPDFDictionaryScanner(CPDFTokenSource& source, CPDFObject& owner, std::span<const CPDFDictionaryKey> keys);
  // A table that would die before the scanner is refused.
  template <size_t N>
  CPDFDictionaryScanner(CPDFParser&, CPDFObject&, std::array<CPDFDictionaryKey, N>&&) = delete;
  template <size_t N>
  CPDFDictionaryScanner(CPDFTokenSource&, CPDFObject&, std::array<CPDFDictionaryKey, N>&&) = delete;

  // The token that ends the dictionary instead of ">>" ("ID" for an inline
  // image); kEnd is returned for it.
  CPDFDictionaryScanner& EndAt(std::string_view end) {
    end_ = end;
    return *this;
  }

  // Also return kOther for every token that is not a first occurrence of a
  // key, so the caller can stop at tokens of its own (Token() holds it).
  CPDFDictionaryScanner& ReportOthers() {
    reportOthers_ = true;
    return *this;
  }

  // The first `count` rows also match tokens that merely begin with their
  // names ("/K" takes "/Kx"); the others match whole tokens only.
  CPDFDictionaryScanner& PrefixKeys(size_t count) {
    prefixCount_ = count;
    return *this;
  }

  // The key of the next recognised row at its first occurrence, or kEnd, kFailed, kOther.
  int Next();
  // Matches text (part of an unrecognised token) against the rows not yet
  // seen, as Next does; the key of the row, now seen, or kOther.
  int Examine(std::string_view text);
  // Whether a row with this key has been taken.
  bool Seen(int key) const { return key >= 0 && key < 64 && (seenKeys_ >> key) & 1u; }
  bool Failed() const { return failed_; }
  // Whether the source reads in the tolerant mode.
  bool Tolerant() const;
  bool Ended() const { return ended_; }
  // The token last read; valid until the next parser call.
  std::string_view Token() const { return token_; }

 private:
  // The next token into token_; false with the source's status in the owner.
  bool ReadToken();
  // Tolerant mode: reads to the end of a nested value whose opening was the last token.
  bool PassOverNested();
  // Tolerant mode: the caller is given a key whose value is next; Next
  // passes the value over if the caller takes nothing.
  int ValueAhead(int key);
  // Tolerant mode: passes over one value. False when it fails (failed_) or
  // when the dictionary ends instead (ended_).
  bool PassOverValue();

  CPDFTokenSource& source_;
  CPDFObject& owner_;
  std::string_view end_ = ">>";
  std::span<const CPDFDictionaryKey> keys_;
  uint64_t seenRows_ = 0;
  uint64_t seenKeys_ = 0;
  size_t prefixCount_ = 0;
  bool reportOthers_ = false;
  bool failed_ = false;
  bool ended_ = false;
  bool started_ = false;  // a token has been read
  bool valueAhead_ = false;
  uint64_t progressAtKey_ = 0;
  std::string_view token_;
};
