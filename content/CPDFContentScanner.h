// The tokenizer of content streams. It reads decoded stream bytes with rules
// of its own (the document parser's line-oriented words do not apply here):
// white space ends plain tokens, and strings, hexadecimal strings and arrays
// come back as single tokens with their brackets. In the tolerant mode words
// also end at delimiters, and strings may hold balanced parentheses and line
// ends.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "document/CPDFTokenSource.h"
#include "document/PDFNumbers.h"

namespace content_scanner_detail {

enum : uint8_t { kContentSpace = 1, kPdfSpace = 2, kPdfDelimiter = 4, kPlainStart = 8 };

inline constexpr std::array<uint8_t, 256> kByteClass = [] {
  std::array<uint8_t, 256> classes{};
  // Form feed and NUL are deliberately not white space in content streams.
  for (const size_t c : {9u, 10u, 11u, 13u, 32u}) classes[c] = kContentSpace;
  // The tolerant mode reads white space and delimiters as the PDF format
  // defines them.
  for (const size_t c : {0u, 9u, 10u, 12u, 13u, 32u}) classes[c] = static_cast<uint8_t>(classes[c] | kPdfSpace);
  for (const char c : {'(', ')', '<', '>', '[', ']', '{', '}', '/', '%'}) {
    classes[static_cast<uint8_t>(c)] = kPdfDelimiter;
  }
  // The first bytes of strict plain tokens other than "<<".
  for (size_t c = 0; c < 256; ++c) {
    if ((classes[c] & kContentSpace) == 0 && c != '[' && c != '(' && c != '<' && c != '%') {
      classes[c] = static_cast<uint8_t>(classes[c] | kPlainStart);
    }
  }
  return classes;
}();

// The content white space of kByteClass as a bit mask (checked against it
// below): testing a byte this way needs no second load.
inline constexpr uint64_t kContentSpaceMask =
    uint64_t{1} << 9 | uint64_t{1} << 10 | uint64_t{1} << 11 | uint64_t{1} << 13 | uint64_t{1} << 32;
constexpr bool IsContentSpaceByte(uint8_t c) { return c <= 32 && ((kContentSpaceMask >> c) & 1) != 0; }
static_assert([] {
  for (size_t c = 0; c < 256; ++c) {
    if (IsContentSpaceByte(static_cast<uint8_t>(c)) != ((kByteClass[c] & kContentSpace) != 0)) return false;
  }
  return true;
}());

}  // namespace content_scanner_detail

class CPDFContentScanner final : public CPDFTokenSource {
 public:
  // Starts scanning a view of decoded bytes that outlives the scan. A null view
  // with a non-zero size leaves the scanner unusable (status 19 on the first
  // token).
  void Open(const uint8_t* data, size_t size);
  // Forgets the view and the token text.
  void Close();

  // One token. Most tokens stand in the stream exactly as they are returned:
  // then text points into the stream's bytes and stays valid as long as they
  // do (inStream). A token the scanner had to rewrite (line ends removed) is
  // in the scanner's own text, valid until the next call.
  // A plain token that is a plain decimal number (PDFParsePlainDecimal) comes
  // with its value, read on the way, and plainDecimal set; every other token
  // has NaN.
  struct Token {
    const char* text = nullptr;
    size_t length = 0;
    bool inStream = false;
    bool plainDecimal = false;
    double number = 0.0;
  };
  // The next token; false at the end of the data or on a token error (the
  // status tells which).
  bool Next(Token& token) { return NextToken(token); }
  // Gives the tokens Next would give, one after the other, to the sink until
  // the data ends or a token fails (true; the status tells which) or the sink
  // returns false (false). Plain decimals go to sink.Number(text, value),
  // every other token to sink.Word(token). Word may read from the scanner
  // (inline images): the tokens go on after what it took.
  // Aligned to a cache line so that its loops keep their alignment whatever
  // code comes before it: moved by a few bytes, they ran up to 8% slower.
  template <typename Sink>
  [[gnu::aligned(64)]] bool ForEachToken(Sink& sink);

  // The next token as NUL-terminated text, valid until the next call; null at
  // the end of the data or on a token error (the status tells which).
  const char* NextContentToken();
  // As NextContentToken, but the token is read as a plain token whatever its
  // first byte is (inline image dictionaries).
  const char* NextPlainToken();
  // Inline image samples after "ID": the first data byte and the count. The
  // cursor is left on the CR before "EI".
  const uint8_t* ReadInlineImageData(size_t* length);

