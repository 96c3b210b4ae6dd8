// Whole documents read in the tolerant mode (PDFImportTolerant), with the same
// inputs as the document target (fuzz/PDFFuzzDocumentRun.h).
#include "PDFFuzzDocumentRun.h"
#include "VexPDFImport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PDFFuzzDocumentSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PDFFuzzDocumentInput(data, size, PDFImportTolerant);
  return 0;
}
