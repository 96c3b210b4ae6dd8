// Header check, cross-reference sections and object lookup.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "document/CPDFParser.h"
#include "document/CPDFXRefStream.h"
#include "document/PDFCharacterClasses.h"
#include "document/PDFLineWords.h"
#include "document/PDFNumbers.h"

namespace {

// An object header names the reference's object when its two numbers, read
// into 32 bits as the reference's own are, are the reference's.
bool NamesObject(std::string_view number, std::string_view generation, const CPDFReference& reference) {
  return static_cast<uint32_t>(PDFParseInteger(number)) == reference.Number() &&
         static_cast<uint32_t>(PDFParseInteger(generation)) == reference.Generation();
}

// A tolerant line's words, cut at every white-space byte.
std::string_view Trimmed(std::string_view line) {
  size_t begin = 0;
  while (begin < line.size() && PDFIsWhiteSpace(line[begin])) ++begin;
  size_t end = line.size();
  while (end > begin && PDFIsWhiteSpace(line[end - 1])) --end;
  return line.substr(begin, end - begin);
}

// A line that begins with the word "trailer" ("trailer", "trailer <<", "trailer<<").
bool IsTrailerLine(std::string_view line, bool tolerant) {
  if (!tolerant) return line == "trailer";
  const std::string_view text = Trimmed(line);
  return text.starts_with("trailer") && (text.size() == 7 || PDFIsWhiteSpace(text[7]) || text[7] == '<');
}

template <size_t N>
PDFLineWords<N> WordsOf(std::string_view line, bool tolerant) {
  if (!tolerant) return PDFLineWords<N>(line);
  // Any white space separates the words of a tolerant line.
  PDFLineWords<N> words(std::string_view{});
  size_t i = 0;
  while (words.count < N) {
    while (i < line.size() && PDFIsWhiteSpace(line[i])) ++i;
    if (i >= line.size()) break;
    size_t j = i;
    while (j < line.size() && !PDFIsWhiteSpace(line[j])) ++j;
    words.words[words.count++] = line.substr(i, j - i);
    i = j;
  }
  return words;
}

}  // namespace

bool CPDFParser::NextFilledLine() {
  if (!NextLine()) return false;
  if (!Tolerant()) return true;
  while (Trimmed(line_).empty()) {
    if (!NextLine()) return false;
  }
  return true;
}

bool CPDFParser::CheckHeader() {
  if (!SeekTo(0)) return false;
  if (!NextLine()) return false;
  std::string_view line = line_;
  if (line.substr(0, 5) != "%PDF-") {
    return Fail(line.substr(0, 11) == "%!PS-Adobe-" ? PDFStatusPostScript : PDFStatusNotPDF, "header-not-pdf");
  }
  std::string_view rest = line.substr(5);
  size_t i = 0;
  while (i < rest.size() && rest[i] == '.') ++i;
  rest = rest.substr(i);
  size_t dot = rest.find('.');
  if (rest.empty() || dot == std::string_view::npos || dot == 0) return Fail(PDFStatusSyntax, "header-version");
  std::string_view minorText = rest.substr(dot + 1);
  if (minorText.empty()) return Fail(PDFStatusSyntax, "header-version");
  int64_t major = PDFParseInteger(rest.substr(0, dot));
  int64_t minor = PDFParseInteger(minorText);
  if (major <= 0 || minor < 0 || major > INT32_MAX || minor > INT32_MAX) return Fail(PDFStatusSyntax, "header-version");
  major_ = static_cast<int32_t>(major);
  minor_ = static_cast<int32_t>(minor);
  return true;
}

bool CPDFParser::FindStartXRef() {
  if (view_ == nullptr) return Fail(PDFStatusInternal, "parser-not-open");
  // The last line of the file, then backward over trailing lines to "%%EOF".
  readPos_ = static_cast<int64_t>(size_) - 1;
  fresh_ = true;
  lastTokenPos_ = -1;
  if (!PreviousLine()) return false;
  while (line_ != "%%EOF") {
    effectiveEnd_ = lineOffset_ > 0 ? lineOffset_ - 1 : 0;
    if (lineOffset_ == 0) return Fail(PDFStatusSyntax, "eof-missing");
    if (!PreviousLine()) return false;
  }
  if (effectiveEnd_ == 0) return Fail(PDFStatusSyntax, "eof-at-start");
  if (!PreviousLine()) return false;
  int64_t start = PDFParseInteger(line_);
  if (start <= 0 || start > DataLimit()) return Fail(PDFStatusSyntax, "startxref-out-of-range");
  if (!PreviousLine()) return false;
  if (line_ != "startxref") return Fail(PDFStatusSyntax, "startxref-missing");
  if (!xref_.SetStart(start)) return FailFrom(xref_);
  return true;
}

