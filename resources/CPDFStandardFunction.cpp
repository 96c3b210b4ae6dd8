/*
 * Loads one function, written in place or reached by reference, and answers questions about it
 * through the type object it owns. Parse settles where the dictionary starts, ParseBody lets
 * ParseTyped create the type object, and the getters forward to that object.
 */
#include "resources/CPDFStandardFunction.h"

#include <string_view>

#include "document/CPDFParser.h"
#include "document/CPDFParserState.h"
#include "resources/CPDFStandardFunctionType.h"

CPDFStandardFunction::CPDFStandardFunction() = default;
CPDFStandardFunction::~CPDFStandardFunction() = default;

bool CPDFStandardFunction::Parse(CPDFParser& parser) {
  // A function met by reference where the caller did not follow it. Following
  // it here counts as nesting, so a function that names itself ends at the
  // depth limit.
  const bool isReference = parser.IsReferenceAhead();
  // IsReferenceAhead also returns false when reading fails, so the parser's status has to be
  // checked before taking the function as written in place.
  if (!isReference && !parser.Ok()) return FailFrom(parser);
  if (!isReference) return ParseBody(parser);
  CPDFNestingGuard nesting(parser);
  if (!nesting.Entered()) return FailFrom(parser);
  CPDFReference reference;
  if (!reference.ReadReference(parser)) return FailFrom(reference);
  // Saved after the reference has been read, so that Restore continues with the token behind it
  // instead of meeting the reference again.
  CPDFParserState state;
  if (!parser.Save(state)) return FailFrom(parser);
  if (!parser.SeekToObject(reference)) return FailFrom(parser);
  // ParseBody starts at the first key, so "<<" has to be consumed here when the parser has jumped
  // to the object.
  const char* token = parser.NextToken();
  if (token == nullptr) return FailFrom(parser);
  if (std::string_view(token) != "<<") return Fail(PDFStatusSyntax, "function-not-dictionary");
  if (!ParseBody(parser)) return false;
  if (!parser.Restore(state)) return FailFrom(parser);
  return true;
}

bool CPDFStandardFunction::ParseBody(CPDFParser& parser) {
  return CPDFStandardFunctionType::ParseTyped(parser, *this, type_);
}

// A count of 0 lets callers refuse a function that was not loaded: stitching, for one, demands
// exactly one input.
uint32_t CPDFStandardFunction::GetInputCount() const { return type_ ? type_->InputCount() : 0; }

uint32_t CPDFStandardFunction::GetOutputCount() const { return type_ ? type_->OutputCount() : 0; }

uint32_t CPDFStandardFunction::GetStopCount() const { return type_ ? type_->GetStopCount() : 0; }

// Unlike the counts, the getters that fill an array fail without a type object, so success is not
// reported for an array left unwritten.
bool CPDFStandardFunction::GetStopPositions(int32_t* out) {
  if (!type_) return Fail(PDFStatusInternal, "function-not-loaded");
  if (!type_->GetStopPositions(out)) return FailFrom(*type_);
  return true;
}

bool CPDFStandardFunction::GetStopValues(double* out) {
  if (!type_) return Fail(PDFStatusInternal, "function-not-loaded");
  if (!type_->GetStopValues(out)) return FailFrom(*type_);
  return true;
}

bool CPDFStandardFunction::GetFullTintColor(double* out) {
  if (!type_) return Fail(PDFStatusInternal, "function-not-loaded");
  if (!type_->GetFullTintColor(out)) return FailFrom(*type_);
  return true;
}
