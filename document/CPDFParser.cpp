/*
 * Turns a PDF's bytes, or the decoded data of an object stream, into lines and then into tokens.
 * NextLine and PreviousLine place line_ as a window on the bytes; the token readers search that
 * line for the next word and call NextLine when it runs out. The strict and tolerant readers share
 * the line and position fields, but the strict one resumes by the length of token_ and the
 * tolerant one by tokenSpan_. Open must succeed first, and SeekTo needs a NextLine before tokens
 * are taken at the new offset. Save and Restore bracket any detour to another place.
 */
#include "document/CPDFParser.h"

#include <algorithm>
#include <cstring>

#include "document/CPDFParserState.h"
#include "document/PDFCharacterClasses.h"
#include "document/PDFStringEnd.h"
#include "filters/PDFDecodeLimit.h"

namespace {

bool IsLineEnd(uint8_t c) { return c == '\r' || c == '\n'; }
bool IsGluingSpace(char c) { return c == '\t' || c == '\f' || c == '\v'; }

}  // namespace

// No line is read here: line_ stays empty, so the first token request finds nothing on it and
// pulls in the first line through NextLine. The bytes are recorded twice because view_ is later
// switched to object stream data, while fileView_ keeps the way back.
bool CPDFParser::Open(const uint8_t* view, uint64_t size) {
  SetStatus(PDFStatusOK);
  if (view == nullptr || size == 0) return Fail(PDFStatusInternal, "parser-no-data");
  view_ = view;
  size_ = size;
  effectiveEnd_ = static_cast<int64_t>(size);
  fileView_ = view;
  fileSize_ = size;
  fileEnd_ = effectiveEnd_;
  objectStream_ = nullptr;
  objectStreams_.Clear();
  readPos_ = 0;
  line_ = {};
  lineOffset_ = 0;
  token_.clear();
  token_.reserve(128);
  ResetLineState();
  decoded_ = 0;
  shared_.Clear();
  bytesRead_ = 0;
  storedBytes_ = 0;
  // Must follow the assignments of fileSize_ and storedBytes_, from which the budget is computed.
  SetReadBudget();
  return true;
}

// The division tests for overflow before multiplying; a size whose budget would not fit in 64 bits
// gets UINT64_MAX instead of a small wrapped value.
void CPDFParser::SetReadBudget() {
  const uint64_t size = BudgetBytes();
  readBudget_ = size > (UINT64_MAX - kReadBudgetBase) / kReadBudgetPerFileByte
                    ? UINT64_MAX
                    : kReadBudgetBase + size * kReadBudgetPerFileByte;
}

// The credit for decoded object streams is capped at a multiple of the file size, so a tiny file
// with hugely expanding streams cannot raise its own budget without bound. When that multiple
// would overflow, the stored count is used uncapped.
uint64_t CPDFParser::BudgetBytes() const {
  const uint64_t credit = fileSize_ > UINT64_MAX / kPDFStoredBytesPerFileByte - 1
                              ? storedBytes_
                              : std::min(storedBytes_, fileSize_ * kPDFStoredBytesPerFileByte);
  return fileSize_ + credit;
}

// Adds with saturation, then recomputes the budget, since NextLine compares against the stored
// readBudget_ and would not notice the credit otherwise.
void CPDFParser::CreditStoredBytes(uint64_t bytes) {
  storedBytes_ = bytes > UINT64_MAX - storedBytes_ ? UINT64_MAX : storedBytes_ + bytes;
  SetReadBudget();
}

// ChargeDecoded may carry the count past the budget, so the comparison comes first: the unsigned
// subtraction would wrap to a huge remainder.
uint64_t CPDFParser::DecodeBudgetRemaining() const {
  const uint64_t budget = PDFDocumentDecodeBudget(fileSize_);
  return decoded_ < budget ? budget - decoded_ : 0;
}

// This is the index of the last byte, not a count. For 100 readable bytes it is 99.
int64_t CPDFParser::DataLimit() const { return std::min(static_cast<int64_t>(size_), effectiveEnd_) - 1; }

// With fresh_ set and no last token, the word search starts at column 0 of whatever line_ holds.
// tokenSpan_ may stay stale because it is read only when lastTokenPos_ is valid.
void CPDFParser::ResetLineState() {
  fresh_ = true;
  lastTokenPos_ = -1;
  token_.clear();
}

