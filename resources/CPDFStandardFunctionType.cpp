/*
 * Creates the type object that a function dictionary asks for, and gives the types their readers
 * for arrays of numbers. ParseTyped learns the type number, picks the class, lets it parse the
 * rest and hands it to the owner only on success. The strict and tolerant modes differ in how the
 * number is found and in where the type's Parse begins.
 */
#include "resources/CPDFStandardFunctionType.h"

#include <string_view>

#include "document/CPDFParser.h"
#include "document/CPDFParserState.h"
#include "document/CPDFStringArray.h"
#include "document/PDFNumbers.h"
#include "resources/CPDFExponentialInterpolationFunction.h"
#include "resources/CPDFSampledFunction.h"
#include "resources/CPDFStitchingFunction.h"
#include "resources/PDFTypeKey.h"

bool CPDFStandardFunctionType::ParseTyped(CPDFParser& parser, CPDFObject& owner,
                                          std::unique_ptr<CPDFStandardFunctionType>& out) {
  // Cleared first, so a failed parse cannot leave an earlier type object in place.
  out.reset();
  CPDFParserState start;
  const bool tolerant = parser.Tolerant();
  if (tolerant) {
    // Producers write the keys in any order (ReportLab sorts them): the type
    // is found ahead, and the chosen type reads the whole dictionary.
    bool found = false;
    if (!parser.Save(start)) return owner.FailFrom(parser);
    if (!PDFFindOwnKey(parser, owner, "/FunctionType", found)) return false;
    if (!found) return owner.Fail(PDFStatusSyntax, "function-type-missing");
  } else {
    const char* first = parser.NextToken();
    if (first == nullptr) return owner.FailFrom(parser);
    if (std::string_view(first) != "/FunctionType") return owner.Fail(PDFStatusSyntax, "function-type-not-first");
  }
  const char* token = parser.NextToken();
  if (token == nullptr) return owner.FailFrom(parser);
  const int64_t code = PDFParseInteger(token);
  // In tolerant mode the type starts again at the first key and meets /FunctionType itself; in
  // strict mode it starts right after the number.
  if (tolerant && !parser.Restore(start)) return owner.FailFrom(parser);
  std::unique_ptr<CPDFStandardFunctionType> type;
  // Type 4 still gets an object, whose Parse fails with a reason of its own; other numbers, such
  // as 1, end in the default case.
  switch (code) {
    case 0:
      type = std::make_unique<CPDFSampledFunction>();
      break;
    case 2:
      type = std::make_unique<CPDFExponentialInterpolationFunction>();
      break;
    case 3:
      type = std::make_unique<CPDFStitchingFunction>();
      break;
    case 4:
      type = std::make_unique<CPDFPostScriptCalculatorFunction>();
      break;
    default:
      return owner.Fail(PDFStatusSyntax, "function-type");
  }
  if (!type->Parse(parser)) return owner.FailFrom(*type);
  out = std::move(type);
  return true;
}

bool CPDFStandardFunctionType::ReadReals(CPDFParser& parser, std::vector<double>& out) {
  CPDFStringArray array;
  if (!array.ReadTokenArray(parser, "[", "]")) return FailFrom(array);
  // Cleared only once the array has been read, so a failed read leaves the old values.
  out.clear();
  out.reserve(array.Count());
  for (size_t i = 0; i < array.Count(); ++i) out.push_back(PDFParseReal(array.ItemString(i)));
  return true;
}

bool CPDFStandardFunctionType::ReadIntervals(CPDFParser& parser, std::vector<double>& out, const char* reason) {
  if (!ReadReals(parser, out)) return false;
  if (out.empty() || out.size() % 2 != 0) return Fail(PDFStatusSyntax, reason);
  for (size_t i = 0; i < out.size(); i += 2) {
    // Written as a negation so that a NaN fails too. "[0 1 0 1]" passes as two pairs and "[1 1]"
    // passes as well, while "[1 0]" fails here and "[0 1 0]" already failed on its odd count.
    if (!(out[i] <= out[i + 1])) return Fail(PDFStatusSyntax, reason);
  }
  return true;
}

bool CPDFPostScriptCalculatorFunction::Parse(CPDFParser&) { return Fail(PDFStatusSyntax, "function-type-4"); }

bool CPDFPostScriptCalculatorFunction::GetStopPositions(int32_t*) { return Fail(PDFStatusSyntax, "function-type-4"); }

bool CPDFPostScriptCalculatorFunction::GetStopValues(double*) { return Fail(PDFStatusSyntax, "function-type-4"); }

bool CPDFPostScriptCalculatorFunction::GetFullTintColor(double*) { return Fail(PDFStatusSyntax, "function-type-4"); }
