#include "filters/PDFDecodeLimit.h"

#include <algorithm>

namespace {
uint64_t gDecodeLimit = kPDFDefaultDecodeLimit;
}

uint64_t PDFDecodeLimit() { return gDecodeLimit; }

void PDFSetDecodeLimit(uint64_t limit) { gDecodeLimit = limit == 0 ? kPDFDefaultDecodeLimit : limit; }

uint64_t PDFDocumentDecodeBudget(uint64_t fileSize) {
  const uint64_t perFile =
      fileSize > UINT64_MAX / kPDFDecodeBudgetPerFileByte ? UINT64_MAX : fileSize * kPDFDecodeBudgetPerFileByte;
  return std::max(gDecodeLimit, perFile);
}