// The line is a window on the view, not a copy; end is exclusive. The extra 1 makes empty lines
// cost budget too.
void CPDFParser::TakeLine(int64_t begin, int64_t end) {
  line_ = std::string_view(reinterpret_cast<const char*>(view_) + begin, static_cast<size_t>(end - begin));
  lineOffset_ = begin;
  bytesRead_ += static_cast<uint64_t>(end - begin) + 1;
}

// Two different line-end bytes in a row count as one end, two equal ones as two. For "ab", CR, LF,
// "cd", LF (7 bytes), the first call takes "ab" and moves readPos_ to 4; the second stops at byte
// 6, takes "cd" and fails with end-of-data.
bool CPDFParser::NextLine() {
  if (view_ == nullptr) return Fail(PDFStatusInternal, "parser-not-open");
  ResetLineState();
  const int64_t last = static_cast<int64_t>(size_) - 1;
  int64_t begin = std::min(readPos_, last);
  // The last byte is never examined and never part of a line.
  const uint8_t* from = view_ + begin;
  const uint8_t* to = view_ + last;
  const uint8_t* hit = std::find_if(from, to, IsLineEnd);
  int64_t end = hit - view_;
  int64_t next = end;
  if (hit != to) {
    next = end + 1;
    if (next < last + 1 && IsLineEnd(view_[next]) && view_[next] != view_[end]) ++next;
    // A line end just before the last byte can push next one past it; clamping lets the equality
    // test below detect the end.
    next = std::min(next, last);
  }
  TakeLine(begin, end);
  readPos_ = next;
  if (bytesRead_ > readBudget_) return Fail(PDFStatusSyntax, "read-budget");
  if (readPos_ == last) return Fail(PDFStatusInternal, "end-of-data");
  return true;
}

// Walks back from readPos_, the start of the line last returned by this method or the first byte
// after the one NextLine took. In "ab", CR, LF, "cd" with readPos_ at 4, q steps to the LF at 3,
// skips the pair to 1, and the line becomes bytes 0 to 1. readPos_ then moves to its start, so
// repeated calls go further back until start-of-data.
bool CPDFParser::PreviousLine() {
  if (view_ == nullptr) return Fail(PDFStatusInternal, "parser-not-open");
  ResetLineState();
  if (readPos_ <= 0) return Fail(PDFStatusSyntax, "start-of-data");
  const int64_t last = static_cast<int64_t>(size_) - 1;
  int64_t q = readPos_;
  // Only the walk's first step may take the last byte into a line. Once a
  // line made of the last byte alone has been returned, the read position is
  // the start of that line and the walk steps back before it like from any
  // other line start; otherwise it would return that line forever.
  const bool lastByteLineTaken = q == last && lineOffset_ == q && line_.size() == 1;
  if (!IsLineEnd(view_[q]) && (q != last || lastByteLineTaken)) --q;
  if (IsLineEnd(view_[q])) {
    // A CR LF or LF CR pair counts as one end of line.
    if (q > 0 && IsLineEnd(view_[q - 1]) && view_[q - 1] != view_[q])
      q -= 2;
    else
      q -= 1;
  }
  // q is now the last byte of the wanted line, or -1 when only a line end preceded it, which gives
  // an empty line at offset 0.
  int64_t end = q + 1;  // exclusive
  int64_t begin = end;
  while (begin > 0 && !IsLineEnd(view_[begin - 1])) --begin;
  if (q >= 0 && begin > q) begin = q;  // q itself is a line-end byte: a one-byte line
  if (end < begin) end = begin;
  TakeLine(begin, end);
  readPos_ = begin;
  return true;
}

// Resumes right behind the last token by adding the length of token_, so token_ must be exactly
// the text found at lastTokenPos_. NULs directly after a token are skipped, but one at the start
// of a line or after spaces drops the rest of that line.
bool CPDFParser::FindWord(size_t& start) {
  for (;;) {
    size_t i = 0;
    const size_t n = line_.size();
    if (!fresh_ && lastTokenPos_ >= 0) {
      i = static_cast<size_t>(lastTokenPos_) + token_.size();
      while (i < n && line_[i] == '\0') ++i;
      if (i >= n) {
        if (!NextLine()) return false;
        continue;
      }
    }
    while (i < n && line_[i] == ' ') ++i;
    if (i >= n || line_[i] == '\0' || line_[i] == '%') {  // a comment drops the rest of the line
      if (!NextLine()) return false;
      continue;
    }
    start = i;
    return true;
  }
}

