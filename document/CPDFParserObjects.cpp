// Reference look-ahead and integers that may be written indirectly.
#include <string>
#include <string_view>

#include "document/CPDFParser.h"
#include "document/CPDFParserState.h"
#include "document/PDFNumbers.h"

bool CPDFParser::IsReferenceAhead() {
  CPDFParserState state;
  if (!Save(state)) return false;
  // A look-ahead takes nothing: it leaves Progress as it found it.
  const uint64_t taken = tokensTaken_;
  std::string texts[3];
  bool complete = true;
  for (auto& text : texts) {
    const char* token = NextToken();
    if (token == nullptr) {
      complete = false;
      break;
    }
    text = token;
  }
  if (!Restore(state)) return false;
  tokensTaken_ = taken;
  // Running out of tokens while looking ahead only means that no reference
  // follows; the caller's own read meets the same end and reports it.
  if (!complete) {
    SetStatus(PDFStatusOK);
    return false;
  }
  CPDFReference probe;
  if (!probe.SetFromText(texts[0].c_str(), texts[1].c_str(), texts[2].c_str())) return false;
  // A table shorter than the file's objects is rebuilt (tolerant mode).
  if (Tolerant() && !rebuildTried_ && PDFParseInteger(texts[0]) >= 0 && probe.Number() >= xref_.EntryCount()) {
    RebuildXRef("object-number-out-of-range", {probe.Number(), -1});
  }
  if (PDFParseInteger(texts[0]) < 0 || probe.Number() >= xref_.EntryCount()) {
    xref_.Fail(PDFStatusSyntax, "object-number-out-of-range");
    return false;
  }
  return true;
}

bool CPDFParser::IsDictionaryAhead(bool& ahead) {
  std::string_view rest;
  if (!PeekToken(rest)) return false;
  ahead = rest.substr(0, 2) == "<<";
  return true;
}

bool CPDFParser::ReadInteger(int32_t* out) {
  if (out == nullptr) return Fail(PDFStatusInternal, "null-argument");
  if (IsReferenceAhead()) {
    CPDFReference reference;
    if (!reference.ReadReference(*this)) return FailFrom(reference);
    CPDFParserState state;
    if (!Save(state)) return false;
    if (!SeekToObject(reference)) return false;
    const char* token = NextToken();
    if (token == nullptr) return false;
    *out = PDFParseInt32(token);
    return Restore(state);
  }
  if (!Ok()) return false;
  const char* token = NextToken();
  if (token == nullptr) return false;
  *out = PDFParseInt32(token);
  return true;
}

bool CPDFParser::ReadValueToken(std::string& out) {
  if (Tolerant()) {
    if (IsReferenceAhead()) {
      CPDFReference reference;
      if (!reference.ReadReference(*this)) return FailFrom(reference);
      CPDFParserState state;
      if (!Save(state) || !SeekToObject(reference)) return false;
      const char* token = NextToken();
      if (token == nullptr) return false;
      out = token;
      return Restore(state);
    }
    if (!Ok()) return false;
  }
  const char* token = NextToken();
  if (token == nullptr) return false;
  out = token;
  return true;
}
