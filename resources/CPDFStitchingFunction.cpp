/*
 * Reads a function that joins k_ one-input functions along its domain, and describes it by k_ + 1
 * stops. CountFunctions must run first, because k_ sizes the subfunction list and is what the
 * /Bounds and /Encode counts are checked against. The keys may then come in any order: a check
 * that needs two of them waits until both are read, and CheckFunctions closes the parse. For the
 * stops, the bounds give the inner positions and the subfunctions give the values.
 */
#include "resources/CPDFStitchingFunction.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "document/CPDFParserState.h"
#include "document/CPDFStringArray.h"
#include "resources/PDFTypeKey.h"

namespace {
enum Key { kDomain, kRange, kFunctions, kBounds, kEncode };
constexpr CPDFDictionaryKey kKeys[] = {
    {"/Domain", kDomain}, {"/Range", kRange}, {"/Functions", kFunctions}, {"/Bounds", kBounds}, {"/Encode", kEncode}};

// A percentage truncated toward zero; the bounds lie inside the domain, so
// only a degenerate domain (infinite ends) leaves [0, 100].
int32_t Percent(double value) {
  // The negated test also sends NaN to 0. Both limits come before the cast, since converting a
  // double outside the int32_t range is undefined; 33.9 becomes 33.
  if (!(value > 0.0)) return 0;
  if (value >= 100.0) return 100;
  return static_cast<int32_t>(value);
}
}  // namespace

bool CPDFStitchingFunction::Parse(CPDFParser& parser) {
  if (!CountFunctions(parser)) return false;
  CPDFDictionaryScanner scan(parser, *this, kKeys);
  for (int key; (key = scan.Next()) >= 0;) {
    switch (key) {
      case kDomain:
        if (!ReadIntervals(parser, domain_, "function-domain")) return false;
        if (domain_.size() != 2) return Fail(PDFStatusSyntax, "function-stitching-inputs");
        m_ = 1;
        // Bounds given before the domain are checked against it now.
        if (scan.Seen(kBounds) && !CheckBoundsInDomain()) return false;
        break;
      case kRange:
        if (!ReadIntervals(parser, range_, "function-range")) return false;
        // Two numbers make one output, so "[0 1 0 1 0 1]" gives n_ = 3.
        n_ = static_cast<uint32_t>(range_.size() / 2);
        break;
      case kFunctions:
        if (!ReadFunctions(parser)) return false;
        break;
      case kBounds:
        if (!ReadBounds(parser, scan.Seen(kDomain))) return false;
        break;
      case kEncode:
        if (!ReadReals(parser, encode_)) return false;
        // Each subfunction has one pair, so three of them need six numbers. This works even before
        // /Functions is read, because k_ is already known.
        if (encode_.empty() || encode_.size() % 2 != 0 || encode_.size() / 2 != k_) {
          return Fail(PDFStatusSyntax, "function-encode-count");
        }
        break;
    }
  }
  if (scan.Failed()) return false;
  // /Range is not in the list: without it, CheckFunctions takes the output count from the first
  // subfunction.
  for (int key : {kDomain, kFunctions, kBounds, kEncode}) {
    if (!scan.Seen(key)) return Fail(PDFStatusSyntax, "function-key-missing");
  }
  return CheckFunctions(scan.Seen(kRange));
}

// The number of subfunctions comes from /Bounds, wherever it stands in the
// dictionary, so a first pass finds it and comes back.
bool CPDFStitchingFunction::CountFunctions(CPDFParser& parser) {
  CPDFParserState state;
  if (!parser.Save(state)) return FailFrom(parser);
  bool found = false;
  if (parser.Tolerant()) {
    if (!PDFFindOwnKey(parser, *this, "/Bounds", found)) return false;
    if (!found) return Fail(PDFStatusSyntax, "function-bounds-missing");
  }
  while (!found) {
    const char* token = parser.NextToken();
    if (token == nullptr) return FailFrom(parser);
    const std::string_view text(token);
    // Stops the search at the end of the object, so that it does not run on into a /Bounds of a
    // later one.
    if (text == "endobj") return Fail(PDFStatusSyntax, "function-bounds-missing");
    if (text == "/Bounds") break;
  }
  CPDFStringArray bounds;
  if (!bounds.ReadTokenArray(parser, "[", "]")) return FailFrom(bounds);
  // The bounds are the inner borders, one fewer than the functions: "[0.3 0.7]" gives 3 and "[]"
  // gives 1.
  k_ = static_cast<uint32_t>(bounds.Count() + 1);
  // Only the count is kept here; going back lets the scan meet /Bounds again, where ReadBounds
  // stores the values.
  if (!parser.Restore(state)) return FailFrom(parser);
  return true;
}

bool CPDFStitchingFunction::ReadFunctions(CPDFParser& parser) {
  // Created at its final size, because CPDFStandardFunction can be neither copied nor moved and
  // the vector could not grow element by element.
  functions_ = std::vector<CPDFStandardFunction>(k_);
  bool bracket = false;
  bool followed = false;
  CPDFParserState state;
  if (k_ == 1) {
    // One subfunction may stand alone or in an array.
    std::string_view rest;
    if (!parser.PeekToken(rest)) return FailFrom(parser);
    if (!rest.empty() && rest[0] == '[') {
      if (parser.NextToken() == nullptr) return FailFrom(parser);
      bracket = true;
    }
  } else {
    // The array itself may be an indirect object. With a single subfunction this is not tried, as
    // a reference there is left to that function's Load.
    followed = parser.IsReferenceAhead();
    if (!followed && !parser.Ok()) return FailFrom(parser);
    if (followed) {
      CPDFReference reference;
      if (!reference.ReadReference(parser)) return FailFrom(reference);
      if (!parser.Save(state)) return FailFrom(parser);
      if (!parser.SeekToObject(reference)) return FailFrom(parser);
    }
    const char* token = parser.NextToken();
    if (token == nullptr) return FailFrom(parser);
    if (token[0] != '[') return Fail(PDFStatusSyntax, "function-functions-not-array");
    bracket = true;
  }
  for (CPDFStandardFunction& function : functions_) {
    if (!function.Load(parser, LoadKind::DictionaryOrArray, false)) return FailFrom(function);
  }
  // Without an opening bracket the next token belongs to the dictionary and must stay unread. The
  // restore comes last, as it leaves the array's object and returns to just behind the reference.
  if (bracket && parser.NextToken() == nullptr) return FailFrom(parser);
  if (followed && !parser.Restore(state)) return FailFrom(parser);
  return true;
}