bool CPDFParser::ReadXRefSections() {
  if (!FindStartXRef()) return false;
  int64_t section = xref_.Start();
  const uint64_t maxSections = size_ / 30;
  uint64_t sections = 0;
  // A /Prev chain that comes back to a section it has read would repeat that
  // cycle until the section count runs out and fail; fail at once instead.
  std::unordered_set<int64_t> visited;
  for (bool first = true;; first = false) {
    int64_t prev = 0;
    if (Tolerant() && !IsXRefKeywordAt(section)) {
      CPDFXRefStream stream;
      if (!stream.Read(*this, section, first, prev)) return FailFrom(stream);
    } else {
      int64_t xrefStm = 0;
      if (!ScanTrailer(first, section, prev, &xrefStm)) return false;
      std::vector<int64_t> freed;
      if (!ReadXRefSection(section, xrefStm != 0 ? &freed : nullptr)) return false;
      if (xrefStm != 0 && !ReadHybridStream(xrefStm, freed)) return false;
    }
    if (++sections > maxSections) return Fail(PDFStatusSyntax, "xref-too-many-sections");
    if (prev == 0) return true;
    visited.insert(section);
    if (visited.count(prev) != 0) return Fail(PDFStatusSyntax, "xref-prev-cycle");
    section = prev;
  }
}

bool CPDFParser::ReadHybridStream(int64_t offset, const std::vector<int64_t>& freed) {
  // A hybrid file lists its stored objects as free in the table, for readers
  // that know no streams, and in use in its /XRefStm stream. As established
  // readers do, the table's objects in use stay, and the entries it gives as
  // free are taken from the stream where the stream has them.
  std::vector<CPDFXRefEntry> tableEntries;
  tableEntries.reserve(freed.size());
  for (int64_t number : freed) {
    CPDFXRefEntry* entry = xref_.GetEntry(number);
    tableEntries.push_back(*entry);
    CPDFXRefTable::Undefine(*entry);
  }
  CPDFXRefStream stream;
  int64_t ignoredPrev = 0;
  if (!stream.Read(*this, offset, false, ignoredPrev)) return FailFrom(stream);
  for (size_t i = 0; i < freed.size(); ++i) {
    CPDFXRefEntry* entry = xref_.GetEntry(freed[i]);
    if (!entry->IsDefined()) *entry = tableEntries[i];
  }
  return true;
}

bool CPDFParser::IsXRefKeywordAt(int64_t offset) {
  if (!SeekTo(offset) || !NextFilledLine()) return false;
  return Trimmed(line_).starts_with("xref");
}

bool CPDFParser::ScanTrailer(bool first, int64_t sectionOffset, int64_t& prev, int64_t* xrefStm) {
  prev = 0;
  if (xrefStm != nullptr) *xrefStm = 0;
  const bool wantXRefStm = xrefStm != nullptr && Tolerant();
  if (!SeekTo(sectionOffset)) return false;
  do {
    if (!NextLine()) return false;
  } while (!IsTrailerLine(line_, Tolerant()));
  if (first) newestTrailer_ = lineOffset_;
  if (!SkipTrailerKeyword()) return false;
  const char* token = NextToken();
  if (token == nullptr) return false;
  if (std::strcmp(token, "<<") != 0) return Fail(PDFStatusSyntax, "trailer-not-dictionary");
  bool sizeSeen = false;
  for (;;) {
    token = NextToken();
    if (token == nullptr) return false;
    if (std::strcmp(token, ">>") == 0) {
      if (!sizeSeen) return Fail(PDFStatusSyntax, "trailer-no-size");
      return true;
    }
    if (!sizeSeen && std::strcmp(token, "/Size") == 0) {
      const char* value = NextToken();
      if (value == nullptr) return false;
      int64_t size = PDFParseInteger(value);
      if (size == 0) return Fail(PDFStatusSyntax, "trailer-size-zero");
      if (first && !xref_.Allocate(size, size_)) return FailFrom(xref_);
      sizeSeen = true;
    } else if (sizeSeen && std::strcmp(token, "/Prev") == 0) {
      const char* value = NextToken();
      if (value == nullptr) return false;
      prev = PDFParseInteger(value);
      if (!wantXRefStm) return true;
    } else if (wantXRefStm && std::strcmp(token, "/XRefStm") == 0) {
      const char* value = NextToken();
      if (value == nullptr) return false;
      *xrefStm = PDFParseInteger(value);
      if (*xrefStm <= 0 || *xrefStm > DataLimit()) return Fail(PDFStatusSyntax, "xrefstm-out-of-range");
    }
  }
}

