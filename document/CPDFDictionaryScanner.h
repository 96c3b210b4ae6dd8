// The shared loop of every dictionary Parse: read tokens up to ">>", act on
// each recognised key at its first occurrence only, pass every other token
// over one at a time. In the tolerant mode a nested dictionary or array
// that is not a recognised key's value is passed over whole.
//
//   CPDFDictionaryScanner scan(parser, *this, {"/Type", "/Count"});
//   for (int key; (key = scan.Next()) >= 0;) {
//     switch (key) { ... }   // read the value; on failure set status, return false
//   }
//   if (scan.Failed()) return false;      // status already copied into *this
//   if (!scan.Seen(1)) return Fail(PDFStatusSyntax, "count-missing");
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "document/CPDFObject.h"

class CPDFParser;
class CPDFTokenSource;

class CPDFDictionaryScanner {
 public:
  static constexpr int kEnd = -1;     // ">>" reached
  static constexpr int kFailed = -2;  // token read failed; owner's status set
  static constexpr int kOther = -3;   // only with ReportOthers(): an unrecognised token

  CPDFDictionaryScanner(CPDFParser& parser, CPDFObject& owner, std::initializer_list<std::string_view> keys);
  // Any token source: the content stream scanner reads inline image
  // dictionaries with the same loop.
  CPDFDictionaryScanner(CPDFTokenSource& source, CPDFObject& owner, std::initializer_list<std::string_view> keys);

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

  // The first `count` keys also match tokens that merely begin with them
  // ("/K" takes "/Kx"); the others match whole tokens only.
  CPDFDictionaryScanner& PrefixKeys(size_t count) {
    prefixCount_ = count;
    return *this;
  }

  // The index of the next recognised key at its first occurrence, or kEnd, kFailed, kOther.
  int Next();
  // Matches text (part of an unrecognised token) against the keys not yet
  // seen, as Next does; the index of the key, now seen, or kOther.
  int Examine(std::string_view text);
  bool Seen(int key) const { return key >= 0 && key < 64 && (seen_ >> key) & 1u; }
  bool Failed() const { return failed_; }
  // Whether the source reads in the tolerant mode.
  bool Tolerant() const;
  bool Ended() const { return ended_; }
  // The token last read; valid until the next parser call.
  std::string_view Token() const { return token_; }

 private:
  // Tolerant mode: reads to the end of a nested value whose opening was the last token.
  bool PassOverNested();

  CPDFTokenSource& source_;
  CPDFObject& owner_;
  std::string_view end_ = ">>";
  std::vector<std::string_view> keys_;
  uint64_t seen_ = 0;
  size_t prefixCount_ = 0;
  bool reportOthers_ = false;
  bool failed_ = false;
  bool ended_ = false;
  bool started_ = false;  // a token has been read
  std::string_view token_;
};
