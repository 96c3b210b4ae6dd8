// Opens a document from the fuzzed bytes and runs each job on it: the file
// information job, and the import job without a player.
#include <cstddef>
#include <cstdint>

#include "import/CPDFDocument.h"

namespace {

PDFOpenRequest RequestFor(const uint8_t* data, size_t size) {
  PDFOpenRequest request;
  request.memory = data;
  request.memorySize = size;
  return request;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A request needs bytes to point at even when there are none.
  static const uint8_t kEmpty = 0;
  if (size == 0) data = &kEmpty;

  {
    const PDFOpenRequest request = RequestFor(data, size);
    CPDFDocument document(&request);
    if (document.Ok()) {
      PDFFileInfo info;
      document.GetFileInfo(&info);
    }
  }
  {
    const PDFOpenRequest request = RequestFor(data, size);
    CPDFDocument document(&request);
    if (document.Ok()) document.Import();
  }
  return 0;
}
