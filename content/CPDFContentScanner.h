// The tokenizer of content streams. It reads decoded stream bytes with rules
// of its own (the document parser's line-oriented words do not apply here):
// white space ends plain tokens, and strings, hexadecimal strings and arrays
// come back as single tokens with their brackets. In the tolerant mode words
// also end at delimiters, and strings may hold balanced parentheses and line
// ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "document/CPDFTokenSource.h"

class CPDFContentScanner final : public CPDFTokenSource {
 public:
  // Starts scanning a view of decoded bytes that outlives the scan. A null view
  // with a non-zero size leaves the scanner unusable (status 19 on the first
  // token).
  void Open(const uint8_t* data, size_t size);
  // Forgets the view and the token text.
  void Close();

  // The next token, valid until the next call; null at the end of the data or
  // on a token error (the status tells which).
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
  const char* ReadPlain(size_t start);
  const char* ReadTolerantPlain(size_t start);
  const char* ReadString();
  const char* ReadHexString();
  const char* ReadArray();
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