bool CPDFParser::ReadXRefSection(int64_t sectionOffset, std::vector<int64_t>* freed) {
  if (!SeekTo(sectionOffset)) return false;
  if (!NextFilledLine()) return false;
  if ((Tolerant() ? Trimmed(line_) : line_) != "xref") return Fail(PDFStatusSyntax, "xref-keyword-missing");
  if (!NextFilledLine()) return false;
  const int64_t maxOffset = std::min(effectiveEnd_, static_cast<int64_t>(size_));
  for (;;) {
    const PDFLineWords<2> header = WordsOf<2>(line_, Tolerant());
    if (header.count < 2) return Fail(PDFStatusSyntax, "xref-subsection-header");
    const int64_t firstObject = PDFParseInteger(header.words[0]);
    const int64_t count = PDFParseInteger(header.words[1]);
    // Some writers (poppler's pdfunite) give a /Size smaller than the table
    // they write: the tolerant reader grows the table to hold the subsection,
    // whose entries must still fit in the rest of the file, a line each.
    if (Tolerant() && count > 0 && firstObject >= 0 && count > int64_t{xref_.EntryCount()} - firstObject) {
      constexpr int64_t kShortestEntry = 6;  // "0 0 f" and a line end
      const int64_t fileSize = static_cast<int64_t>(std::min<uint64_t>(size_, INT64_MAX));
      if (count > (maxOffset - lineOffset_) / kShortestEntry || firstObject > fileSize - count) {
        return Fail(PDFStatusSyntax, "xref-subsection-range");
      }
      if (!xref_.Grow(firstObject + count, size_)) return FailFrom(xref_);
    }
    const int64_t entryCount = xref_.EntryCount();
    if (count <= 0 || firstObject < 0 || firstObject > entryCount || count > entryCount - firstObject) {
      return Fail(PDFStatusSyntax, "xref-subsection-range");
    }
    for (int64_t number = firstObject; number < firstObject + count; ++number) {
      CPDFXRefEntry* entry = xref_.GetEntry(number);
      if (entry == nullptr) return FailFrom(xref_);
      if (!NextFilledLine()) return false;
      const PDFLineWords<3> fields = WordsOf<3>(line_, Tolerant());
      if (fields.count < 3) return Fail(PDFStatusSyntax, "xref-entry-fields");
      const int64_t offset = PDFParseInteger(fields.words[0]);
      if (offset > maxOffset) return Fail(PDFStatusSyntax, "xref-entry-offset-past-end");
      const int64_t generation = PDFParseInteger(fields.words[1]);
      char type = fields.words[2][0];
      if (type == 'n' && offset == 0) type = 'f';
      if (entry->IsDefined()) continue;  // newest definition wins
      if (!xref_.Define(*entry, offset, static_cast<uint32_t>(generation), type)) return FailFrom(xref_);
      if (freed != nullptr && type == 'f') freed->push_back(number);
    }
    if (!NextFilledLine()) return false;
    if (IsTrailerLine(line_, Tolerant())) return true;
  }
}

bool CPDFParser::SkipTrailerKeyword() {
  if (!Tolerant()) return NextLine();
  // The dictionary may follow "trailer" on its line or after blank lines.
  const char* token = NextToken();
  if (token == nullptr) return false;
  if (std::strcmp(token, "trailer") != 0) return Fail(PDFStatusSyntax, "trailer-keyword-missing");
  return true;
}

bool CPDFParser::SeekToObject(const CPDFReference& reference) {
  if (Tolerant() && !rebuildTried_) {
    // A wrong entry is rebuilt before it is followed: the entry found then
    // meets the same checks.
    int64_t offset = -1;
    const char* fault = XRefEntryFault(reference, offset);
    if (fault != nullptr) RebuildXRef(fault, {reference.Number(), offset});
  }
  CPDFXRefEntry* entry = xref_.GetEntry(reference.Number());
  if (entry == nullptr) return Fail(PDFStatusSyntax, "object-not-in-xref");
  if (entry->inObjectStream) return SeekToStoredObject(reference, *entry);
  return SeekToObjectAt(reference, entry->offset);
}

bool CPDFParser::SeekToObjectAt(const CPDFReference& reference, int64_t offset) {
  if (!SeekTo(offset)) return false;
  if (!NextLine()) return false;
  if (Tolerant()) {
    // "5 0 obj<</Type/Page" and values on the header's line: the value is
    // read from the token after "obj".
    std::string words[3];
    for (std::string& word : words) {
      const char* token = NextToken();
      if (token == nullptr) return false;
      word = token;
    }
    if (!NamesObject(words[0], words[1], reference) || words[2] != "obj") {
      return Fail(PDFStatusSyntax, "object-header-mismatch");
    }
    currentObject_ = reference;
    return true;
  }
  PDFLineWords<3> header(line_);
  if (header.count < 3 || !NamesObject(header.words[0], header.words[1], reference) || header.words[2] != "obj") {
    return Fail(PDFStatusSyntax, "object-header-mismatch");
  }
  currentObject_ = reference;
  return NextLine();
}

bool CPDFParser::SeekToStoredObject(const CPDFReference& reference, CPDFXRefEntry entry) {
  // Only cross-reference streams, read in the tolerant mode, store objects in
  // object streams, and those objects all have generation 0.
  if (reference.Generation() != 0) return Fail(PDFStatusSyntax, "object-header-mismatch");
  // The entry is a copy: reading the object stream may rebuild the table.
  std::shared_ptr<const CPDFObjectStream> stream =
      objectStreams_.Get(*this, static_cast<uint32_t>(entry.offset), *this);
  if (stream == nullptr) return false;
  const uint8_t* bytes = nullptr;
  uint64_t size = 0;
  if (!stream->Locate(reference.Number(), entry.generation, bytes, size, *this)) return false;
  ReadView(std::move(stream), bytes, size);
  readPos_ = 0;
  ResetLineState();
  if (!NextLine()) return false;
  currentObject_ = reference;
  return true;
}
