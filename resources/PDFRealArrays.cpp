/*
 * Reads bracketed number arrays in layers: tokens become reals, an exact count is checked, and six
 * reals are widened to a nine-element matrix. Each layer returns at the first failure, which is
 * left in owner.
 */
#include "resources/PDFRealArrays.h"

#include "document/CPDFObject.h"
#include "document/CPDFStringArray.h"
#include "document/PDFNumbers.h"

bool PDFReadReals(CPDFParser& parser, CPDFObject& owner, std::vector<double>& out) {
  CPDFStringArray array;
  if (!array.ReadTokenArray(parser, "[", "]")) return owner.FailFrom(array);
  out.clear();
  out.reserve(array.Count());
  for (size_t i = 0; i < array.Count(); ++i) out.push_back(PDFParseReal(array.ItemString(i)));
  return true;
}

bool PDFReadRealsExactly(CPDFParser& parser, CPDFObject& owner, std::vector<double>& out, size_t n,
                         const char* reason) {
  if (!PDFReadReals(parser, owner, out)) return false;
  // The count is known after the whole array is read, so out already holds the wrong number of
  // values here.
  if (out.size() != n) return owner.Fail(PDFStatusSyntax, reason);
  return true;
}

bool PDFReadMatrix(CPDFParser& parser, CPDFObject& owner, double (&matrix)[9], const char* reason) {
  std::vector<double> v;
  if (!PDFReadRealsExactly(parser, owner, v, 6, reason)) return false;
  // Safe to index up to v[5] because exactly six reals were required; a failure returns earlier
  // with matrix untouched.
  const double rows[9] = {v[0], v[1], 0.0, v[2], v[3], 0.0, v[4], v[5], 1.0};
  for (size_t i = 0; i < 9; ++i) matrix[i] = rows[i];
  return true;
}