  const char* NextToken() override { return NextContentToken(); }
  // The scanner never looks ahead: its position only moves forward as it reads.
  uint64_t Progress() const override { return position_; }

  size_t Remaining() const { return size_ - position_; }
  size_t TokenLength() const { return token_.size(); }

 private:
  bool SkipSpaceAndComments();
  // Each reader starts on the token's first byte and fills the token.
  bool ReadPlain(Token& token);
  bool ReadTolerantPlain(Token& token);
  bool ReadString(Token& token);
  bool ReadHexString(Token& token);
  bool ReadArray(Token& token);
  // A string, hexadecimal string or array is first looked for as written; the
  // rewriting readers below take over from its first byte when it holds a
  // line end or runs into an error or the end of the data.
  bool FindStringEnd(size_t* end) const;
  bool FindHexStringEnd(size_t* end) const;
  bool FindArrayEnd(size_t* end) const;
  bool GatherStringToken(Token& token);
  bool GatherHexStringToken(Token& token);
  bool GatherArrayToken(Token& token);
  bool NextToken(Token& token);
  bool StreamToken(size_t start, size_t end, Token& token);
  bool PlainToken(size_t start, size_t end, Token& token);
  bool OwnToken(Token& token);
  // Gathers a literal string body after its "(" into the token. Inside an array
  // an unescaped "(" is plain text; in a string token it is an error. Returns
  // false at the end of the data (status left untouched) or on an error.
  bool GatherString(bool nestedInArray, size_t* lastLineEnd);
  bool GatherTolerantString();
  // Tolerant mode: the samples from start up to the white space before "EI".
  const uint8_t* FindInlineImageEnd(size_t start, size_t* length);
  // Consumes one line end (CR or LF and one directly following CR or LF).
  void SkipLineEnd();

  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  size_t position_ = 0;
  bool open_ = false;
  std::string token_;
};

template <typename Sink>
bool CPDFContentScanner::ForEachToken(Sink& sink) {
  // Most tokens of a page are numbers and operators between single spaces:
  // they are read here, with the cursor in a local, anything else by
  // NextToken.
  using namespace content_scanner_detail;
  Token token;
  for (;;) {
    if (open_ && !Tolerant() && Ok()) {
      const uint8_t* const data = data_;
      const char* const end = reinterpret_cast<const char*>(data + size_);
      const char* at = reinterpret_cast<const char*>(data + position_);
      for (;;) {
        while (at != end && IsContentSpaceByte(static_cast<uint8_t>(*at))) ++at;
        if (at == end) {
          position_ = size_;
          return true;
        }
        const uint8_t first = static_cast<uint8_t>(*at);
        const char* const begin = at;
        const char* stop = begin;
        // A number's first byte is a plain token's: the class is looked up
        // for the other tokens only.
        const bool number = (first >= '0' && first <= '9') || first == '-' || first == '.' || first == '+';
        if (!number && (kByteClass[first] & kPlainStart) == 0) {
          position_ = static_cast<size_t>(at - reinterpret_cast<const char*>(data));
          break;
        }
        if (number) {
          double value = 0.0;
          bool exact = false;
          stop = PDFScanPlainDecimal(begin, end, &value, &exact);
          if (exact && (stop == end || IsContentSpaceByte(static_cast<uint8_t>(*stop)))) {
            at = stop;
            if (!sink.Number(std::string_view(begin, static_cast<size_t>(stop - begin)), value)) return false;
            continue;
          }
        }
        while (stop != end && !IsContentSpaceByte(static_cast<uint8_t>(*stop))) {
          ++stop;
          // "T*" takes no operands, so writers put a string right after it.
          if (stop - begin == 2 && begin[0] == 'T' && begin[1] == '*') break;
        }
        at = stop;
        token.text = begin;
        token.length = static_cast<size_t>(stop - begin);
        token.inStream = true;
        token.plainDecimal = false;
        token.number = std::numeric_limits<double>::quiet_NaN();
        const size_t next = static_cast<size_t>(stop - reinterpret_cast<const char*>(data));
        position_ = next;
        if (!sink.Word(static_cast<const Token&>(token))) return false;
        // The sink read on from the scanner (or made it fail): go on from there.
        if (position_ != next || !Ok()) break;
      }
    }
    if (!NextToken(token)) return true;
    if (!sink.Word(static_cast<const Token&>(token))) return false;
  }
}
