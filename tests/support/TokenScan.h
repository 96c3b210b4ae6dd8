// The tokens of a content stream as the scanner gives them one by one (Next)
// and as its token loop gives them (ForEachToken), with each value's bits and
// the status the scan ends with: the two must be the same for any bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "content/CPDFContentScanner.h"

struct ScannedToken {
  std::string text;
  bool inStream;
  bool plainDecimal;
  uint64_t number;
  bool operator==(const ScannedToken&) const = default;
};

struct TokenScan {
  std::vector<ScannedToken> tokens;
  PDFStatus status;
  std::string reason;
  bool operator==(const TokenScan&) const = default;
};

inline ScannedToken ScannedTokenOf(std::string_view text, bool inStream, bool plainDecimal, double number) {
  uint64_t bits = 0;
  std::memcpy(&bits, &number, sizeof bits);
  return ScannedToken{std::string(text), inStream, plainDecimal, bits};
}

inline void EndScan(const CPDFContentScanner& scanner, TokenScan& scan) {
  scan.status = scanner.Status();
  scan.reason = scanner.Reason() == nullptr ? "" : scanner.Reason();
}

inline TokenScan ScanByNext(const uint8_t* data, size_t size, bool tolerant) {
  CPDFContentScanner scanner;
  scanner.SetTolerant(tolerant);
  scanner.Open(data, size);
  TokenScan scan;
  for (CPDFContentScanner::Token token; scanner.Next(token);) {
    scan.tokens.push_back(ScannedTokenOf({token.text, token.length}, token.inStream, token.plainDecimal, token.number));
  }
  EndScan(scanner, scan);
  return scan;
}

// ended: whether the loop ran to the end (it always should: the sink takes
// every token).
inline TokenScan ScanByForEach(const uint8_t* data, size_t size, bool tolerant, bool* ended) {
  CPDFContentScanner scanner;
  scanner.SetTolerant(tolerant);
  scanner.Open(data, size);
  struct Sink {
    TokenScan& scan;
    bool Number(std::string_view number, double value) {
      scan.tokens.push_back(ScannedTokenOf(number, true, true, value));
      return true;
    }
    bool Word(const CPDFContentScanner::Token& token) {
      scan.tokens.push_back(
          ScannedTokenOf({token.text, token.length}, token.inStream, token.plainDecimal, token.number));
      return true;
    }
  };
  TokenScan scan;
  Sink sink{scan};
  *ended = scanner.ForEachToken(sink);
  EndScan(scanner, scan);
  return scan;
}
