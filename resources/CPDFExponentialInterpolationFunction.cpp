/*
 * Reads an exponential function and offers it as two colour stops. Parse collects the keys in
 * whatever order they come, so n_, the number of outputs, is fixed by the first of /Range, /C0 and
 * /C1, and the later ones must agree with it. The getters check the stored ends again before they
 * copy or scale them.
 */
#include "resources/CPDFExponentialInterpolationFunction.h"

#include <algorithm>
#include <cmath>

#include "document/CPDFDictionaryScanner.h"
#include "document/CPDFParser.h"
#include "document/PDFNumbers.h"

namespace {
enum Key { kDomain, kRange, kC0, kC1, kN };
constexpr CPDFDictionaryKey kKeys[] = {
    {"/Domain", kDomain}, {"/Range", kRange}, {"/C0", kC0}, {"/C1", kC1}, {"/N", kN}};
}  // namespace

bool CPDFExponentialInterpolationFunction::Parse(CPDFParser& parser) {
  CPDFDictionaryScanner scan(parser, *this, kKeys);
  for (int key; (key = scan.Next()) >= 0;) {
    switch (key) {
      case kDomain:
        if (!ReadIntervals(parser, domain_, "function-domain")) return false;
        m_ = static_cast<uint32_t>(domain_.size() / 2);
        break;
      case kRange: {
        if (!ReadIntervals(parser, range_, "function-range")) return false;
        const auto count = static_cast<uint32_t>(range_.size() / 2);
        // C0 or C1 given first fixed n: a /Range of another width would make
        // the stops read past them.
        if (n_ != 0 && count != n_) return Fail(PDFStatusSyntax, "function-range-count");
        n_ = count;
        // A /Range of six numbers makes n_ 3 and gives ends of 0 0 0 and 1 1 1. An end the
        // dictionary has already given is left alone, and one that comes later replaces its
        // default.
        if (!scan.Seen(kC0)) c0_.assign(n_, 0.0);
        if (!scan.Seen(kC1)) c1_.assign(n_, 1.0);
        break;
      }
      case kC0:
        if (!ReadEnd(parser, c0_)) return false;
        break;
      case kC1:
        if (!ReadEnd(parser, c1_)) return false;
        break;
      case kN: {
        const char* token = parser.NextToken();
        if (token == nullptr) return FailFrom(parser);
        exponent_ = PDFParseReal(token);
        break;
      }
    }
  }
  if (scan.Failed()) return false;
  if (!scan.Seen(kDomain) || !scan.Seen(kN)) return Fail(PDFStatusSyntax, "function-key-missing");
  return true;
}

// Reads one end and either fixes n_ by its size or compares the two. An empty array is refused
// while n_ is 0, since 0 stands for a count not yet known.
bool CPDFExponentialInterpolationFunction::ReadEnd(CPDFParser& parser, std::vector<double>& out) {
  if (!ReadReals(parser, out)) return false;
  if (n_ == 0) {
    if (out.empty()) return Fail(PDFStatusSyntax, "function-c-count");
    n_ = static_cast<uint32_t>(out.size());
  } else if (out.size() != n_) {
    return Fail(PDFStatusSyntax, "function-c-count");
  }
  return true;
}

bool CPDFExponentialInterpolationFunction::GetStopPositions(int32_t* out) {
  if (out == nullptr) return Fail(PDFStatusInternal, "function-no-output");
  out[0] = 0;
  out[1] = 100;
  return true;
}

// The caller provides room for 2 * n_ values. With three outputs, C0 fills out[0] to out[2] and C1
// fills out[3] to out[5].
bool CPDFExponentialInterpolationFunction::GetStopValues(double* out) {
  if (c0_.size() != n_ || c1_.size() != n_ || n_ == 0) return Fail(PDFStatusSyntax, "function-no-c");
  if (out == nullptr) return Fail(PDFStatusInternal, "function-no-output");
  std::copy(c0_.begin(), c0_.end(), out);
  std::copy(c1_.begin(), c1_.end(), out + n_);
  return true;
}

// Divides the end that belongs to the larger domain bound by the domain's width. For the domain 0
// to 2 and a C1 of 0.8 the result is 0.4; with the bounds reversed, C0 is used instead. The
// single-input test comes first because the code reads exactly one pair of bounds, and equal
// bounds are refused because they would divide by zero.
bool CPDFExponentialInterpolationFunction::GetFullTintColor(double* out) {
  if (m_ != 1) return Fail(PDFStatusSyntax, "function-inputs");
  if (c0_.size() != n_ || c1_.size() != n_ || n_ == 0) return Fail(PDFStatusSyntax, "function-no-c");
  const double width = std::fabs(domain_[1] - domain_[0]);
  if (width == 0.0) return Fail(PDFStatusSyntax, "function-domain-empty");
  if (out == nullptr) return Fail(PDFStatusInternal, "function-no-output");
  const std::vector<double>& top = domain_[0] < domain_[1] ? c1_ : c0_;
  for (uint32_t j = 0; j < n_; ++j) out[j] = top[j] / width;
  return true;
}