// The returned pointer leads into token_ and goes stale when the next token or line is read. Null
// means failure, with the reason in the status. The count in tokensTaken_ rises even then.
const char* CPDFParser::NextToken() {
  if (view_ == nullptr) {
    Fail(PDFStatusInternal, "parser-not-open");
    return nullptr;
  }
  ++tokensTaken_;
  if (Tolerant()) return NextTolerantToken();
  size_t start = 0;
  if (!FindWord(start)) return nullptr;
  lastTokenPos_ = static_cast<int64_t>(start);
  fresh_ = false;

  // The word runs to the next space or NUL. It is scanned only as far as the
  // cut needs, so that a long word of many glued names stays linear.
  const size_t n = line_.size();
  auto inWord = [&](size_t k) { return k < n && line_[k] != ' ' && line_[k] != '\0'; };
  const char first = line_[start];
  size_t cutEnd = start + 1;
  if (first == '[') {
    token_.assign(1, '[');
    return token_.c_str();
  }
  // "<</Type" gives "<<" and leaves "/Type" for the next call. A "<<" standing alone fails this
  // test and comes out whole through the general cut below.
  if (first == '<' && inWord(start + 1) && inWord(start + 2)) {
    if (line_[start + 1] == '<') {
      token_.assign("<<");
      return token_.c_str();
    }
    while (inWord(cutEnd)) ++cutEnd;  // a hexadecimal string stays whole
    token_.assign(line_.substr(start, cutEnd - start));
    return token_.c_str();
  }
  // Cut before the first "/" after the first character that an odd run of
  // backslashes does not escape. Names glued by other white space (a tab)
  // stay one token: only the space separates words.
  size_t backslashes = first == '\\' ? 1 : 0;  // the run before a "/" may begin the word
  // "/Type/Page" stops at the second slash and gives "/Type"; "/A\/B" stays one token because a
  // single backslash precedes the slash.
  for (; inWord(cutEnd); ++cutEnd) {
    const char c = line_[cutEnd];
    if (c == '/' && backslashes % 2 == 0 && !IsGluingSpace(line_[cutEnd - 1])) break;
    backslashes = c == '\\' ? backslashes + 1 : 0;
  }
  std::string_view cut = line_.substr(start, cutEnd - start);
  // A closer glued to a value is left for the next call: "612]" gives "612", then "]". The size
  // tests keep a closer that stands alone from being cut to nothing, which would stall the search
  // at the same place.
  if (cut.size() > 1 && cut.back() == ']') {
    cut.remove_suffix(1);
  } else if (cut.size() > 2 && cut.substr(cut.size() - 2) == ">>") {
    cut.remove_suffix(2);
  }
  token_.assign(cut);
  return token_.c_str();
}

// Resumes by tokenSpan_ instead of the token's length, because a string gathered over several
// lines is longer than the part of it on the current line.
bool CPDFParser::FindTolerantWord(size_t& start) {
  for (;;) {
    size_t i = !fresh_ && lastTokenPos_ >= 0 ? static_cast<size_t>(lastTokenPos_) + tokenSpan_ : 0;
    const size_t n = line_.size();
    while (i < n && PDFIsWhiteSpace(line_[i])) ++i;
    if (i >= n || line_[i] == '%') {
      if (!NextLine()) return false;
      continue;
    }
    start = i;
    return true;
  }
}

bool CPDFParser::GatherTolerantString(size_t start, bool hex) {
  // A line end inside either kind of string is kept as one LF. The text is
  // gathered aside: reading a line clears the token.
  std::string text(1, line_[start]);
  PDFStringEnd end(hex);
  size_t i = start + 1;
  for (;;) {
    const std::string_view rest = line_.substr(i);
    const size_t used = end.Scan(rest);
    if (used != PDFStringEnd::npos) {
      text += rest.substr(0, used);
      token_ = std::move(text);
      lastTokenPos_ = 0;
      // With lastTokenPos_ at 0, the span counts from the start of the current line, so the next
      // search begins at i + used whether the string opened on this line or an earlier one.
      tokenSpan_ = i + used;
      fresh_ = false;
      return true;
    }
    text += rest;
    // Checked each time a line ends without the closing byte, so an unclosed string cannot gather
    // the whole rest of the file.
    if (text.size() >= kPDFMaxTolerantString) return Fail(PDFStatusSyntax, "string-too-long");
    if (!NextLine()) return false;
    end.LineEnd();
    text += '\n';
    i = 0;
  }
}

