// Whole documents read strictly (fuzz/PDFFuzzDocumentRun.h), delivered with
// the next pages' content decoded ahead (PDFImportDecodeAhead): the worker's
// parser and the calling thread's taking of its bytes are fuzzed with the
// rest. The tolerant target delivers without the bit.
#include "PDFFuzzDocumentRun.h"
#include "VexPDFImport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Set once before the first input, the limit holds for every run.
  PDFFuzzDocumentSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PDFFuzzDocumentInput(data, size, PDFImportDecodeAhead);
  return 0;
}
