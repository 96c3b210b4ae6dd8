/*
 * Holds the calling thread's decode limit and computes a document's total budget from its file
 * size.
 */
#include "filters/PDFDecodeLimit.h"

namespace {
thread_local uint64_t tDecodeLimit = kPDFDefaultDecodeLimit;
}

uint64_t PDFDecodeLimit() { return tDecodeLimit; }

void PDFSetDecodeLimit(uint64_t limit) { tDecodeLimit = limit == 0 ? kPDFDefaultDecodeLimit : limit; }

uint64_t PDFDocumentDecodeBudget(uint64_t fileSize) {
  constexpr uint64_t kLargest = UINT64_MAX - kPDFDecodeBudgetFloor;
  // Checking by division first keeps the product and the sum below from wrapping; huge sizes get
  // the maximum.
  if (fileSize > kLargest / kPDFDecodeBudgetPerFileByte) return UINT64_MAX;
  return fileSize * kPDFDecodeBudgetPerFileByte + kPDFDecodeBudgetFloor;
}
