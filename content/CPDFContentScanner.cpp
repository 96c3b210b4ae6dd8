#include "content/CPDFContentScanner.h"

#include <array>
#include <cstring>
#include <limits>
#include <string_view>

#include "document/PDFNumbers.h"
#include "document/PDFStringEnd.h"

namespace {

using namespace content_scanner_detail;

bool IsContentSpace(uint8_t c) { return (kByteClass[c] & kContentSpace) != 0; }
bool IsLineEnd(uint8_t c) { return c == '\r' || c == '\n'; }
bool IsPdfSpace(uint8_t c) { return (kByteClass[c] & kPdfSpace) != 0; }
bool IsPdfDelimiter(uint8_t c) { return (kByteClass[c] & kPdfDelimiter) != 0; }
bool EndsTolerantWord(uint8_t c) { return (kByteClass[c] & (kPdfSpace | kPdfDelimiter)) != 0; }

// The bytes the strict end searches stop at: inside a string, and between
// the strings of an array.
constexpr std::array<bool, 256> StopTable(std::string_view stops) {
  std::array<bool, 256> table{};
  for (const char c : stops) table[static_cast<uint8_t>(c)] = true;
  return table;
}
constexpr std::array<bool, 256> kStringStops = StopTable("\r\n()\\");
constexpr std::array<bool, 256> kArrayStops = StopTable("\r\n[](");
bool IsStringStop(uint8_t c) { return kStringStops[c]; }
bool IsArrayStop(uint8_t c) { return kArrayStops[c]; }

// The end of a tolerant literal string whose body starts at `at`: balanced
// parentheses and every line end belong to it. 0 when the data ends first.
size_t TolerantStringEnd(const uint8_t* data, size_t at, size_t size) {
  PDFStringEnd end(false);
  const size_t used = end.Scan(std::string_view(reinterpret_cast<const char*>(data + at), size - at));
  return used == PDFStringEnd::npos ? 0 : at + used;
}

}  // namespace

void CPDFContentScanner::Open(const uint8_t* data, size_t size) {
  SetStatus(PDFStatusOK);
  data_ = data;
  size_ = data == nullptr ? 0 : size;
  position_ = 0;
  open_ = data != nullptr || size == 0;
  token_.clear();
}

void CPDFContentScanner::Close() {
  data_ = nullptr;
  size_ = 0;
  position_ = 0;
  open_ = false;
  token_.clear();
  token_.shrink_to_fit();
}

bool CPDFContentScanner::SkipSpaceAndComments() {
  const uint8_t spaces = Tolerant() ? (kContentSpace | kPdfSpace) : kContentSpace;
  while (position_ < size_) {
    const uint8_t c = data_[position_];
    if ((kByteClass[c] & spaces) != 0) {
      ++position_;
    } else if (c == '%') {
      while (position_ < size_ && !IsLineEnd(data_[position_])) ++position_;
    } else {
      return true;
    }
  }
  return false;
}

void CPDFContentScanner::SkipLineEnd() {
  ++position_;
  if (position_ < size_ && IsLineEnd(data_[position_])) ++position_;
}

bool CPDFContentScanner::NextToken(Token& token) {
  if (!open_) return Fail(PDFStatusInternal, "scanner-not-open");
  if (!Ok() || !SkipSpaceAndComments()) return false;
  const uint8_t first = data_[position_];
  if (first == '[') return ReadArray(token);
  if (first == '(') return ReadString(token);
  if (first == '<' && !(position_ + 1 < size_ && data_[position_ + 1] == '<')) return ReadHexString(token);
  return ReadPlain(token);
}

const char* CPDFContentScanner::NextContentToken() {
  Token token;
  if (!Next(token)) return nullptr;
  if (token.inStream) token_.assign(token.text, token.length);
  return token_.c_str();
}

const char* CPDFContentScanner::NextPlainToken() {
  if (!open_) {
    Fail(PDFStatusInternal, "scanner-not-open");
    return nullptr;
  }
  if (!Ok() || !SkipSpaceAndComments()) return nullptr;
  Token token;
  ReadPlain(token);
  token_.assign(token.text, token.length);
  return token_.c_str();
}

bool CPDFContentScanner::StreamToken(size_t start, size_t end, Token& token) {
  token.text = reinterpret_cast<const char*>(data_ + start);
  token.length = end - start;
  token.inStream = true;
  token.plainDecimal = false;
  token.number = std::numeric_limits<double>::quiet_NaN();
  position_ = end;
  return true;
}

bool CPDFContentScanner::PlainToken(size_t start, size_t end, Token& token) {
  StreamToken(start, end, token);
  double value = 0.0;
  token.plainDecimal = PDFParsePlainDecimal(std::string_view(token.text, token.length), &value);
  if (token.plainDecimal) token.number = value;
  return true;
}

bool CPDFContentScanner::OwnToken(Token& token) {
  token.text = token_.data();
  token.length = token_.size();
  token.inStream = false;
  token.plainDecimal = false;
  token.number = std::numeric_limits<double>::quiet_NaN();
  return true;
}