bool CPDFStitchingFunction::ReadBounds(CPDFParser& parser, bool domainSeen) {
  if (!ReadReals(parser, bounds_)) return false;
  if (bounds_.size() + 1 != k_) return Fail(PDFStatusSyntax, "function-bounds-count");
  // Equal neighbours are allowed. CheckBoundsInDomain relies on this order when it tests only the
  // first and last bound.
  for (size_t i = 1; i < bounds_.size(); ++i) {
    if (!(bounds_[i - 1] <= bounds_[i])) return Fail(PDFStatusSyntax, "function-bounds-order");
  }
  // If /Domain has not come yet, domain_ is still empty and must not be indexed; Parse then makes
  // this check when it reads /Domain.
  return !domainSeen || CheckBoundsInDomain();
}

bool CPDFStitchingFunction::CheckBoundsInDomain() {
  if (bounds_.empty()) return true;
  // Bounds on the ends of the domain pass. For domain 0 to 1, "[0.2 1]" is accepted and "[0.2
  // 1.5]" is refused.
  if (!(bounds_.front() >= domain_[0]) || !(bounds_.back() <= domain_[1])) {
    return Fail(PDFStatusSyntax, "function-bounds-domain");
  }
  return true;
}

bool CPDFStitchingFunction::CheckFunctions(bool rangeSeen) {
  // With /Range, every subfunction must match its number of pairs; without it, they must match the
  // first one. GetStopValues steps through the output by n_, so a subfunction with another count
  // would write to the wrong places.
  if (!rangeSeen) n_ = functions_.empty() ? 0 : functions_.front().GetOutputCount();
  for (const CPDFStandardFunction& function : functions_) {
    if (function.GetInputCount() != 1 || function.GetOutputCount() != n_) {
      return Fail(PDFStatusSyntax, "function-stitching-subfunction");
    }
  }
  return true;
}

bool CPDFStitchingFunction::GetStopPositions(int32_t* out) {
  if (domain_.size() != 2) return Fail(PDFStatusInternal, "function-not-loaded");
  const double width = domain_[1] - domain_[0];
  // The width is the divisor below, so an empty domain has to be refused first.
  if (width == 0.0) return Fail(PDFStatusSyntax, "function-domain-empty");
  if (out == nullptr) return Fail(PDFStatusInternal, "function-no-output");
  out[0] = 0;
  // Writes k_ + 1 positions in all. Domain 0 to 2 with bounds 0.5 and 1 gives 0, 25, 50 and 100.
  for (uint32_t i = 0; i + 1 < k_; ++i) out[i + 1] = Percent((bounds_[i] - domain_[0]) / width * 100.0);
  out[k_] = 100;
  return true;
}

bool CPDFStitchingFunction::GetStopValues(double* out) {
  if (encode_.size() != size_t{2} * k_) return Fail(PDFStatusInternal, "function-no-encode");
  // Each subfunction writes its own two stops; one with more would write
  // past the stops of this function.
  for (const CPDFStandardFunction& function : functions_) {
    if (function.GetStopCount() != 2) return Fail(PDFStatusSyntax, "function-nested-stops");
  }
  if (out == nullptr) return Fail(PDFStatusInternal, "function-no-output");
  std::vector<double> scratch(n_);
  // Subfunction i writes stops i and i + 1, and the next one overwrites stop i + 1 with its own
  // first colour, so at a bound the later function wins. With k_ = 2 and n_ = 3, the first fills
  // out[0] to out[5], the second out[3] to out[8].
  for (uint32_t i = 0; i < k_; ++i) {
    double* stop = out + size_t{i} * n_;
    if (!functions_[i].GetStopValues(stop)) return FailFrom(functions_[i]);
    // A reversed /Encode runs the subfunction from its end to its start.
    if (encode_[2 * i] > encode_[2 * i + 1]) {
      // Swaps the two stops through scratch, which holds one colour. It has to happen before the
      // next subfunction writes, or that one's first colour would be moved too.
      std::copy(stop, stop + n_, scratch.begin());
      std::copy(stop + n_, stop + 2 * size_t{n_}, stop);
      std::copy(scratch.begin(), scratch.end(), stop + n_);
    }
  }
  return true;
}

bool CPDFStitchingFunction::GetFullTintColor(double* out) {
  if (domain_.size() != 2 || functions_.empty()) return Fail(PDFStatusInternal, "function-not-loaded");
  if (std::fabs(domain_[1] - domain_[0]) == 0.0) return Fail(PDFStatusSyntax, "function-domain-empty");
  // The top of the domain lies in the last subfunction: for domain 0 to 1 with one bound at 0.5,
  // functions_[1] is asked.
  CPDFStandardFunction& top = domain_[0] < domain_[1] ? functions_.back() : functions_.front();
  if (!top.GetFullTintColor(out)) return FailFrom(top);
  return true;
}
