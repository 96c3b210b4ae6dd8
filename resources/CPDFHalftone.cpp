/*
 * Reads a halftone dictionary token by token and refuses one that is malformed. Loading first
 * settles whether the dictionary is written in place or reached by reference; the outer reader
 * then goes as far as /HalftoneType, creates the object for that number and hands it the same
 * parser to finish the dictionary. Type 1 has its values parsed and kept, while the other accepted
 * types only look for the closing ">>". A failure travels outwards: each reader takes it over from
 * the parser or the nested object with FailFrom and returns false.
 */
#include "resources/CPDFHalftone.h"

#include <string_view>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "document/PDFNumbers.h"
#include "resources/CPDFStandardFunction.h"

bool CPDFHalftone::Load(CPDFParser& parser, LoadKind kind, bool isReference) {
  if (!isReference) {
    isReference = parser.IsReferenceAhead();
    // A false answer can also mean that the parser failed while looking ahead, so its status is
    // checked before the value is taken as written in place.
    if (!isReference && !parser.Ok()) return FailFrom(parser);
  }
  // Set before the base class loads, because Parse passes the flag on to the subtype it creates.
  inPlace_ = !isReference;
  return CPDFDictionary::Load(parser, kind, isReference);
}

bool CPDFHalftone::LoadFrom(CPDFParser& parser, LoadKind kind, const CPDFReference& reference) {
  inPlace_ = false;
  return CPDFDictionary::LoadFrom(parser, kind, reference);
}

// The scan is abandoned once /HalftoneType is found: the subtype consumes everything up to the
// end, so keys after it never reach this loop. A /Type written later therefore doesn't count as
// seen.
bool CPDFHalftone::Parse(CPDFParser& parser) {
  enum { kType, kHalftoneType };
  static constexpr CPDFDictionaryKey kKeys[] = {{"/Type", kType}, {"/HalftoneType", kHalftoneType}};
  CPDFDictionaryScanner scan(parser, *this, kKeys);
  for (int key; (key = scan.Next()) >= 0;) {
    const char* token = parser.NextToken();
    if (token == nullptr) return FailFrom(parser);
    if (key == kType) {
      if (std::string_view(token) != "/Halftone") return Fail(PDFStatusSyntax, "halftone-type");
      continue;
    }
    switch (PDFParseInteger(token)) {
      case 1:
        subtype_ = std::make_unique<CPDFType1Halftone>();
        break;
      case 5:
        subtype_ = std::make_unique<CPDFType5Halftone>(inPlace_);
        break;
      case 6:
        subtype_ = std::make_unique<CPDFType6Halftone>(inPlace_);
        break;
      case 10:
        subtype_ = std::make_unique<CPDFType10Halftone>(inPlace_);
        break;
      case 16:
        subtype_ = std::make_unique<CPDFType16Halftone>(inPlace_);
        break;
      default:
        return Fail(PDFStatusSyntax, "halftone-subtype");
    }
    if (!subtype_->Parse(parser)) return FailFrom(*subtype_);
    // /Type /Halftone is required, before /HalftoneType.
    if (!scan.Seen(kType)) return Fail(PDFStatusSyntax, "halftone-type-missing");
    return true;
  }
  if (scan.Failed()) return false;
  // Reached when the dictionary ended normally without a /HalftoneType.
  return Fail(PDFStatusSyntax, "halftone-subtype-missing");
}

// Frequency, angle and spot function are required; the name, accurate screens and transfer
// function may be absent and then keep their defaults.
bool CPDFType1Halftone::Parse(CPDFParser& parser) {
  enum { kName, kFrequency, kAngle, kAccurate, kSpot, kTransfer };
  static constexpr CPDFDictionaryKey kKeys[] = {
      {"/HalftoneName", kName},        {"/Frequency", kFrequency}, {"/Angle", kAngle},
      {"/AccurateScreens", kAccurate}, {"/SpotFunction", kSpot},   {"/TransferFunction", kTransfer},
  };
  CPDFDictionaryScanner scan(parser, *this, kKeys);
  for (int key; (key = scan.Next()) >= 0;) {
    // The two function keys are handled before a token is taken, since their readers must peek at
    // the value to tell a name from a dictionary.
    if (key == kSpot) {
      if (!ReadSpotFunction(parser)) return false;
      continue;
    }
    if (key == kTransfer) {
      if (!ReadTransferFunction(parser)) return false;
      continue;
    }
    const char* token = parser.NextToken();
    if (token == nullptr) return FailFrom(parser);
    const std::string_view text(token);
    switch (key) {
      case kName:
        name_ = text;
        break;
      case kFrequency:
        frequency_ = PDFParseReal(text);
        break;
      case kAngle:
        angle_ = PDFParseReal(text);
        break;
      case kAccurate:
        if (text != "true" && text != "false") return Fail(PDFStatusSyntax, "halftone-accurate-screens");
        accurateScreens_ = text == "true" ? 1 : 0;
        break;
    }
  }
  if (scan.Failed()) return false;
  if (!scan.Seen(kFrequency) || !scan.Seen(kAngle) || !scan.Seen(kSpot)) {
    return Fail(PDFStatusSyntax, "halftone-key-missing");
  }
  return true;
}