bool CPDFContentScanner::ReadTolerantPlain(Token& token) {
  // A name or a word runs to the next white space or delimiter; "<<" and
  // ">>" are tokens of two bytes, other delimiters of one.
  const size_t start = position_;
  const uint8_t first = data_[start];
  size_t end = start + 1;
  if ((first == '<' || first == '>') && end < size_ && data_[end] == first) {
    ++end;
  } else if (first == '/' || !IsPdfDelimiter(first)) {
    while (end < size_ && !EndsTolerantWord(data_[end])) ++end;
  }
  return PlainToken(start, end, token);
}

bool CPDFContentScanner::ReadPlain(Token& token) {
  if (Tolerant()) return ReadTolerantPlain(token);
  const size_t start = position_;
  size_t end = start;
  while (end < size_ && !IsContentSpace(data_[end])) {
    ++end;
    // "T*" takes no operands, so writers put a string right after it.
    if (end - start == 2 && data_[start] == 'T' && data_[start + 1] == '*') break;
  }
  return PlainToken(start, end, token);
}

bool CPDFContentScanner::FindStringEnd(size_t* end) const {
  size_t at = position_ + 1;
  if (Tolerant()) {
    *end = TolerantStringEnd(data_, at, size_);
    return *end != 0;
  }
  size_t backslashes = 0;
  while (at < size_) {
    // Most bytes of a string are none of the five that matter here.
    if (!IsStringStop(data_[at])) {
      do {
        ++at;
      } while (at < size_ && !IsStringStop(data_[at]));
      backslashes = 0;
      continue;
    }
    const uint8_t c = data_[at];
    if (IsLineEnd(c)) return false;
    ++at;
    if (c == ')' && backslashes % 2 == 0) {
      *end = at;
      return true;
    }
    if (c == '(' && backslashes == 0) return false;
    backslashes = c == '\\' ? backslashes + 1 : 0;
  }
  return false;
}

bool CPDFContentScanner::FindHexStringEnd(size_t* end) const {
  for (size_t at = position_ + 1; at < size_; ++at) {
    const uint8_t c = data_[at];
    if (IsLineEnd(c)) return false;
    if (c == '>') {
      *end = at + 1;
      return true;
    }
  }
  return false;
}

bool CPDFContentScanner::FindArrayEnd(size_t* end) const {
  const bool tolerant = Tolerant();
  uint64_t depth = 1;
  size_t at = position_ + 1;
  while (at < size_) {
    while (at < size_ && !IsArrayStop(data_[at])) ++at;
    if (at == size_) break;
    const uint8_t c = data_[at];
    if (IsLineEnd(c)) return false;
    const bool escaped = data_[at - 1] == '\\';
    ++at;
    if (c == ']') {
      if (!tolerant || --depth == 0) {
        *end = at;
        return true;
      }
    } else if (c == '[') {
      if (tolerant) ++depth;
    } else if (c == '(' && !escaped) {
      if (tolerant) {
        at = TolerantStringEnd(data_, at, size_);
        if (at == 0) return false;
        continue;
      }
      // Inside an array an unescaped "(" within a string is plain text.
      size_t backslashes = 0;
      for (;;) {
        if (at < size_ && !IsStringStop(data_[at])) {
          do {
            ++at;
          } while (at < size_ && !IsStringStop(data_[at]));
          backslashes = 0;
        }
        if (at >= size_ || IsLineEnd(data_[at])) return false;
        const uint8_t s = data_[at++];
        if (s == ')' && backslashes % 2 == 0) break;
        backslashes = s == '\\' ? backslashes + 1 : 0;
      }
    }
  }
  return false;
}

bool CPDFContentScanner::GatherString(bool nestedInArray, size_t* lastLineEnd) {
  if (Tolerant()) return GatherTolerantString();
  size_t backslashes = 0;  // consecutive backslashes at the end of the token
  while (position_ < size_) {
    const uint8_t c = data_[position_];
    if (IsLineEnd(c)) {
      // Only an escaped line end may continue a string; the escape and the
      // line end both vanish.
      if (backslashes == 0) return Fail(PDFStatusSyntax, "string-line-end");
      token_.pop_back();
      --backslashes;
      SkipLineEnd();
      if (lastLineEnd != nullptr) *lastLineEnd = token_.size();
      continue;
    }
    ++position_;
    if (c == ')' && backslashes % 2 == 0) {
      token_.push_back(')');
      return true;
    }
    // Balanced parentheses are not supported: an inner "(" must be escaped.
    if (c == '(' && backslashes == 0 && !nestedInArray) return Fail(PDFStatusSyntax, "string-nested-parenthesis");
    token_.push_back(static_cast<char>(c));
    backslashes = c == '\\' ? backslashes + 1 : 0;
  }
  return false;
}