// Strings go to GatherTolerantString, doubled angle brackets form one token, and names and plain
// words run to the next white space or delimiter. Any other delimiter is a token by itself:
// "/Kids[3 0 R]" gives "/Kids", "[", "3", "0", "R" and "]".
const char* CPDFParser::NextTolerantToken() {
  size_t start = 0;
  if (!FindTolerantWord(start)) return nullptr;
  lastTokenPos_ = static_cast<int64_t>(start);
  fresh_ = false;
  const size_t n = line_.size();
  const char first = line_[start];
  size_t end = start + 1;
  if (first == '(' || (first == '<' && (start + 1 >= n || line_[start + 1] != '<'))) {
    if (!GatherTolerantString(start, first == '<')) return nullptr;
    return token_.c_str();
  }
  if ((first == '<' || first == '>') && end < n && line_[end] == first) {
    ++end;
  } else if (first == '/' || !PDFIsDelimiter(first)) {
    while (end < n && !PDFIsWhiteSpace(line_[end]) && !PDFIsDelimiter(line_[end])) ++end;
  }
  token_.assign(line_.substr(start, end - start));
  tokenSpan_ = end - start;
  return token_.c_str();
}

// May move on to a later line to find the word, but marks nothing as taken, so the next NextToken
// returns the token starting there. The rest can hold more than that one token.
bool CPDFParser::PeekToken(std::string_view& rest) {
  if (view_ == nullptr) return Fail(PDFStatusInternal, "parser-not-open");
  size_t start = 0;
  if (!(Tolerant() ? FindTolerantWord(start) : FindWord(start))) return false;
  rest = line_.substr(start);
  return true;
}

// The file's effective end is saved only when leaving the file; saving it on a change from one
// stream to another would overwrite it with a stream's size. The line and read position are not
// touched, so the caller must set them for the new bytes.
void CPDFParser::ReadView(std::shared_ptr<const CPDFObjectStream> stream, const uint8_t* bytes, uint64_t size) {
  if (stream == nullptr && objectStream_ == nullptr) return;
  if (objectStream_ == nullptr) fileEnd_ = effectiveEnd_;
  objectStream_ = std::move(stream);
  if (objectStream_ == nullptr) {
    view_ = fileView_;
    size_ = fileSize_;
    effectiveEnd_ = fileEnd_;
    return;
  }
  view_ = bytes;
  size_ = size;
  effectiveEnd_ = static_cast<int64_t>(size);
}

// Returns to the file's bytes before the range check, so that the offset is measured against the
// file and not an object stream. line_ still holds the old line until NextLine is called.
bool CPDFParser::SeekTo(int64_t offset) {
  if (view_ == nullptr) return Fail(PDFStatusInternal, "parser-not-open");
  ReadView(nullptr, nullptr, 0);
  if (offset < 0 || offset > DataLimit()) return Fail(PDFStatusSyntax, "offset-out-of-range");
  readPos_ = offset;
  lastTokenPos_ = -1;
  fresh_ = true;
  return true;
}

// Reads a literal string of exactly 32 bytes that must close on the line it opens on. A backslash
// is dropped and the byte after it stored unchanged, so the pair counts as one. On failure, out
// may already be partly written.
bool CPDFParser::ReadFixedString32(uint8_t* out) {
  if (out == nullptr) return Fail(PDFStatusInternal, "null-argument");
  ++tokensTaken_;
  size_t i = 0;
  if (!fresh_ && lastTokenPos_ >= 0) {
    i = static_cast<size_t>(lastTokenPos_);
    while (i < line_.size() && line_[i] != ' ' && line_[i] != '\0') ++i;
    if (i >= line_.size()) {
      if (!NextLine()) return false;
      i = 0;
    }
  }
  for (;;) {
    while (i < line_.size() && line_[i] == ' ') ++i;
    if (i < line_.size() && line_[i] == '%') i = line_.size();
    if (i < line_.size()) break;
    if (!NextLine()) return false;
    i = 0;
  }
  if (line_[i] != '(') return Fail(PDFStatusSyntax, "fixed-string-opening");
  ++i;
  int copied = 0;
  while (copied < 32) {
    if (i >= line_.size()) return Fail(PDFStatusSyntax, "fixed-string-short");
    if (line_[i] == '\\') {
      ++i;
      if (i >= line_.size()) return Fail(PDFStatusSyntax, "fixed-string-short");
    }
    out[copied++] = static_cast<uint8_t>(line_[i++]);
  }
  if (i >= line_.size() || line_[i] != ')') return Fail(PDFStatusSyntax, "fixed-string-closing");
  fresh_ = false;
  lastTokenPos_ = static_cast<int64_t>(i);
  return true;
}

