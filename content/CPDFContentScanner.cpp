#include "content/CPDFContentScanner.h"

#include <cstring>
#include <string_view>

#include "document/PDFStringEnd.h"

namespace {

// Form feed and NUL are deliberately not white space in content streams.
bool IsContentSpace(uint8_t c) { return c == 9 || c == 10 || c == 11 || c == 13 || c == 32; }
bool IsLineEnd(uint8_t c) { return c == '\r' || c == '\n'; }
// The tolerant mode reads white space and delimiters as the PDF format defines them.
bool IsPdfSpace(uint8_t c) { return c == 0 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32; }
bool IsPdfDelimiter(uint8_t c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' ||
         c == '%';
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
  const bool tolerant = Tolerant();
  while (position_ < size_) {
    const uint8_t c = data_[position_];
    if (IsContentSpace(c) || (tolerant && IsPdfSpace(c))) {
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

const char* CPDFContentScanner::NextContentToken() {
  if (!open_) {
    Fail(PDFStatusInternal, "scanner-not-open");
    return nullptr;
  }
  if (!Ok() || !SkipSpaceAndComments()) return nullptr;
  const uint8_t first = data_[position_];
  if (first == '[') {
    ++position_;
    return ReadArray();
  }
  if (first == '(') {
    ++position_;
    return ReadString();
  }
  if (first == '<' && !(position_ + 1 < size_ && data_[position_ + 1] == '<')) {
    ++position_;
    return ReadHexString();
  }
  return ReadPlain(position_);
}

const char* CPDFContentScanner::NextPlainToken() {
  if (!open_) {
    Fail(PDFStatusInternal, "scanner-not-open");
    return nullptr;
  }
  if (!Ok() || !SkipSpaceAndComments()) return nullptr;
  return ReadPlain(position_);
}

const char* CPDFContentScanner::ReadTolerantPlain(size_t start) {
  // A name or a word runs to the next white space or delimiter; "<<" and
  // ">>" are tokens of two bytes, other delimiters of one.
  const uint8_t first = data_[start];
  size_t end = start + 1;
  if ((first == '<' || first == '>') && end < size_ && data_[end] == first) {
    ++end;
  } else if (first == '/' || !IsPdfDelimiter(first)) {
    while (end < size_ && !IsPdfSpace(data_[end]) && !IsPdfDelimiter(data_[end])) ++end;
  }
  token_.assign(reinterpret_cast<const char*>(data_ + start), end - start);
  position_ = end;
  return token_.c_str();
}

const char* CPDFContentScanner::ReadPlain(size_t start) {
  if (Tolerant()) return ReadTolerantPlain(start);
  size_t end = start;
  while (end < size_ && !IsContentSpace(data_[end])) {
    ++end;
    // "T*" takes no operands, so writers put a string right after it.
    if (end - start == 2 && data_[start] == 'T' && data_[start + 1] == '*') break;
  }
  token_.assign(reinterpret_cast<const char*>(data_ + start), end - start);
  position_ = end;
  return token_.c_str();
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
  PDFStringEnd end(false);
  const std::string_view rest(reinterpret_cast<const char*>(data_ + position_), size_ - position_);
  const size_t used = end.Scan(rest);
  const size_t taken = used == PDFStringEnd::npos ? rest.size() : used;
  token_.append(rest.substr(0, taken));
  position_ += taken;
  return used != PDFStringEnd::npos;
}

const char* CPDFContentScanner::ReadString() {
  token_.assign(1, '(');
  if (GatherString(false, nullptr)) return token_.c_str();
  if (Ok()) Fail(PDFStatusSyntax, "string-unterminated");
  return nullptr;
}

const char* CPDFContentScanner::ReadHexString() {
  token_.assign(1, '<');
  while (position_ < size_) {
    const uint8_t c = data_[position_++];
    if (IsLineEnd(c)) continue;
    token_.push_back(static_cast<char>(c));
    if (c == '>') return token_.c_str();
  }
  Fail(PDFStatusSyntax, "hex-string-unterminated");
  return nullptr;
}

const char* CPDFContentScanner::ReadArray() {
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
    if (c == ']') return token_.c_str();
    if (c == '(' && !escaped && !GatherString(true, &lastLineEnd)) {
      if (!Ok()) return nullptr;
      break;
    }
  }
  // An array cut off by the end of the data keeps the lines it completed.
  if (lastLineEnd == 0) return nullptr;
  token_.resize(lastLineEnd);
  return token_.c_str();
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