bool CPDFContentScanner::GatherTolerantString() {
  // Balanced parentheses and any line end belong to the string; the escapes
  // are left for the reader of the text.
  const size_t end = TolerantStringEnd(data_, position_, size_);
  const size_t stop = end == 0 ? size_ : end;
  token_.append(reinterpret_cast<const char*>(data_ + position_), stop - position_);
  position_ = stop;
  return end != 0;
}

bool CPDFContentScanner::ReadString(Token& token) {
  size_t end = 0;
  if (FindStringEnd(&end)) return StreamToken(position_, end, token);
  return GatherStringToken(token);
}

bool CPDFContentScanner::GatherStringToken(Token& token) {
  ++position_;
  token_.assign(1, '(');
  if (GatherString(false, nullptr)) return OwnToken(token);
  if (Ok()) Fail(PDFStatusSyntax, "string-unterminated");
  return false;
}

bool CPDFContentScanner::ReadHexString(Token& token) {
  size_t end = 0;
  if (FindHexStringEnd(&end)) return StreamToken(position_, end, token);
  return GatherHexStringToken(token);
}

bool CPDFContentScanner::GatherHexStringToken(Token& token) {
  ++position_;
  token_.assign(1, '<');
  while (position_ < size_) {
    const uint8_t c = data_[position_++];
    if (IsLineEnd(c)) continue;
    token_.push_back(static_cast<char>(c));
    if (c == '>') return OwnToken(token);
  }
  return Fail(PDFStatusSyntax, "hex-string-unterminated");
}

bool CPDFContentScanner::ReadArray(Token& token) {
  size_t end = 0;
  if (FindArrayEnd(&end)) return StreamToken(position_, end, token);
  return GatherArrayToken(token);
}

bool CPDFContentScanner::GatherArrayToken(Token& token) {
  // In the tolerant mode an array inside an array ends at its own "]".
  const bool tolerant = Tolerant();
  uint64_t depth = 1;
  ++position_;
  token_.assign(1, '[');
  size_t lastLineEnd = 0;  // token length at the last line end; 0 before any
  while (position_ < size_) {
    const uint8_t c = data_[position_];
    if (IsLineEnd(c)) {
      ++position_;
      lastLineEnd = token_.size();
      continue;
    }
    ++position_;
    const bool escaped = token_.back() == '\\';
    token_.push_back(static_cast<char>(c));
    if (c == ']' && (!tolerant || --depth == 0)) return OwnToken(token);
    if (c == '[' && tolerant) ++depth;
    if (c == '(' && !escaped && !GatherString(true, &lastLineEnd)) {
      if (!Ok()) return false;
      break;
    }
  }
  // An array cut off by the end of the data keeps the lines it completed.
  if (lastLineEnd == 0) return false;
  token_.resize(lastLineEnd);
  return OwnToken(token);
}

const uint8_t* CPDFContentScanner::ReadInlineImageData(size_t* length) {
  if (length == nullptr || !open_) {
    Fail(PDFStatusInternal, "scanner-not-open");
    return nullptr;
  }
  *length = 0;
  if (!Ok()) return nullptr;
  const bool tolerant = Tolerant();
  if (Remaining() < 2 ||
      (tolerant ? !IsPdfSpace(data_[position_]) : data_[position_] != ' ' && data_[position_] != '\n')) {
    Fail(PDFStatusSyntax, "inline-image-data-start");
    return nullptr;
  }
  const size_t start = position_ + 1;
  if (tolerant) return FindInlineImageEnd(start, length);
  // The first sample byte is data whatever it is; the terminator is looked for
  // from the second on.
  size_t at = start + 1;
  while (at < size_) {
    const void* found = std::memchr(data_ + at, '\r', size_ - at);
    if (found == nullptr) break;
    at = static_cast<size_t>(static_cast<const uint8_t*>(found) - data_);
    const size_t left = size_ - at;
    const uint8_t* p = data_ + at;
    if ((left >= 3 && p[1] == 'E' && p[2] == 'I') || (left >= 4 && p[1] == '\n' && p[2] == 'E' && p[3] == 'I')) {
      position_ = at;
      *length = at - start;
      return data_ + start;
    }
    ++at;
  }
  Fail(PDFStatusSyntax, "inline-image-no-terminator");
  return nullptr;
}

const uint8_t* CPDFContentScanner::FindInlineImageEnd(size_t start, size_t* length) {
  // Producers end the samples with any white space before "EI" (Ghostscript
  // writes LF): the first "EI" between white space, or white space and the
  // end of the data, after the first sample byte.
  for (size_t at = start + 1; at + 3 <= size_; ++at) {
    if (!IsPdfSpace(data_[at]) || data_[at + 1] != 'E' || data_[at + 2] != 'I') continue;
    if (at + 3 < size_ && !IsPdfSpace(data_[at + 3]) && !IsPdfDelimiter(data_[at + 3])) continue;
    position_ = at;
    *length = at - start;
    return data_ + start;
  }
  Fail(PDFStatusSyntax, "inline-image-no-terminator");
  return nullptr;
}
