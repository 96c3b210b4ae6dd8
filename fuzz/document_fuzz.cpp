// Whole documents read strictly (fuzz/PDFFuzzDocumentRun.h).
#include "PDFFuzzDocumentRun.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Set once before the first input, the limit holds for every run.
  PDFFuzzDocumentSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Zero passes no option bits, so PDFImportTolerant stays off.
  PDFFuzzDocumentInput(data, size, 0);
  return 0;
}
