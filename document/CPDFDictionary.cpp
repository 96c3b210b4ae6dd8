/*
 * Loads a value either where the parser stands or at the object a reference names, and leaves its
 * body to the derived class's Parse. Both load paths take a nesting guard, then consume the
 * opening token, then call Parse. A jump to another object is enclosed by Save and Restore, so
 * after success the caller reads on where it left off.
 */
#include "document/CPDFDictionary.h"

#include <cstring>
#include <string_view>

#include "document/CPDFParser.h"
#include "document/CPDFParserState.h"

bool CPDFDictionary::ConsumeOpening(CPDFParser& parser, LoadKind kind, bool anyBracket) {
  if (kind == LoadKind::Any) {
    std::string_view rest;
    if (!parser.PeekToken(rest)) return FailFrom(parser);
    const bool tolerant = parser.Tolerant();
    // In strict mode with anyBracket false, "[ 0 1]" loses its bracket here, while "[0 1]" keeps
    // it for Parse to deal with.
    const bool bracket =
        !rest.empty() && rest[0] == '[' && (anyBracket || tolerant || (rest.size() > 1 && rest[1] == ' '));
    // A tolerant "<" alone opens a hexadecimal string, not a dictionary.
    const bool angle = !rest.empty() && rest[0] == '<' && (!tolerant || (rest.size() > 1 && rest[1] == '<'));
    if (angle || bracket) {
      if (parser.NextToken() == nullptr) return FailFrom(parser);
    }
    return true;
  }
  const char* token = parser.NextToken();
  if (token == nullptr) return FailFrom(parser);
  if (kind == LoadKind::NotDictionary && std::strcmp(token, "<<") == 0)
    return Fail(PDFStatusSyntax, "dictionary-where-other-expected");
  if (kind == LoadKind::Dictionary && std::strcmp(token, "[") == 0)
    return Fail(PDFStatusSyntax, "array-where-dictionary-expected");
  return true;
}

bool CPDFDictionary::Load(CPDFParser& parser, LoadKind kind, bool isReference) {
  if (!isReference) {
    isReference = parser.IsReferenceAhead();
    if (!isReference && !parser.Ok()) return FailFrom(parser);
  }
  CPDFNestingGuard nesting(parser);
  if (!nesting.Entered()) return FailFrom(parser);
  CPDFParserState state;
  if (isReference) {
    CPDFReference reference;
    if (!reference.ReadReference(parser)) return FailFrom(reference);
    // Saved only after the reference has been read, so Restore resumes behind it instead of
    // reading it again.
    if (!parser.Save(state)) return FailFrom(parser);
    if (!parser.SeekToObject(reference)) return FailIn(reference, parser, &parser);
    if (!ConsumeOpening(parser, kind, false) || !Parse(parser)) return FailIn(reference, parser, nullptr);
    if (!parser.Restore(state)) return FailFrom(parser);
    return true;
  }
  if (!ConsumeOpening(parser, kind, false)) return false;
  // A Parse that returns false without a status still gets one, so callers never see a failure
  // that claims to be Ok.
  if (!Parse(parser)) return Ok() ? Fail(PDFStatusInternal, "parse-failed-without-status") : false;
  return true;
}

bool CPDFDictionary::LoadFrom(CPDFParser& parser, LoadKind kind, const CPDFReference& reference) {
  CPDFNestingGuard nesting(parser);
  if (!nesting.Entered()) return FailFrom(parser);
  CPDFParserState state;
  if (!parser.Save(state)) return FailFrom(parser);
  if (!parser.SeekToObject(reference)) return FailIn(reference, parser, &parser);
  // Unlike Load, this passes anyBracket as true, so LoadKind::Any consumes "[" even when no space
  // follows.
  if (!ConsumeOpening(parser, kind, true) || !Parse(parser)) return FailIn(reference, parser, nullptr);
  if (!parser.Restore(state)) return FailFrom(parser);
  return true;
}

// A null callee means the failure should already be recorded in this object.
bool CPDFDictionary::FailIn(const CPDFReference& reference, const CPDFParser& parser, const CPDFObject* callee) {
  if (callee != nullptr) FailFrom(*callee);
  if (Ok()) Fail(PDFStatusInternal, "parse-failed-without-status");
  // The innermost object that knew its place keeps it.
  CompletePlace({reference.Number(), parser.FileOffset()});
  return false;
}