bool CPDFType1Halftone::ReadSpotFunction(CPDFParser& parser) {
  std::string_view rest;
  if (!parser.PeekToken(rest)) return FailFrom(parser);
  // Only a leading slash marks a predefined function; the token is just peeked at, so the
  // dictionary load still finds its opening.
  if (rest.empty() || rest[0] != '/') {
    // A function dictionary, or an array of names, which the dictionary
    // load refuses at its "[".
    auto custom = std::make_unique<CPDFCustomSpotFunction>();
    if (!custom->Load(parser, LoadKind::Dictionary, false)) return FailFrom(*custom);
    spot_ = std::move(custom);
    return true;
  }
  const char* token = parser.NextToken();
  if (token == nullptr) return FailFrom(parser);
  spot_ = CPDFPredefinedSpotFunction::FromName(token);
  if (spot_ == nullptr) return Fail(PDFStatusSyntax, "halftone-spot-function-name");
  return true;
}

bool CPDFType1Halftone::ReadTransferFunction(CPDFParser& parser) {
  std::string_view rest;
  if (!parser.PeekToken(rest)) return FailFrom(parser);
  if (!rest.empty() && rest[0] == '/') {
    const char* token = parser.NextToken();
    if (token == nullptr) return FailFrom(parser);
    // /Identity is the only name accepted here; any other value is loaded as a function
    // dictionary.
    if (std::string_view(token) != "/Identity") return Fail(PDFStatusSyntax, "halftone-transfer-name");
    transfer_ = std::make_unique<CPDFIdentityFunction>();
    return true;
  }
  auto function = std::make_unique<CPDFStandardFunction>();
  if (!function->Load(parser, LoadKind::Dictionary, false)) return FailFrom(*function);
  transfer_ = std::move(function);
  return true;
}

namespace {

// How many dictionaries a token closes. The tokenizer splits off one ">>"
// glued to the end of a word, so a value written as "1>>>>" arrives as "1>>"
// then ">>"; and a hexadecimal string keeps whatever is glued after its ">".
int ClosingsIn(std::string_view token) {
  if (token == ">>") return 1;
  size_t from = 0;
  if (!token.empty() && token[0] == '<') {
    from = token.find('>');
    if (from == std::string_view::npos) return 0;
    ++from;
  }
  // Counts the trailing ">" characters in pairs, not going back past a hexadecimal string's own
  // end. "1>>" gives 1; "<AB>>>" starts counting at position 4 of 6 and also gives 1, while "<AB>"
  // gives 0.
  size_t end = token.size();
  while (end > from && token[end - 1] == '>') --end;
  return static_cast<int>((token.size() - end) / 2);
}

}  // namespace

// In place, "/K << /F 1>>>>" takes the depth to 2 at "<<", back to 1 at "1>>", and ends at the
// final ">>". By reference no depth is kept and only a token that is exactly ">>" ends the
// reading. Running out of tokens first is a failure.
bool CPDFSkippedHalftone::Parse(CPDFParser& parser) {
  // The dictionary itself is open: depth 1.
  uint64_t depth = 1;
  for (;;) {
    const char* token = parser.NextToken();
    if (token == nullptr) return FailFrom(parser);
    const std::string_view text(token);
    if (text == "<<") {
      if (inPlace_) ++depth;
      continue;
    }
    const int closings = ClosingsIn(text);
    if (closings == 0) continue;
    if (!inPlace_ && text == ">>") return true;
    if (!inPlace_) continue;
    // Comparing before subtracting keeps the unsigned depth from wrapping when one token closes as
    // many levels as are open, or more.
    if (static_cast<uint64_t>(closings) >= depth) return true;
    depth -= static_cast<uint64_t>(closings);
  }
}