// Expects line_ to be the line of the stream keyword, whose text is not checked here. With
// "stream" at offset 100, e is 105: CR LF puts the data at 108, a single line-end byte at 107.
bool CPDFParser::StreamDataOffset(int64_t& offset) {
  // Object streams hold no streams: their data could not be told apart.
  if (objectStream_ != nullptr) return Fail(PDFStatusSyntax, "stream-in-object-stream");
  if (line_.empty()) return Fail(PDFStatusInternal, "stream-keyword-line-empty");
  const int64_t e = lineOffset_ + static_cast<int64_t>(line_.size()) - 1;
  const int64_t last = static_cast<int64_t>(size_) - 1;
  if (last - e >= 3) {
    if (view_[e + 1] == '\r' && view_[e + 2] == '\n') {
      offset = e + 3;
      return true;
    }
    if (IsLineEnd(view_[e + 1])) {
      offset = e + 2;
      return true;
    }
  }
  return Fail(PDFStatusSyntax, "stream-keyword-missing");
}

bool CPDFParser::ViewBytes(int64_t offset, int64_t length, const uint8_t*& bytes) {
  if (view_ == nullptr || length <= 0) return Fail(PDFStatusInternal, "view-arguments");
  if (objectStream_ != nullptr) return Fail(PDFStatusSyntax, "stream-in-object-stream");
  // Comparing length with the remaining distance avoids overflow in offset + length. With 100
  // readable bytes, offset 90 allows at most 9, so the last byte is not handed out.
  if (offset < 0 || offset > DataLimit() || length > DataLimit() - offset)
    return Fail(PDFStatusSyntax, "bytes-out-of-range");
  bytes = view_ + offset;
  return true;
}

// ViewBytes has rejected a zero or negative length before the cast to size_t.
bool CPDFParser::CopyBytes(int64_t offset, uint8_t* destination, int64_t length) {
  if (destination == nullptr) return Fail(PDFStatusInternal, "null-argument");
  const uint8_t* bytes = nullptr;
  if (!ViewBytes(offset, length, bytes)) return false;
  std::memcpy(destination, bytes, static_cast<size_t>(length));
  return true;
}

bool CPDFParser::GetVersion(int32_t* major, int32_t* minor) {
  if (major == nullptr || minor == nullptr) return Fail(PDFStatusInternal, "null-argument");
  *major = major_;
  *minor = minor_;
  return true;
}

// Copying the shared pointer keeps an object stream alive while line_ and view_ point into its
// data. token_ is saved because the strict search needs its length to resume. The work counters
// are left out: lines read again after Restore are charged again.
bool CPDFParser::Save(CPDFParserState& state) {
  if (view_ == nullptr) return Fail(PDFStatusInternal, "parser-not-open");
  state.saved_ = true;
  state.objectStream_ = objectStream_;
  state.view_ = view_;
  state.size_ = size_;
  state.line_ = line_;
  state.lineOffset_ = lineOffset_;
  state.readPos_ = readPos_;
  state.lastTokenPos_ = lastTokenPos_;
  state.tokenSpan_ = tokenSpan_;
  state.fresh_ = fresh_;
  state.currentObject_ = currentObject_;
  state.token_ = token_;
  return true;
}

// ReadView comes first, so the positions set after it belong to the right bytes. The state is
// unchanged and can be restored again. The parser's status is not rolled back, which is why
// IsReferenceAhead clears it itself after a look-ahead that ran out of tokens.
bool CPDFParser::Restore(const CPDFParserState& state) {
  if (!state.saved_ || view_ == nullptr) return Fail(PDFStatusInternal, "restore-unsaved");
  ReadView(state.objectStream_, state.view_, state.size_);
  line_ = state.line_;
  lineOffset_ = state.lineOffset_;
  readPos_ = state.readPos_;
  lastTokenPos_ = state.lastTokenPos_;
  tokenSpan_ = state.tokenSpan_;
  fresh_ = state.fresh_;
  currentObject_ = state.currentObject_;
  token_ = state.token_;
  return true;
}
